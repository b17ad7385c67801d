/*
 * Builds one page of the chapter chooser from pageIndex and animates the turn to a neighbouring
 * one. After the delay in show, addUI makes the planet, the preview and the other parts. lastPage
 * and nextPage pass pageSprite and nextPageSprite on to the planets in flight, change pageIndex
 * and let updateStageChoosePage move the rest to match. swipeReady is the lock on a turn: a swipe
 * or a side tap takes it, and land gives it back once the new planet has arrived. goBack removes
 * the page but keeps the stage map hidden, so a later show rebuilds the one and reuses the other.
 */
#include "game/menu/ChooseBgLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/LayerTouches.h"
#include "game/data/MyUtil.h"
#include "game/menu/ShouYeLayer.h"
#include "game/menu/StageChoose.h"

namespace {

constexpr float kTurnSeconds = 0.5f;
constexpr float kShowDelay = 1.0f;
constexpr float kTintShownInterval = 2.0f;
constexpr float kTintAwayInterval = 1.0f;
constexpr int kPartTag = 1;
constexpr int kPlanetZ = 5;
// Stacking during a turn: a new preview slides in at 3, under the old one at 4, which lies under
// the planet at 5. A planet coming back starts at 6, above the one it replaces, and settles at 5.
constexpr int kPreviewZ = 4;
constexpr int kArrivingPreviewZ = 3;
constexpr int kEffectZ = 6;
constexpr int kDecorationZ = 10;
constexpr int kArrowZ = 100;
constexpr float kPreviewScale = 0.2f;
constexpr uint8_t kPreviewOpacity = 100;
// The planet's place, the preview's offset from the centre and the path a turn flies.
constexpr float kPlanetBelowCentre = 220;
const engine::Vec2 kPreviewOffset(174, 100);
// Exactly the way from the preview's place to the planet's: from (174, 100) off the centre to (0,
// -220) is (-174, -320). Change it together with kPlanetBelowCentre and kPreviewOffset, or planets
// land beside their place.
const engine::Vec2 kForwardFlight(-174, -320);
constexpr float kPlanetDrop = 300;
constexpr float kCurveLift = 100;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// The chapter's name in one of the three formats, each holding one "%d".
std::string withChapter(const std::string& format, int chapter) {
    std::string text = format;
    // Only the first "%d" is replaced, so "gk_txt%d.png" with chapter 3 gives "gk_txt3.png"; a
    // format without one comes back unchanged.
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) {
        text.replace(at, 2, std::to_string(chapter));
    }
    return text;
}

engine::Armature* loopingEffect(const std::string& movement) {
    engine::Armature* effect = engine::Armature::create("gk_ui100_eff");
    if (effect != nullptr) {
        effect->getAnimation()->play(movement, -1, -1);
    }
    return effect;
}

// A cubic curve from `from` to `to`, its control points a third and two thirds along, lifted.
engine::BezierTo* liftedCurve(const engine::Vec2& from, const engine::Vec2& to) {
    // From (0, 0) to (300, 0) the step is (100, 0), so the control points are (100, 100) and (200,
    // 100): the path bulges upward whichever way it runs.
    const engine::Vec2 step = (to - from) * (1.0f / 3.0f);
    engine::BezierConfig curve;
    curve.controlPoint_1 = from + step + engine::Vec2(0, kCurveLift);
    curve.controlPoint_2 = from + step * 2.0f + engine::Vec2(0, kCurveLift);
    curve.endPosition = to;
    return engine::BezierTo::create(kTurnSeconds, curve);
}

}  // namespace

