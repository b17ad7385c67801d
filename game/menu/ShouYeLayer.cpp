/*
 * Runs the start page, which has two views: the home view with the plane carousel, and the stage
 * map with its chooser overlay. The page is built in one of them and then switches by animation:
 * breakIn takes the home view apart and ends in showNew, which adds the overlay, while backAni
 * builds the home view again. The homeShown flag tells whether home controls may act, and it is
 * off during both transitions. Backgrounds, panel, skill button and carousel are kept and faded,
 * while the frames and the bottom menu are removed and made afresh.
 */
#include "game/menu/ShouYeLayer.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/JniUtil.h"
#include "game/app/ScreenBlocker.h"
#include "game/app/UIScene.h"
#include "game/app/YiJie.h"
#include "game/battle/scene/ChoosePlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneDisplayLayer.h"
#include "game/hangar/PlaneShow.h"
#include "game/hangar/SuperSkillLayer.h"
#include "game/menu/ChooseBgLayer.h"
#include "game/menu/ChooseStage.h"
#include "game/menu/CloseGameUI.h"
#include "game/menu/Constructed.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/GoldFigure.h"
#include "game/menu/RankUpLayer.h"
#include "game/menu/ShowEndlessSkyLayer.h"
#include "game/menu/ShowInputName.h"
#include "game/menu/StageChoose.h"
#include "game/menu/TopBar.h"
#include "game/rewards/ChargingLayer.h"

namespace {

constexpr int kChooserZOrder = 50;
constexpr int kCarouselZOrder = 100;
constexpr int kPanelZOrder = 150;
constexpr int kBottomMenuZOrder = 200;
constexpr int kOverlayZOrder = 300;
constexpr int kWindowZOrder = 500;
constexpr int kEndlessDialogZOrder = 600;
constexpr int kRankUpZOrder = 1000;
constexpr int kExitDialogZOrder = 2000;
constexpr int kHomeBackgroundZOrder = 10;
constexpr int kMapBackgroundZOrder = 11;
constexpr int kSideFramesZOrder = 25;
constexpr int kTopFramesZOrder = 28;
constexpr int kFrameArmatureZOrder = 45;
constexpr int kTopArmatureZOrder = 490;
constexpr int kStartGuideTag = 9010;
constexpr int kHomeGuideTag = 9012;
// The plane assumed when none is shown or saved; startPressed asks for no unlock flag for it.
constexpr int kFirstPlane = 100;
// For this plane the start button shows a tip where others get a pack offer, and the plane pack
// button does nothing.
constexpr int kTipOnlyPlane = 104;

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

void playOpen() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
}

// A picture, or an empty sprite where the picture is missing, so the page still has it.
engine::Sprite* pictureOrEmpty(const char* file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

// One pulse takes 0.1 + 0.1 + 0.1 + 0.5 = 0.8 seconds and ends at full opacity, so an item that
// has run it is left fully visible.
engine::FiniteTimeAction* pulse() {
    return engine::Sequence::create(
        engine::FadeTo::create(0.1f, 150), engine::FadeTo::create(0.1f, 255),
        engine::FadeTo::create(0.1f, 150), engine::FadeTo::create(0.5f, 255), nullptr);
}

}  // namespace

