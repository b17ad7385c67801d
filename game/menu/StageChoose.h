#pragma once

#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "game/app/DesignSize.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/data/PassProperty.h"
#include "game/data/UserPassInfo.h"

namespace engine {
class Armature;
class EventListenerTouchOneByOne;
class Label;
class ParticleSystemQuad;
class RefCounted;
class ScrollView;
class Sprite;
}  // namespace engine

// The campaign's stage map: eight chapter pages of six stages side by side, each stage passed
// (with its stars), open or locked, with the links between them, the hard stages beside the
// stage they hang on, the page dots and the combat power. A tap on a stage that may be played
// opens the pre-battle dialog on the start page; the map starts the battle from it. On the return
// from a first pass it records the pass and opens the next stage. The chapter chooser holds it.
class StageChoose : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr int kPageCount = 8;
    static constexpr int kStagesPerPage = 6;
    static constexpr float kPageWidth = kDesignWidth;
    static constexpr float kPageHeight = 800;
    // On the start page: the pre-battle dialog's frame and the power hint.
    static constexpr int kDialogTag = 1000;
    static constexpr int kDialogZOrder = 1000;
    static constexpr int kHintZOrder = 1100;
    // The new-player pointer on the first stage and then on the dialog's start button.
    static constexpr int kStartGuideTag = 9010;
    static constexpr int kNextGuideTag = 9012;
    // The touch-taker of setTouchState(false).
    static constexpr int kTouchTakerTag = 8889;
    // Every piece of the set exactly at this level: the power hint leads to evolving, not
    // upgrading.
    static constexpr int kEvolutionLevel = 10;

    // `page` 1 to 8; `cameFromFirstPass` on the return from a first pass of a normal stage. Null
    // when the layer cannot be initialised.
    static StageChoose* createWithParam(int page, bool cameFromFirstPass);
    virtual bool initWithParam(int page, bool cameFromFirstPass);

    // Records a first pass and plays the openings it brings.
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // 100 the chapter turn after a first pass; 555 reopens the dialog; 2000 launches; 2001 closes
    // the dialog and opens the upgrade or the evolution screen.
    void onResultValue(int code) override;
    // The dialog's close button.
    void closeAllLayer(engine::Node* node) override;
    // The dialog's start button.
    void clickBigBtn() override;

    void addStageItem();
    void addProgress();
    // Scrolls to `page` in 0.5 s and marks its dot.
    void updatePage();
    // Jumps to `page` at once and marks its dot.
    void updatePage2();
    // A new touch listener, and the rating again.
    void breakin();
    void removelisener();
    // Tap test on a page-local point.
    void clickPassItem(const engine::Vec2& point);
    static engine::Sprite* getStarSpriteByNum(int stars);
    static engine::Sprite* getSpriteByNumber(int id);
    void addXinshou1();
    void addXinshou3();

    // Combat power.
    void updateZhanliFenshu();
    void updateBeginPlane(int fid);
    void addZhanliLabel();

    // The pre-battle dialog of openPass, and the next stage to play.
    void openStageReadyDialog();
    void begainGame();
    void openStoryDialog();
    void addXinshou2();

    // First passes. False when the record file could not be written.
    bool saveUserData();
    void openHardPass(int id);
    void playOpenAnimation(PassProperty stage);

    void setTouchState(bool on);
    bool isOpenHardPass(int id) const;
    // Null when the hard stage has no record.
    const UserPassInfo* getPassHardPass(int id) const;
    void showJiFei() {}
    void menuCallback(engine::RefCounted* /*sender*/) {}
    void removeReadyDialog(engine::Node* /*node*/, int /*value*/) {}

    // The stage of the dialog (or of the battle it started) and the normal stage after it; they
    // outlive the map between the dialog and the return from the battle.
    static PassProperty openPass;
    static PassProperty nextPass;

    int hostFid = 0;
    int hostLevel = 0;
    int wingmanFid = 0;
    int wingmanLevel = 0;
    int deputyFid = 0;
    int deputyLevel = 0;
    int armourFid = 0;
    int armourLevel = 0;
    bool tapEnabled = true;
    engine::ScrollView* mapView = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Size visibleSize;
    int page = 1;
    int normalStageCount = 0;
    engine::Size pageSize;
    int pageCount = kPageCount;
    // The dictionary owns the records for the whole run.
    std::vector<PassProperty*> normalStages;
    std::vector<PassProperty*> specialStages;
    std::vector<UserPassInfo> normalRecords;
    std::vector<UserPassInfo> hardRecords;
    engine::RefVector<engine::Armature> specialMarkers;
    engine::RefVector<engine::Armature> passedMarkers;
    // The open stage first, when there is one, then the locked ones.
    engine::RefVector<engine::Armature> pendingMarkers;
    // One a sequence stage (index = id - 1): its link, or an empty node.
    engine::RefVector<engine::Node> linkMarkers;
    engine::RefVector<engine::Sprite> starSprites;
    engine::RefVector<engine::Sprite> pageDots;
    engine::RefVector<engine::Sprite> currentPageDots;
    engine::ParticleSystemQuad* openParticle = nullptr;
    bool dialogOpen = false;
    engine::Sprite* pageDotBar = nullptr;
    engine::Label* levelPercentLabel = nullptr;
    engine::Label* powerLabel = nullptr;
    int power = 0;
    int levelPercent = 0;
    bool cameFromFirstPass = false;

  protected:
    StageChoose() = default;

  private:
    // The start page, which holds the dialogs and the pointers; null off the scene graph.
    engine::Node* startPage() const;
    void removeStartGuide();
    void addMapChild(engine::Node* node, const engine::Vec2& position, int zOrder);
    engine::Armature* addMarker(const std::string& movement, const engine::Vec2& position,
                                int zOrder);
    void addSequenceStage(const PassProperty& stage, int index);
    void addSpecialStage(const PassProperty& stage);
    void listenToTouches();
    // Opens the dialog of this stage; nextPass changes only when a next stage is given.
    void openStage(const PassProperty& stage, const PassProperty* next);
    void recordFirstPass();
    // Appends the first pass kept in the settings as the next row and saves the records; false,
    // with the records as they were, for a stage that is not the next row or a failed save.
    bool appendFirstPassRecord();
    void turnChapterPage();
    // With the close sound; removeDialog without it.
    void closeDialog();
    void removeDialog();
    void launch();
    // The power hint's way to get stronger: the evolution screen when every piece of the set is
    // at level 10, else the upgrade screen.
    void openStrengthening();
    void showPageDots();
    engine::Vec2 contentOffsetOfPage() const;

    // The return from a first pass is recorded once, however often the map enters the scene.
    bool firstPassRecorded = false;
};