ChooseBgLayer* ChooseBgLayer::createWithParam(bool returnedFromStage) {
    auto* layer = new ChooseBgLayer();
    if (!layer->initWithParam(returnedFromStage)) {
        // The new object starts with one reference. A failed init drops it here; a good one leaves
        // it to the autorelease pool, so the caller must add the layer to a parent or retain it.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ChooseBgLayer::initWithParam(bool returned) {
    if (!engine::Layer::init()) {
        return false;
    }
    pageFrameFormat = "gk_ui_xq%d.png";
    pageEffectFormat = "gk_xq%d";
    titleFrameFormat = "gk_txt%d.png";
    swipeReady = true;
    // 0 to 5 records give chapter 1 and 6 give chapter 2. 48 give 9, which has no page and is
    // caught by setPageIndexFromProgress. This must come before initData, which derives pageIndex
    // from it.
    const int records = static_cast<int>(MyUtil::getUserPassInfoByType(0).size());
    currentChapter = records / kStagesPerChapter + 1;
    initData();
    returnedFromStage = returned;
    return true;
}

void ChooseBgLayer::initData() {
    pages.clear();
    for (int chapter = 1; chapter <= kPageCount; ++chapter) {
        pages.push_back(chapter);
    }
    setPageIndexFromProgress();
}

void ChooseBgLayer::setPageIndexFromProgress() {
    const auto found = std::find(pages.begin(), pages.end(), currentChapter);
    // Past the last chapter: the last page.
    pageIndex = found != pages.end() ? static_cast<int>(found - pages.begin()) : kPageCount - 1;
}

void ChooseBgLayer::show() {
    setPageIndexFromProgress();
    scheduleOnce(schedule_selector(ChooseBgLayer::showUI), kShowDelay);
}

void ChooseBgLayer::showUI(float /*dt*/) {
    addUI();
}

ShouYeLayer* ChooseBgLayer::startPage() const {
    return dynamic_cast<ShouYeLayer*>(getParent());
}

engine::Node* ChooseBgLayer::mapBackground() const {
    const ShouYeLayer* page = startPage();
    return page != nullptr ? page->mapBackground : nullptr;
}

engine::Sprite* ChooseBgLayer::addPlanet(int chapter, int z, const engine::Vec2& position,
                                         float scale, uint8_t opacity) {
    engine::Sprite* planet = FrameSprite::orEmpty(withChapter(pageFrameFormat, chapter));
    // Anchored at the bottom centre, so a change of scale grows or shrinks the planet upward from
    // a fixed foot.
    planet->setAnchorPoint(engine::Vec2(0.5f, 0));
    planet->setPosition(position);
    planet->setScale(scale);
    planet->setOpacity(opacity);
    addChild(planet, z, kPartTag);
    if (engine::Armature* effect = loopingEffect(withChapter(pageEffectFormat, chapter))) {
        const engine::Size size = planet->getContentSize();
        effect->setPosition(size.width / 2, size.height / 2);
        planet->addChild(effect, z == kPlanetZ ? kEffectZ : z, kPartTag);
    }
    return planet;
}

engine::Vec2 ChooseBgLayer::upperDecorationPlace() const {
    // A quarter of the background's shift, so the two drift at different speeds: with a
    // parallaxStep of 100, page index 4 puts the background at -400 and this at 280 - 100 = 180.
    return engine::Vec2(280 - 0.25f * parallaxStep * pageIndex, 715);
}

engine::Vec2 ChooseBgLayer::lowerDecorationPlace() const {
    return engine::Vec2(600 - 0.25f * parallaxStep * pageIndex, 325);
}

void ChooseBgLayer::addUI() {
    const engine::Size visible = visibleSize();
    engine::Node* background = mapBackground();
    // Eight pages make seven turns, so the background's excess width is split by 7: 2120 wide on a
    // 720 screen gives 200 a page, and index 7 stands at -1400. Set before the decorations are
    // placed, since their places use it.
    parallaxStep =
        background != nullptr ? (background->getContentSize().width - visible.width) / 7 : 0;
    const int chapter = pageIndex + 1;
    // A fresh page has no turn under way: one cut short by goBack never landed to re-arm it.
    swipeReady = true;

    pageSprite =
        addPlanet(chapter, kPlanetZ,
                  engine::Vec2(visible.width / 2, visible.height / 2 - kPlanetBelowCentre), 1, 0);
    pageSprite->runAction(engine::FadeTo::create(kTurnSeconds, 255));
    Doudong();
    nextPageSprite = nullptr;
    if (pageIndex + 1 < kPageCount) {
        nextPageSprite =
            addPlanet(chapter + 1, kPreviewZ,
                      engine::Vec2(visible.width / 2, visible.height / 2) + kPreviewOffset,
                      kPreviewScale, kPreviewOpacity);
    }
    titleSprite = FrameSprite::orEmpty(withChapter(titleFrameFormat, chapter));
    titleSprite->setPosition(visible.width / 2, 155);
    addChild(titleSprite, kEffectZ, kPartTag);

    removeSwipeListener();
    touchListener = LayerTouches::listen(this);

    addStageMap(chapter);

    upperDecoration = loopingEffect("gk_xx1_1");
    lowerDecoration = loopingEffect("gk_xx1_2");
    if (upperDecoration != nullptr) {
        upperDecoration->setPosition(upperDecorationPlace());
        addChild(upperDecoration, kDecorationZ, kPartTag);
    }
    if (lowerDecoration != nullptr) {
        lowerDecoration->setPosition(lowerDecorationPlace());
        addChild(lowerDecoration, kDecorationZ, kPartTag);
    }
    if (background != nullptr) {
        background->setPositionX(-parallaxStep * pageIndex);
    }
    const struct {
        const char* file;
        engine::Vec2 position;
    } particles[] = {
        {"animation/particle/gk_bgtx100.plist", engine::Vec2(96, 383)},
        {"animation/particle/gk_bgtx101.plist",
         engine::Vec2(visible.width - 137, visible.height - 180)},
    };
    for (const auto& particle : particles) {
        if (engine::ParticleSystemQuad* system =
                engine::ParticleSystemQuad::create(particle.file)) {
            system->setPosition(particle.position);
            addChild(system, 1, kPartTag);
        }
    }
    schedule(schedule_selector(ChooseBgLayer::update2), kTintShownInterval);
    addChangePageMenuItem();
}

StageChoose* ChooseBgLayer::stageMap() const {
    return dynamic_cast<StageChoose*>(getChildByTag(kStageMapTag));
}

void ChooseBgLayer::addStageMap(int chapter) {
    // goBack leaves the map as a hidden child, so a return finds it here and points it at the
    // chapter instead of stacking a second one under the same tag.
    if (StageChoose* map = stageMap()) {
        map->setVisible(true);
        map->page = chapter;
        map->updatePage2();
        map->breakin();
        return;
    }
    if (StageChoose* map = StageChoose::createWithParam(chapter, returnedFromStage)) {
        addChild(map, kDecorationZ, kStageMapTag);
        returnedFromStage = false;
    }
}

void ChooseBgLayer::Doudong() {
    if (pageSprite == nullptr) {
        return;
    }
    // Up 8 and down 8 cancel out, so the bob does not drift. It repeats without end: a turn must
    // stop it before moving the planet, or both would change the position.
    pageSprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(0, 8)),
                                 engine::MoveBy::create(1.0f, engine::Vec2(0, -8)), nullptr)));
}