ShouYeLayer* ShouYeLayer::createWithModel(CreateModel model, bool flag, int endless) {
    auto* page = new ShouYeLayer();
    if (!page->initWithModel(model, flag, endless)) {
        // The new object holds one reference. A failed build gives it up here, while a good page
        // is autoreleased, so the caller must add it to a parent to keep it.
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

ShouYeLayer::~ShouYeLayer() = default;

// Number 1 loads fjfh1_1.png and fjfh1_2.png for the normal and the pressed look. The result is
// null if either is missing, so callers must test it.
engine::MenuItemSprite* ShouYeLayer::fjfhItem(int number, const engine::MenuCallback& callback) {
    const std::string stem = "fjfh" + std::to_string(number) + "_";
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(stem + "1.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(stem + "2.png");
    if (normal == nullptr || pressed == nullptr) {
        return nullptr;
    }
    return engine::MenuItemSprite::create(normal, pressed, callback);
}

// Builds the home view without the guides, the rank pop-up and the back key listener, which
// initWithModel adds.
bool ShouYeLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    addChild(ScreenBlocker::create(), -1);
    goldDigits = TopBar::build(this, true);
    TopBar::addTopUp(this);
    chapterChooser = ChooseBgLayer::createWithParam(false);
    if (chapterChooser != nullptr) {
        addChild(chapterChooser, kChooserZOrder);
    }
    homeShown = true;
    addUI();
    addSkillButtonAndPanel();
    addBottomMenu();
    buttonBlink();
    return true;
}

// The flag depends on the model: for the stage map it is handed to the chapter chooser, and for
// the home view it opens the rank pop-up. The endless value is kept for startPressed, which picks
// the endless dialog when it is not 0.
bool ShouYeLayer::initWithModel(CreateModel model, bool flag, int endless) {
    if (!engine::Layer::init()) {
        return false;
    }
    addChild(ScreenBlocker::create(), -1);
    endlessEntry = endless;
    goldDigits = TopBar::build(this, true);
    TopBar::addTopUp(this);
    if (model == CREATE_MODEL_STAGE_MAP) {
        addUI2();
        chapterChooser = ChooseBgLayer::createWithParam(flag);
        homeShown = false;
        if (chapterChooser != nullptr) {
            addChild(chapterChooser, kChooserZOrder);
            chapterChooser->addUI();
        }
        // Comes after the chapter chooser is set, because the overlay receives it as its delegate.
        addChooseLayer();
    } else if (model == CREATE_MODEL_HOME) {
        chapterChooser = ChooseBgLayer::createWithParam(false);
        homeShown = true;
        if (chapterChooser != nullptr) {
            addChild(chapterChooser, kChooserZOrder);
        }
        addUI();
        addSkillButtonAndPanel();
        addBottomMenu();
        buttonBlink();
        // Both guides may be asked for together: the first needs isXinShou1 to be set and the
        // second needs it cleared, so one of them appears at most.
        addXinshou1();
        addXinshou2();
        if (flag) {
            if (RankUpLayer* rankUp = constructAndInit<RankUpLayer>()) {
                addChild(rankUp, kRankUpZOrder);
            }
        }
    }
    setkeyBoardListen(true);
    return true;
}

// Both pictures are made in either view, with the unwanted one at opacity 0, so switching views
// only needs two fades. The map picture lies one step above the home picture and covers it when
// opaque.
void ShouYeLayer::addBackdrops(bool homeView) {
    const engine::Size visible = visibleSize();
    homeBackground = pictureOrEmpty("images/ui/ui_bg900_1.jpg");
    homeBackground->setPosition(visible.width * 0.5f, visible.height * 0.5f + 60);
    homeBackground->setOpacity(homeView ? 255 : 0);
    addChild(homeBackground, kHomeBackgroundZOrder);
    mapBackground = pictureOrEmpty("images/ui/ui_bg800_1.jpg");
    mapBackground->setAnchorPoint(engine::Vec2(0, 1));
    mapBackground->setPosition(0, visible.height);
    mapBackground->setOpacity(homeView ? 0 : 255);
    addChild(mapBackground, kMapBackgroundZOrder);
}

// Two armatures from the same data: the one at the top starts playing here, while the one at the
// bottom stays still until playFrame or addUI2 gives it a movement.
void ShouYeLayer::addTopArmature() {
    const engine::Size visible = visibleSize();
    topArmature = engine::Armature::create("main_ui_tx");
    if (topArmature != nullptr) {
        topArmature->setPosition(visible.width * 0.5f, visible.height);
        topArmature->getAnimation()->play("main_ui_1");
        addChild(topArmature, kTopArmatureZOrder);
    }
    frameArmature = engine::Armature::create("main_ui_tx");
    if (frameArmature != nullptr) {
        frameArmature->setPosition(visible.width * 0.5f, 0);
        addChild(frameArmature, kFrameArmatureZOrder);
    }
}

void ShouYeLayer::playFrame(const char* movement, const char* loop) {
    if (frameArmature == nullptr) {
        return;
    }
    // The names are copied into strings that the callback owns, since it runs after this call has
    // returned.
    const std::string first = movement;
    const std::string then = loop;
    frameArmature->getAnimation()->play(first);
    frameArmature->getAnimation()->setMovementEventCallFunc(
        [first, then](engine::Armature* armature, engine::MovementEventType type,
                      const std::string& name) {
            // Only the end of the first movement counts. Start events, and events of a movement
            // played in the meantime, are passed over.
            if (type != engine::MovementEventType::COMPLETE || name != first) {
                return;
            }
            armature->getAnimation()->play(then, -1, -1);
            // The callback has done its work after one hand-over. It is cleared last because
            // clearing can destroy the captured names that the line above still reads.
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
        });
}

// For the map view the carousel is made but put to rest: no input, hidden and transparent. On the
// way back, buttonBlinkAgain undoes all three.
void ShouYeLayer::addCarousel(bool homeView) {
    auto* carousel = new PlaneShow();
    if (carousel->init()) {
        planeCarousel = carousel;
        addChild(carousel, kCarouselZOrder);
        if (homeView) {
            carousel->addEventLis();
        } else {
            carousel->removeEventLis();
            carousel->setVisible(false);
            carousel->setOpacity(0);
        }
    }
    // Gives up the reference from new. After a good init the parent holds its own; after a failed
    // one this frees the carousel, and planeCarousel is not set.
    carousel->release();
}

void ShouYeLayer::addUI() {
    const engine::Size visible = visibleSize();
    addCarousel(true);
    descPanel = FrameSprite::orEmpty("fjwenxi.png");
    descPanel->setPosition(visible.width * 0.5f, visible.height - 90);
    addChild(descPanel, kPanelZOrder);
    addBackdrops(true);
    addTopArmature();
    playFrame("main_ui_2_1", "main_ui_2_2");
    addSideFrames(0);
    addTopFrames(0);
}

// Leaves out the description panel and the side and top frames. The first return to the home view
// makes them through backButton, backWindow and backTieZhaoZi.
void ShouYeLayer::addUI2() {
    addCarousel(false);
    addBackdrops(false);
    addTopArmature();
    if (frameArmature != nullptr) {
        frameArmature->getAnimation()->play("main_ui_10_2", -1, -1);
    }
}

// The offset pushes both frames outwards from the screen's edges. With 0 they are at rest; with
// 320 on a screen 640 wide they start at x -320 and 960, ready for backWindow to slide them in.
void ShouYeLayer::addSideFrames(float offset) {
    const engine::Size visible = visibleSize();
    for (int side = 0; side < 2; ++side) {
        engine::Sprite* frame = FrameSprite::orEmpty("ui_bg901.png");
        const bool right = side == 1;
        frame->setAnchorPoint(engine::Vec2(right ? 1.0f : 0.0f, 1));
        frame->setPosition(right ? visible.width + offset : -offset, visible.height);
        if (right) {
            frame->setRotation3D(engine::Vec3(0, 180, 0));
        }
        addChild(frame, kSideFramesZOrder);
        sideFrames[side] = frame;
    }
}

// Both frames meet at the middle of the screen's top edge; lift raises them above it.
void ShouYeLayer::addTopFrames(float lift) {
    const engine::Size visible = visibleSize();
    for (int side = 0; side < 2; ++side) {
        engine::Sprite* frame = FrameSprite::orEmpty("ui_bg900.png");
        const bool right = side == 1;
        frame->setAnchorPoint(engine::Vec2(right ? 0.0f : 1.0f, 1));
        frame->setPosition(visible.width * 0.5f, visible.height + lift);
        if (right) {
            frame->setRotation3D(engine::Vec3(0, 180, 0));
        }
        addChild(frame, kTopFramesZOrder);
        topFrames[side] = frame;
    }
}

// May be called repeatedly: it makes only what is not there yet. breakIn fades the panel and the
// button without removing them, so a later return reuses both, while a page that began with the
// map gets them here for the first time.
void ShouYeLayer::addSkillButtonAndPanel() {
    const engine::Size visible = visibleSize();
    if (descPanel == nullptr) {
        descPanel = FrameSprite::orEmpty("fjwenxi.png");
        descPanel->setPosition(visible.width * 0.5f, visible.height - 90);
        addChild(descPanel, kPanelZOrder);
    }
    if (skillButton != nullptr) {
        return;
    }
    engine::Scale9Sprite* normal = engine::Scale9Sprite::createWithSpriteFrameName("fjbt.png");
    if (normal == nullptr) {
        return;
    }
    skillButton = engine::ControlButton::create(normal);
    skillButton->setPreferredSize(engine::Size(85, 92));
    skillButton->setPosition(50, visible.height * 0.5f + 150);
    skillButton->addTargetWithActionForControlEvents(
        this,
        [this](engine::RefCounted* sender, engine::ControlButton::EventType event) {
            touchButtonUpInside(sender, event);
        },
        engine::ControlButton::EventType::TOUCH_UP_INSIDE);
    addChild(skillButton, kBottomMenuZOrder, kSkillButtonTag);
}

// Makes a new menu on each call and appends to bottomItems, so the list must have been emptied
// before a second call; showNew does that after breakIn. Each item's tag is also its picture
// number and the value that callback1 switches on.
void ShouYeLayer::addBottomMenu() {
    const engine::Size visible = visibleSize();
    bottomMenu = engine::Menu::create();
    bottomMenu->setPosition(0, 0);
    addChild(bottomMenu, kBottomMenuZOrder);
    const auto callback = [this](engine::RefCounted* sender) { callback1(sender); };
    if (engine::MenuItemSprite* home = fjfhItem(kHomeItemTag, callback)) {
        home->setTag(kHomeItemTag);
        // Half the item's own width plus 12 leaves a margin of 12 at the left edge; the start item
        // mirrors this at the right edge.
        home->setPosition(home->getContentSize().width * 0.5f + 12, 62);
        bottomMenu->addChild(home);
        bottomItems.pushBack(home);
    }
    if (engine::MenuItemSprite* start = fjfhItem(kStartItemTag, callback)) {
        start->setTag(kStartItemTag);
        start->setPosition(visible.width - 12 - start->getContentSize().width * 0.5f, 62);
        bottomMenu->addChild(start);
        bottomItems.pushBack(start);
    }
}

void ShouYeLayer::buttonBlink() {
    for (engine::MenuItem* item : bottomItems) {
        auto* cycle = engine::Sequence::create(pulse(), engine::DelayTime::create(5.0f), nullptr);
        item->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                 engine::RepeatForever::create(cycle), nullptr));
    }
}

