#pragma once

#include "engine/base/RefVector.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/ControlButton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class Armature;
class EventListenerKeyboard;
class Menu;
class MenuItem;
class MenuItemSprite;
class RefCounted;
class Sprite;
}  // namespace engine

class ChooseBgLayer;
class ChooseStage;
class PlaneShow;

// The two views the start page opens in.
enum CreateModel : int {
    CREATE_MODEL_HOME = 0,
    CREATE_MODEL_STAGE_MAP = 1,
};

// The start page: the plane-select home view, or the frame of the chapter chooser and stage
// map, with animated changes between the two. Child tag 100 of the one scene.
class ShouYeLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    enum ItemTag : int {
        kSkillButtonTag = 1,
        kHomeItemTag = 20,
        kStartItemTag = 21,
        kPlanePackItemTag = 22,
    };
    static constexpr int kEndlessDialogTag = 114;
    // From the start item to the chooser's overlay.
    static constexpr float kBreakInSeconds = 0.9f;

    // Null when the page cannot be built. `flag` opens the rank-up pop-up in the home view and
    // tells the chapter chooser that a stage was just won in the stage-map view; `endless` goes
    // into endlessEntry.
    static ShouYeLayer* createWithModel(CreateModel model, bool flag, int endless);
    // Lets go of the bottom items still held.
    ~ShouYeLayer() override;

    bool init() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    virtual bool initWithModel(CreateModel model, bool flag, int endless);
    void closeAllLayer(engine::Node* node) override;

    // Switches the back-key listener on or off.
    void setkeyBoardListen(bool listen);
    // Redraws the top bar's gold figure.
    void updateGoldSprite();
    // The bottom items.
    void callback1(engine::RefCounted* sender);
    // The skill button.
    void touchButtonUpInside(engine::RefCounted* sender, engine::ControlButton::EventType event);
    // A plane pack offer opened from the start item closed: back to the first plane.
    void ScrollFirstPlane();
    // From the home view into the stage map.
    void breakIn();
    void showNew(float dt);
    void addChooseLayer();
    // From the stage map back to the home view; the chapter chooser calls it.
    void backAni();
    // The stage map's combat power, and the plane it counts.
    void updateZhanliFenshu();
    void updateBeginPlane(int fid);

    // Guide steps 1 and 3.
    void addXinshou1();
    void addXinshou2();
    // Hooks of the upgrade and evolution pages, of the rank-up pop-up and of the reward pop-up.
    void addXinshou3();
    void addXinshou4();
    void buyPlane();
    void addPlaneLiBao(bool credited);

    // The button of frames "fjfh<number>_1.png" (normal) and "fjfh<number>_2.png" (pressed), as
    // the page's and its chooser's bottom buttons are; null without the frames.
    static engine::MenuItemSprite* fjfhItem(int number, const engine::MenuCallback& callback);

    // Nonzero: the start item leads into the endless mode instead of the stage map.
    int endlessEntry = 0;
    // True while the home view is the active view.
    bool homeShown = false;
    // A plane pack offer was opened from the start item.
    bool offerPending = false;
    ChooseBgLayer* chapterChooser = nullptr;
    ChooseStage* chooserOverlay = nullptr;
    PlaneShow* planeCarousel = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::ControlButton* skillButton = nullptr;
    engine::Sprite* descPanel = nullptr;
    engine::Menu* bottomMenu = nullptr;
    engine::RefVector<engine::MenuItem> bottomItems;
    engine::Sprite* goldDigits = nullptr;
    engine::Sprite* homeBackground = nullptr;
    engine::Sprite* mapBackground = nullptr;
    engine::Armature* topArmature = nullptr;
    engine::Armature* frameArmature = nullptr;
    engine::Sprite* sideFrames[2] = {nullptr, nullptr};
    engine::Sprite* topFrames[2] = {nullptr, nullptr};

  protected:
    ShouYeLayer() = default;

  private:
    // Home scenery, and the stage-map scenery.
    void addUI();
    void addUI2();
    void addBackdrops(bool homeView);
    void addTopArmature();
    void addCarousel(bool homeView);
    void addSkillButtonAndPanel();
    void addBottomMenu();
    void buttonBlink();
    void buttonBlinkAgain(float dt);
    void backButton();
    void backWindow();
    void backTieZhaoZi();
    // The side frames at `offset` from their places, and the top frames.
    void addSideFrames(float offset);
    void addTopFrames(float lift);
    // The top frames slide up and go; the frame armature opens the map.
    void liftTopFrames();
    // The frame armature plays `movement`, then loops `loop`.
    void playFrame(const char* movement, const char* loop);
    // The plane on the carousel's page.
    int shownPlane() const;
    void startPressed(int fid);
    void offerPlanePack(int fid);
};
