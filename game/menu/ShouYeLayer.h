#pragma once

#include "PlaneEventDelegate.h"
#include "engine/base/RefVector.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerKeyboard;
class Menu;
class MenuItem;
class RefCounted;
class Sprite;
}  // namespace engine

// The two views the start page opens in.
enum CreateModel : int {
    CREATE_MODEL_HOME = 0,
    CREATE_MODEL_STAGE_MAP = 1,
};

// The start page: the plane-select home view, or the frame of the chapter chooser and stage
// map. Child tag 100 of the one scene.
class ShouYeLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    enum ItemTag : int {
        kHomeItemTag = 20,
        kStartItemTag = 21,
    };

    // Null when the page cannot be built. `flag` opens the rank-up pop-up in the home view and
    // tells the chapter background that a stage was just won in the stage-map view; `endless`
    // goes into endlessEntry.
    static ShouYeLayer* createWithModel(CreateModel model, bool flag, int endless);
    virtual bool initWithModel(CreateModel model, bool flag, int endless);

    // Switches the back-key listener on or off.
    void setkeyBoardListen(bool listen);
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    // Redraws the top bar's gold figure.
    void updateGoldSprite();
    void closeAllLayer(engine::Node* node) override;
    // The bottom items.
    void callback1(engine::RefCounted* sender);

    // Guide steps 1 and 3.
    void addXinshou1();
    void addXinshou2();
    // Hooks of the upgrade and evolution pages, of the rank-up pop-up and of the reward pop-up.
    void addXinshou3();
    void addXinshou4();
    void buyPlane();
    void addPlaneLiBao();

    // Nonzero: the start item leads into the endless mode instead of the stage map.
    int endlessEntry = 0;
    // True while the home view is the active view.
    bool homeShown = false;
    // A plane pack offer was opened from the start item.
    bool offerPending = false;
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::Menu* bottomMenu = nullptr;
    engine::RefVector<engine::MenuItem> bottomItems;
    engine::Sprite* goldDigits = nullptr;

  protected:
    ShouYeLayer() = default;

  private:
    void addBottomMenu();
    void buttonBlink();
};