void ShouYeLayer::setkeyBoardListen(bool listen) {
    if (listen) {
        // Asked again while listening: one listener is enough.
        if (keyListener != nullptr) {
            return;
        }
        keyListener = engine::EventListenerKeyboard::create();
        keyListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code,
                                            engine::Event* event) { onKeyReleased(code, event); };
        // Tied to this page in the scene graph. The pointer doubles as the listening state, so it
        // has to be cleared whenever the listener is removed.
        dispatcher()->addEventListenerWithSceneGraphPriority(keyListener, this);
    } else if (keyListener != nullptr) {
        dispatcher()->removeEventListener(keyListener);
        keyListener = nullptr;
    }
}

void ShouYeLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* /*event*/) {
    CloseGameUI::openOnBackKey(this, keyCode, kExitDialogZOrder);
}

void ShouYeLayer::updateGoldSprite() {
    GoldFigure::redraw(goldDigits);
}

void ShouYeLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeFromParent();
}

// Asks the carousel for the plane in view and falls back to plane 100 without a carousel or a
// current preview, so callers always have a plane number to work with.
int ShouYeLayer::shownPlane() const {
    const PlaneDisplayLayer* preview =
        planeCarousel != nullptr ? planeCarousel->currentPreview() : nullptr;
    return preview != nullptr ? preview->getM_NUM() : kFirstPlane;
}