void ChooseBgLayer::update2(float /*dt*/) {
    engine::Node* background = mapBackground();
    if (background == nullptr) {
        return;
    }
    const auto channel = [] { return static_cast<uint8_t>(std::rand() % 255 + 1); };
    const uint8_t red = channel();
    const uint8_t green = channel();
    const uint8_t blue = channel();
    background->runAction(engine::TintTo::create(2.0f, red, green, blue));
}

void ChooseBgLayer::addChangePageMenuItem() {
    const engine::Size visible = visibleSize();
    leftArrow = engine::Armature::create("battle_map_ui");
    rightArrow = engine::Armature::create("battle_map_ui");
    if (leftArrow != nullptr && rightArrow != nullptr) {
        leftArrow->setPosition(25, visible.height / 2);
        rightArrow->setPosition(visible.width - 25, visible.height / 2);
        rightArrow->setRotation3D(engine::Vec3(0, 180, 0));
        for (engine::Armature* arrow : {leftArrow, rightArrow}) {
            arrow->getAnimation()->play("anin101_1", -1, -1);
            addChild(arrow, kArrowZ, kPartTag);
        }
    }
    // The arrows are only pictures; these items, which have no image, take the taps. Taking
    // swipeReady before the turn keeps a second tap or a swipe from starting another while planets
    // are in flight.
    engine::MenuItem* back = engine::MenuItem::create([this](engine::RefCounted*) {
        if (pageIndex > 0 && swipeReady) {
            swipeReady = false;
            lastPage();
        }
    });
    engine::MenuItem* forward = engine::MenuItem::create([this](engine::RefCounted*) {
        if (pageIndex < kPageCount - 1 && swipeReady) {
            swipeReady = false;
            nextPage();
        }
    });
    back->setContentSize(engine::Size(45, 300));
    forward->setContentSize(engine::Size(45, 300));
    back->setPosition(22.5f, visible.height / 2);
    forward->setPosition(visible.width - 22.5f, visible.height / 2);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(back);
    menu->addChild(forward);
    addChild(menu, kArrowZ, kPartTag);
    updateArmState();
}

