#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Armature;
class EventListenerTouchOneByOne;
class FiniteTimeAction;
class Sprite;
}  // namespace engine

class ShouYeLayer;
class StageChoose;

// The chapter chooser of the start page: the eight chapters of the normal stages as pages, a
// chapter's planet with the next one's preview, its title, side arrows and a swipe that turn the
// page, the start page's map background drifting with it, and the stage map of the chapter shown
// as child tag 115. It opens on the chapter of the next stage to play; every chapter can be
// browsed.
class ChooseBgLayer : public engine::Layer {
  public:
    static constexpr int kStageMapTag = 115;
    static constexpr int kPageCount = 8;
    // Passed normal stages per chapter.
    static constexpr int kStagesPerChapter = 6;
    // The smallest horizontal move between two move events that turns the page.
    static constexpr float kSwipeDistance = 10;

    // Null when the layer cannot be initialised; `returnedFromStage` goes to the first stage map.
    static ChooseBgLayer* createWithParam(bool returnedFromStage);
    bool initWithParam(bool returnedFromStage);

    // Shows the page of progress one second later.
    void show();
    void showUI(float dt);
    // Builds the page shown: planet, preview, title, swipe, stage map, decorations, particles,
    // tint and arrows.
    void addUI();
    // The planet's idle bob.
    void Doudong();
    // Tints the start page's map background to a random colour over two seconds.
    void update2(float dt);
    void addChangePageMenuItem();
    // Turn to the previous or following chapter; at either end only the swipe is re-armed.
    void lastPage();
    void nextPage();
    // Brings the arrows, stage map, title, decorations and background to chapter `chapter`.
    void updateStageChoosePage(int chapter);
    // Leaves the chooser for the plane page; the stage map stays, hidden.
    void goBack();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void initData();
    void updateArmState();
    void goStoreHouse();

    // The stage map, null until it is made.
    StageChoose* stageMap() const;

    std::vector<int> pages;
    int pageIndex = 0;
    int currentChapter = 1;
    engine::Sprite* pageSprite = nullptr;
    engine::Sprite* nextPageSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    std::string pageFrameFormat;
    std::string pageEffectFormat;
    std::string titleFrameFormat;
    bool swipeReady = true;
    bool returnedFromStage = false;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Armature* upperDecoration = nullptr;
    engine::Armature* lowerDecoration = nullptr;
    float parallaxStep = 0;
    engine::Armature* leftArrow = nullptr;
    engine::Armature* rightArrow = nullptr;

  protected:
    ChooseBgLayer() = default;

  private:
    ShouYeLayer* startPage() const;
    engine::Node* mapBackground() const;
    // A chapter's planet with its looping effect, on this layer at `z`.
    engine::Sprite* addPlanet(int chapter, int z, const engine::Vec2& position, float scale,
                              uint8_t opacity);
    void setPageIndexFromProgress();
    // Where the decorations stand for the page shown.
    engine::Vec2 upperDecorationPlace() const;
    engine::Vec2 lowerDecorationPlace() const;
    void addStageMap(int chapter);
    // The arriving planet flies in, grows to full size and shows, then becomes the page that
    // bobs, and the next turn may start.
    void land(engine::Sprite* arriving, engine::FiniteTimeAction* flight);
    void removeSwipeListener();
};