// Shared by the menu items, which are told apart by tag. The click sound comes first, so it is
// heard even when the state of the page makes the press do nothing.
void ShouYeLayer::callback1(engine::RefCounted* sender) {
    playOpen();
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr) {
        return;
    }
    const int fid = shownPlane();
    switch (item->getTag()) {
        case kHomeItemTag: {
            auto* title = dynamic_cast<FirstShowLayer*>(
                UIScene::getInstance()->getChildByTag(UIScene::kTitleTag));
            // The title page is shown again and takes over the back key. This page is only hidden,
            // so it must stop listening itself, or both would answer the same key.
            if (title != nullptr) {
                title->setVisible(true);
                title->setkeyBoardListen(true);
                title->addXinshou2();
            }
            removeChildByTag(kHomeGuideTag);
            setkeyBoardListen(false);
            setVisible(false);
            break;
        }
        case kStartItemTag:
            // breakIn clears the flag at once, so a second press while the items are still fading
            // does not start the transition again.
            if (homeShown) {
                startPressed(fid);
            }
            break;
        case kPlanePackItemTag:
            // Offers a pack only for a plane that the fighter check turns down. Unlike
            // startPressed this leaves offerPending alone, so ScrollFirstPlane will not move the
            // carousel on its account.
            if (!MyUtil::isExitFighterById(fid) && fid != kTipOnlyPlane) {
                offerPlanePack(fid);
            }
            break;
        default:
            break;
    }
}