void ChooseBgLayer::updateArmState() {
    if (leftArrow != nullptr) {
        leftArrow->setVisible(pageIndex > 0);
    }
    if (rightArrow != nullptr) {
        rightArrow->setVisible(pageIndex < kPageCount - 1);
    }
}

void ChooseBgLayer::land(engine::Sprite* arriving, engine::FiniteTimeAction* flight) {
    // Flight, growth and fade run side by side, and the callback fires after all three. By then
    // the turn has set pageSprite to this planet, so Doudong bobs the right one. If the planet is
    // removed in flight, the callback does not run and swipeReady stays false until addUI.
    arriving->runAction(engine::Sequence::create(
        engine::Spawn::create(flight, engine::ScaleTo::create(kTurnSeconds, 1),
                              engine::FadeTo::create(kTurnSeconds, 255), nullptr),
        engine::CallFunc::create([this, arriving] {
            arriving->setLocalZOrder(kPlanetZ);
            swipeReady = true;
            Doudong();
        }),
        nullptr));
}

void ChooseBgLayer::lastPage() {
    // A swipe takes swipeReady without looking at the page index, so at the first page it has to
    // be given back here or no later turn would start.
    if (pageIndex <= 0 || pageSprite == nullptr) {
        swipeReady = true;
        return;
    }
    const engine::Size visible = visibleSize();
    const engine::Vec2 planetPlace(visible.width / 2, visible.height / 2 - kPlanetBelowCentre);
    const engine::Vec2 previewPlace =
        engine::Vec2(visible.width / 2, visible.height / 2) + kPreviewOffset;

    // Ends the bob, and the opening fade if it still runs, before the flight takes over position
    // and opacity.
    pageSprite->stopAllActions();
    // pageIndex counts from 0 and chapters from 1, so pageIndex itself is the previous chapter:
    // index 3 shows chapter 4 and brings in 3. The planet rises from 300 below, at double size and
    // invisible, the reverse of how nextPage sends one away.
    engine::Sprite* arriving =
        addPlanet(pageIndex, kEffectZ, planetPlace - engine::Vec2(0, kPlanetDrop), 2, 0);
    land(arriving, engine::MoveBy::create(kTurnSeconds, engine::Vec2(0, kPlanetDrop)));

    engine::Sprite* leaving = pageSprite;
    const engine::Vec2 from = leaving->getPosition();
    // The forward flight backwards, by (174, 320) up to the preview's place, shrinking to 0.2 on
    // the way. It starts from where the bob stopped, so the planet does not jump.
    leaving->runAction(engine::Sequence::create(
        engine::Spawn::create(liftedCurve(from, from - kForwardFlight),
                              engine::ScaleTo::create(kTurnSeconds, kPreviewScale),
                              engine::FadeTo::create(kTurnSeconds, kPreviewOpacity), nullptr),
        engine::CallFunc::create([leaving] { leaving->setLocalZOrder(kPreviewZ); }), nullptr));

    // The old preview leaves past the upper right corner and removes itself. This has to come
    // before nextPageSprite is overwritten below.
    if (nextPageSprite != nullptr) {
        const engine::Vec2 away(visible.width + arriving->getContentSize().width / 2,
                                visible.height);
        nextPageSprite->runAction(engine::Sequence::create(
            engine::Spawn::create(liftedCurve(previewPlace, away),
                                  engine::ScaleTo::create(kTurnSeconds, kPreviewScale), nullptr),
            engine::RemoveSelf::create(), nullptr));
    }
    pageSprite = arriving;
    nextPageSprite = leaving;
    --pageIndex;
    updateStageChoosePage(pageIndex + 1);
}