// Two planes are involved: the saved one must be unlocked before anything else happens, and the
// one in view then decides between starting and being offered for sale. A saved plane 102 is
// looked up as unlockgp_102, and a missing flag counts as locked.
void ShouYeLayer::startPressed(int fid) {
    const int saved = settings()->getIntegerForKey("currgfid", kFirstPlane);
    if (saved != kFirstPlane &&
        !settings()->getBoolForKey("unlockgp_" + std::to_string(saved), false)) {
        YiJie::showFloatingTip("please buy!");
        return;
    }
    // Built and never shown: the frame's pool frees it unseen, and the start goes on.
    if (settings()->getStringForKey("username", "").empty()) {
        constructAndInit<ShowInputName>();
    }
    removeChildByTag(kStartGuideTag);
    if (MyUtil::isExitFighterById(fid)) {
        // An endless value of 0 goes on to the stage map; any other value opens the endless dialog
        // over the home view, which stays as it is.
        if (endlessEntry == 0) {
            breakIn();
        } else if (ShowEndlessSkyLayer* dialog = constructAndInit<ShowEndlessSkyLayer>()) {
            addChild(dialog, kEndlessDialogZOrder, kEndlessDialogTag);
        }
        return;
    }
    if (fid == kTipOnlyPlane) {
        YiJie::showFloatingTip(MyUtil::getChineseByKey("hajzyfz"));
        return;
    }
    // Marks that the offer came from a start attempt, so ScrollFirstPlane can bring the carousel
    // back to the first plane.
    offerPending = true;
    offerPlanePack(fid);
}

void ShouYeLayer::offerPlanePack(int fid) {
    // The plane number is translated to its pack number first. No offer window means nothing is
    // added.
    if (ChargingLayer* offer = ChargingLayer::createChargingLayerWithIdAndNumber(
            ChoosePlaneLayer::planePackOf(fid), 100)) {
        addChild(offer, kWindowZOrder);
    }
}

void ShouYeLayer::touchButtonUpInside(engine::RefCounted* sender,
                                      engine::ControlButton::EventType /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr || !button->isVisible()) {
        return;
    }
    playOpen();
    // The skill button stays on the page after breakIn, merely faded and disabled, so the view is
    // checked here as well.
    if (!homeShown) {
        return;
    }
    if (SuperSkillLayer* skills = SuperSkillLayer::createLayer()) {
        addChild(skills, kWindowZOrder, SuperSkillLayer::kPageName);
    }
}

void ShouYeLayer::breakIn() {
    const engine::Size visible = visibleSize();
    AudioUtil::playEffect("menu_ui", false, 1, 0, 1);
    homeShown = false;
    if (planeCarousel != nullptr) {
        // Input goes first, so the carousel can't be swiped while it fades. It is hidden only
        // after the fade, or the fade would not be seen.
        planeCarousel->removeEventLis();
        planeCarousel->runAction(engine::Sequence::create(engine::FadeTo::create(0.5f, 0),
                                                          engine::Hide::create(), nullptr));
    }
    if (homeBackground != nullptr) {
        homeBackground->runAction(engine::FadeTo::create(1.0f, 0));
    }
    if (mapBackground != nullptr) {
        mapBackground->runAction(engine::FadeTo::create(1.0f, 255));
    }
    if (chapterChooser != nullptr) {
        chapterChooser->show();
    }
    // The member is cleared at once because the return builds a new menu. The callbacks therefore
    // take the old menu as a local copy, and could not remove the new one by mistake.
    engine::Menu* menu = bottomMenu;
    bottomMenu = nullptr;
    for (engine::MenuItem* item : bottomItems) {
        // Stops the blinking, which would otherwise keep changing the opacity that the fade below
        // is bringing down.
        item->stopAllActions();
        item->runAction(engine::Sequence::create(
            engine::FadeTo::create(0.5f, 0), engine::CallFunc::create([item, menu] {
                item->removeFromParent();
                if (menu != nullptr && menu->getParent() != nullptr) {
                    menu->removeFromParent();
                }
            }),
            nullptr));
    }
    const float half = visible.width * 0.5f;
    if (sideFrames[0] != nullptr) {
        sideFrames[0]->runAction(
            engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(-half, 0)),
                                     engine::RemoveSelf::create(), nullptr));
    }
    // The right frame also times the top frames: while it slides for 0.5 seconds, a parallel delay
    // calls liftTopFrames half-way through. Removing this action would leave the top frames in
    // place.
    if (sideFrames[1] != nullptr) {
        sideFrames[1]->runAction(engine::Sequence::create(
            engine::Spawn::create(
                engine::Sequence::create(engine::DelayTime::create(0.25f),
                                         engine::CallFunc::create([this] { liftTopFrames(); }),
                                         nullptr),
                engine::MoveBy::create(0.5f, engine::Vec2(half, 0)), nullptr),
            engine::RemoveSelf::create(), nullptr));
    }
    // The nodes remove themselves when their slides end, so the pointers are dropped now and
    // backWindow makes new frames.
    sideFrames[0] = sideFrames[1] = nullptr;
    // Faded but still on the page, so it is disabled too: a transparent button would go on taking
    // touches.
    if (skillButton != nullptr) {
        skillButton->runAction(engine::FadeTo::create(1.0f, 0));
        skillButton->setEnabled(false);
    }
    if (descPanel != nullptr) {
        descPanel->runAction(engine::FadeTo::create(1.0f, 0));
    }
    scheduleOnce(schedule_selector(ShouYeLayer::showNew), kBreakInSeconds);
}

void ShouYeLayer::liftTopFrames() {
    // Iterates by reference so that clearing the entry changes the array itself. Each frame rises
    // by its own height, which takes it just past the top edge, and then removes itself.
    for (engine::Sprite*& frame : topFrames) {
        if (frame != nullptr) {
            const float height = frame->getContentSize().height;
            frame->runAction(
                engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(0, height)),
                                         engine::RemoveSelf::create(), nullptr));
            frame = nullptr;
        }
    }
    playFrame("main_ui_10_1", "main_ui_10_2");
}

void ShouYeLayer::showNew(float /*dt*/) {
    // The faded items are forgotten here, so that a later addBottomMenu starts from an empty list
    // and the blink and pulse loops meet only current items.
    bottomItems.clear();
    addChooseLayer();
}

// Allows one overlay at a time. The member is set only after a good init, and the final release
// gives up the reference from new, as in addCarousel.
void ShouYeLayer::addChooseLayer() {
    if (chooserOverlay != nullptr) {
        return;
    }
    auto* overlay = new ChooseStage();
    if (overlay->init()) {
        chooserOverlay = overlay;
        addChild(overlay, kOverlayZOrder);
        overlay->setDelegate(chapterChooser);
    }
    overlay->release();
}

void ShouYeLayer::backAni() {
    removeChildByTag(kHomeGuideTag);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/ui/main_ui100.plist");
    // A fade from breakIn may still be running; stopped here, it can't pull against the opposite
    // fade started later.
    for (engine::Sprite* background : {homeBackground, mapBackground}) {
        if (background != nullptr) {
            background->stopAllActions();
        }
    }
    if (frameArmature != nullptr) {
        frameArmature->getAnimation()->play("main_ui_10_3");
        // The home view is rebuilt only once the closing movement has ended, so the controls do
        // not appear over the moving frame. This replaces a callback that playFrame may have left
        // waiting.
        frameArmature->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType type,
                   const std::string& movement) {
                if (type != engine::MovementEventType::COMPLETE) {
                    return;
                }
                if (movement == "main_ui_10_3") {
                    backButton();
                    backWindow();
                    backTieZhaoZi();
                    if (planeCarousel != nullptr) {
                        planeCarousel->updatePageEffect();
                    }
                    if (homeBackground != nullptr) {
                        homeBackground->runAction(engine::FadeTo::create(1.0f, 255));
                    }
                    if (mapBackground != nullptr) {
                        mapBackground->runAction(engine::FadeTo::create(1.0f, 0));
                    }
                    armature->getAnimation()->play("main_ui_2_2", -1, -1);
                    armature->getAnimation()->setMovementEventCallFunc(nullptr);
                }
                addXinshou2();
            });
    }
    // Runs on its own clock, apart from the armature callback. After 1.5 seconds the carousel
    // takes input again, and a second later it is shown and homeShown is set, so the start button
    // works 2.5 seconds after the return began.
    scheduleOnce(schedule_selector(ShouYeLayer::buttonBlinkAgain), 1.5f);
}