void ChooseBgLayer::nextPage() {
    if (pageIndex >= kPageCount - 1 || pageSprite == nullptr) {
        swipeReady = true;
        return;
    }
    const engine::Size visible = visibleSize();
    const engine::Vec2 previewPlace =
        engine::Vec2(visible.width / 2, visible.height / 2) + kPreviewOffset;

    pageSprite->stopAllActions();
    pageSprite->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kTurnSeconds, engine::Vec2(0, -kPlanetDrop)),
                              engine::ScaleTo::create(kTurnSeconds, 2),
                              engine::FadeTo::create(kTurnSeconds, 0), nullptr),
        engine::RemoveSelf::create(), nullptr));

    // A preview exists whenever a later page does: addUI and both turns keep it so. It becomes the
    // planet itself rather than being rebuilt, and its landing gives swipeReady back.
    engine::Sprite* arriving = nextPageSprite;
    if (arriving != nullptr) {
        const engine::Vec2 from = arriving->getPosition();
        land(arriving, liftedCurve(from, from + kForwardFlight));
    }
    pageSprite = arriving;
    nextPageSprite = nullptr;

    // Previews the page after the arriving one. From index 2, chapter 4 arrives and 5 is
    // previewed; from index 6 the last chapter arrives and there is nothing to preview.
    if (pageIndex + 2 <= kPageCount - 1) {
        engine::Sprite* preview =
            addPlanet(pageIndex + 3, kArrivingPreviewZ, engine::Vec2(), kPreviewScale, 0);
        const engine::Vec2 start(visible.width + preview->getContentSize().width / 2,
                                 visible.height);
        preview->setPosition(start);
        preview->runAction(engine::Sequence::create(
            engine::Spawn::create(liftedCurve(start, previewPlace),
                                  engine::FadeTo::create(kTurnSeconds, kPreviewOpacity), nullptr),
            engine::CallFunc::create([preview] { preview->setLocalZOrder(kPreviewZ); }), nullptr));
        nextPageSprite = preview;
    }
    ++pageIndex;
    updateStageChoosePage(pageIndex + 1);
}

void ChooseBgLayer::updateStageChoosePage(int chapter) {
    updateArmState();
    if (StageChoose* map = stageMap()) {
        // The touch that swiped is still down, and its release must not open a stage.
        map->tapEnabled = false;
        map->page = chapter;
        map->updatePage();
    }
    if (titleSprite != nullptr) {
        titleSprite->setSpriteFrame(withChapter(titleFrameFormat, chapter));
    }
    if (upperDecoration != nullptr) {
        upperDecoration->runAction(engine::MoveTo::create(kTurnSeconds, upperDecorationPlace()));
    }
    if (lowerDecoration != nullptr) {
        lowerDecoration->runAction(engine::MoveTo::create(kTurnSeconds, lowerDecorationPlace()));
    }
    if (engine::Node* background = mapBackground()) {
        background->runAction(engine::MoveTo::create(
            kTurnSeconds, engine::Vec2(-parallaxStep * pageIndex, background->getPositionY())));
    }
}

bool ChooseBgLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return true;
}

void ChooseBgLayer::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    // The distance since the previous move event, not since the touch began: two steps of 9 turn
    // nothing, one of 10 does. A finger moving right gives a positive value and the previous
    // chapter.
    const float moved = touch->getDelta().x;
    if (std::abs(moved) < kSwipeDistance || !swipeReady) {
        return;
    }
    swipeReady = false;
    AudioUtil::playEffect("qhuan", false, 1, 0, 1);
    if (moved > 0) {
        lastPage();
    } else {
        nextPage();
    }
}

void ChooseBgLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // The stage map saw this touch end first: a touch that turned the page opened nothing, and
    // the next one may.
    if (StageChoose* map = stageMap()) {
        map->tapEnabled = true;
    }
}

void ChooseBgLayer::removeSwipeListener() {
    if (touchListener != nullptr) {
        dispatcher()->removeEventListener(touchListener);
        touchListener = nullptr;
    }
}

void ChooseBgLayer::goBack() {
    removeSwipeListener();
    // Walked on a retained copy: removing changes the list.
    const Children children = getChildren();
    for (engine::Node* child : children) {
        if (child->getTag() == kStageMapTag) {
            child->setVisible(false);
            stageMap()->removelisener();
        } else {
            child->removeFromParent();
        }
    }
    // These pointed to children just removed. Null makes Doudong, the turns and
    // updateStageChoosePage skip them until addUI sets them anew.
    pageSprite = nullptr;
    nextPageSprite = nullptr;
    titleSprite = nullptr;
    upperDecoration = nullptr;
    lowerDecoration = nullptr;
    leftArrow = nullptr;
    rightArrow = nullptr;
    // The tint goes on without the page, since it colours the start page's background and not a
    // child of this layer.
    schedule(schedule_selector(ChooseBgLayer::update2), kTintAwayInterval);
    if (ShouYeLayer* page = startPage()) {
        page->backAni();
    }
}

void ChooseBgLayer::goStoreHouse() {}