void ShouYeLayer::buttonBlinkAgain(float /*dt*/) {
    if (planeCarousel == nullptr) {
        return;
    }
    planeCarousel->addEventLis();
    planeCarousel->currentPageOpenFire();
    // Show must precede the fade, since breakIn or addCarousel left the carousel hidden. The flag
    // and the blinking come in between, so the controls are live while the carousel is still
    // fading in.
    planeCarousel->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::Show::create(), engine::CallFunc::create([this] {
            homeShown = true;
            buttonBlink();
        }),
        engine::FadeTo::create(1.0f, 255), nullptr));
}

void ShouYeLayer::backButton() {
    // Comes first because the lines below use what it makes: on a page that began with the map
    // there was no panel or skill button until now.
    addSkillButtonAndPanel();
    addBottomMenu();
    for (engine::MenuItem* item : bottomItems) {
        item->runAction(pulse());
    }
    if (skillButton != nullptr) {
        skillButton->setEnabled(true);
        skillButton->runAction(engine::FadeTo::create(1.0f, 255));
    }
    descPanel->runAction(engine::FadeTo::create(1.0f, 255));
}

void ShouYeLayer::backWindow() {
    const float half = visibleSize().width * 0.5f;
    // The frames start half a screen outside and move in by the same distance: at a width of 640
    // the left goes from -320 to 0 and the right from 960 to 640. The offset and the moves must
    // stay equal.
    addSideFrames(half);
    sideFrames[0]->runAction(engine::MoveBy::create(0.5f, engine::Vec2(half, 0)));
    sideFrames[1]->runAction(engine::MoveBy::create(0.5f, engine::Vec2(-half, 0)));
}

void ShouYeLayer::backTieZhaoZi() {
    // Placed at rest first, because the distance to raise a frame is its own height, known only
    // once it exists. A frame 200 high is put 200 above its place and then lowered by 200.
    addTopFrames(0);
    for (engine::Sprite* frame : topFrames) {
        const float height = frame->getContentSize().height;
        frame->setPositionY(frame->getPositionY() + height);
        frame->runAction(engine::MoveBy::create(0.5f, engine::Vec2(0, -height)));
    }
}

void ShouYeLayer::ScrollFirstPlane() {
    if (planeCarousel != nullptr && planeCarousel->isVisible() && offerPending) {
        planeCarousel->scrollToFirstPlane();
    }
    // Cleared even when nothing scrolled, so one start attempt moves the carousel once at most and
    // a later call does not act on an old offer.
    offerPending = false;
}

void ShouYeLayer::updateZhanliFenshu() {
    // The map belongs to the chapter chooser, and either may be absent; the update is then
    // dropped. updateBeginPlane forwards in the same way.
    if (StageChoose* map = chapterChooser != nullptr ? chapterChooser->stageMap() : nullptr) {
        map->updateZhanliFenshu();
    }
}

void ShouYeLayer::updateBeginPlane(int fid) {
    if (StageChoose* map = chapterChooser != nullptr ? chapterChooser->stageMap() : nullptr) {
        map->updateBeginPlane(fid);
    }
}

void ShouYeLayer::addXinshou1() {
    if (!settings()->getBoolForKey("isXinShou1", true)) {
        return;
    }
    // Put into an action so that the guide is shown once the page is running in the scene, and not
    // from inside initWithModel, before the page has a parent.
    runAction(engine::CallFunc::create([this] {
        JniUtil::getInstance()->showNewPlayerHelp(kStartGuideTag, engine::Vec2(395, 60), true,
                                                  this);
    }));
}

void ShouYeLayer::addXinshou2() {
    // Waits until the first guide's flag has been cleared and stops once isXinShou3 is cleared
    // too. Both flags count as set when they were never stored, so a new player gets the first
    // guide and not this one.
    if (settings()->getBoolForKey("isXinShou1", true) ||
        !settings()->getBoolForKey("isXinShou3", true)) {
        return;
    }
    runAction(engine::CallFunc::create([this] {
        JniUtil::getInstance()->showNewPlayerHelp(kHomeGuideTag, engine::Vec2(87, 60), true, this);
    }));
}

void ShouYeLayer::addXinshou3() {}

void ShouYeLayer::addXinshou4() {}

void ShouYeLayer::buyPlane() {}

void ShouYeLayer::addPlaneLiBao(bool /*credited*/) {}
