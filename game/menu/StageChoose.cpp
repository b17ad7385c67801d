/*
 * Draws the stage map as a row of pages and leads from a tapped stage to the start of its run. The
 * saved records decide how each stage looks: their number tells passed, open and closed stages
 * apart. A tap goes through clickPassItem to openStage, which copies the stage into the static
 * openPass; the ready dialog, the power hint and launch all work from that copy. After a first
 * pass, onEnter saves the new record and animates the next opening. Dialogs and guides are added
 * to the start page, two parents up, so they need the map in its tree.
 */
#include "game/menu/StageChoose.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/ScrollView.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/HintUpLevel.h"
#include "game/app/InfoStatistics.h"
#include "game/app/JniUtil.h"
#include "game/app/LayerTouches.h"
#include "game/app/PlaneEventCode.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/ScreenBlocker.h"
#include "game/app/StageLoading.h"
#include "game/app/UIScene.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/CacheReset.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneEvolutionLayer.h"
#include "game/hangar/PlaneUpgradeLayer.h"
#include "game/menu/ChooseBgLayer.h"
#include "game/menu/EquippedSet.h"
#include "game/menu/StageReady.h"
#include "game/menu/StarRow.h"

// Static, so the choice outlives the map it was made on: a new map built after the run reads both,
// to mark the stage passed and to open the one after it.
PassProperty StageChoose::openPass = CacheReset::initialValue(&StageChoose::openPass);
PassProperty StageChoose::nextPass = CacheReset::initialValue(&StageChoose::nextPass);

namespace {

const char* const kMapArmature = "battle_map_ui";

// The map view and the page dots are ordered within this layer. Inside the map view markers lie
// lowest at 50, then links at 100, particles at 120 and 130, stars at 140 and numbers at 150, so a
// number is not hidden by an effect on its stage.
constexpr int kMapViewZOrder = 50;
constexpr int kMarkerZOrder = 50;
constexpr int kPageDotsZOrder = 51;
constexpr int kLinkZOrder = 100;
constexpr int kEmptyPageZOrder = 100;
constexpr int kBadgeZOrder = 100;
constexpr int kOpenParticleZOrder = 120;
constexpr int kUnlockParticleZOrder = 130;
constexpr int kStarsZOrder = 140;
constexpr int kNumberZOrder = 150;
constexpr int kRatingZOrder = 1000;
constexpr int kTouchTakerZOrder = 9999;
constexpr int kDialogContentZOrder = 100000;
constexpr int kLoadingZOrder = 50;
// The upgrade or the evolution screen opened from the power hint, on the start page.
constexpr int kHangarZOrder = 500;

const engine::Vec2 kNumberOffset(0, 22);
const engine::Vec2 kStarsOffset(0, -25);
const engine::Vec2 kHardStarsOffset(0, -30);
// A tap hits a stage whose spot lies in this box around the finger.
constexpr float kHitLeft = 35;
constexpr float kHitBelow = 45;
constexpr float kHitSide = 70;
const engine::Vec2 kEmptyPageMarker(240, 400);
// The page dots, 13 points apart and centred, sit this far above the map's bottom edge.
constexpr float kDotSpacing = 13;
constexpr float kDotsY = 14;
constexpr float kDotsAboveMap = 165;
constexpr float kPageScrollSeconds = 0.5f;
// The first-pass openings.
constexpr float kChapterTurnDelay = 1.8f;
// As long as kPageScrollSeconds, which gives an animated page turn time to end before the next
// stage opens.
constexpr float kChapterTurnSeconds = 0.5f;
// Used twice in a row by playOpenAnimation: the marker changes after 0.5 seconds and the unlock
// effect goes after 1 second.
constexpr float kUnlockStep = 0.5f;

// Stage kinds: 1 to 3 normal, 4 hard, 97 and 98 special entries; any other kind is a sequence
// stage that never opens.
constexpr int kHardKind = 4;
constexpr int kBadgedSpecialKind = 97;
constexpr int kPlainSpecialKind = 98;
constexpr float kShortDialogHeight = 5;
constexpr float kTallDialogHeight = 10;
constexpr int kAchievementStagesPassed = 4;

const engine::Vec2 kFirstStageGuide(100, 620);
const engine::Vec2 kNextStepGuide(87, 60);
constexpr float kStartButtonGuideY = 300;

// Children first, then the node itself.
void pauseTree(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        pauseTree(child);
    }
    node->pause();
}

void resumeTree(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        resumeTree(child);
    }
    node->resume();
}

bool isNormalKind(int kind) {
    return kind >= 1 && kind <= 3;
}

// These entries stand outside the sequence: they get no index, no place in normalStages and no
// link, and passing one does not count towards opening the next stage.
bool isSpecialKind(int kind) {
    return kind == kHardKind || kind == kBadgedSpecialKind || kind == kPlainSpecialKind;
}

// Movements and particles by stage kind: 1, 2, and every other kind.
std::string byKind(const char* stem, int kind) {
    return stem + std::to_string(kind == 1 || kind == 2 ? kind : 3);
}

std::string passedMovement(int kind) {
    return byKind("anin2_", kind);
}

std::string openMovement(int kind) {
    return byKind("anin1_", kind);
}

std::string unlockMovement(int kind) {
    return byKind("anin3_", kind);
}

std::string openParticleFile(int kind) {
    return byKind("animation/ui/map_tx1_", kind) + ".plist";
}

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

engine::Label* addRatingLabel(engine::Node* map, const std::string& text,
                              const engine::Vec2& anchor, const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", 15);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    map->addChild(label, kRatingZOrder);
    return label;
}

}  // namespace

StageChoose* StageChoose::createWithParam(int page, bool cameFromFirstPass) {
    auto* map = new StageChoose();
    if (!map->initWithParam(page, cameFromFirstPass)) {
        delete map;
        return nullptr;
    }
    // The map is handed over without an owner, so the caller has to add it to a parent or retain
    // it before the pool is drained.
    map->autorelease();
    return map;
}

bool StageChoose::initWithParam(int firstPage, bool firstPass) {
    if (!engine::Layer::init()) {
        return false;
    }
    pageSize = engine::Size(kPageWidth, kPageHeight);
    pageCount = kPageCount;
    dialogOpen = false;
    tapEnabled = true;
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    page = firstPage;
    cameFromFirstPass = firstPass;
    // The order matters: addStageItem uses visibleSize and page and creates the map view,
    // addProgress places the dots by that view, and updatePage needs both.
    addStageItem();
    addProgress();
    updatePage();
    addZhanliLabel();
    addXinshou1();
    addXinshou3();
    return true;
}

engine::Node* StageChoose::startPage() const {
    // Null until the map has a parent that itself has a parent, as during initWithParam, so each
    // user has to be ready for null or wait.
    return getParent() != nullptr ? getParent()->getParent() : nullptr;
}

void StageChoose::removeStartGuide() {
    if (engine::Node* holder = startPage()) {
        holder->removeChildByTag(kStartGuideTag);
    }
}

engine::Vec2 StageChoose::contentOffsetOfPage() const {
    // Pages count from 1 and the content moves left: page 1 gives offset 0, page 3 gives minus two
    // page widths.
    return engine::Vec2(kPageWidth * static_cast<float>(1 - page), 0);
}

void StageChoose::addMapChild(engine::Node* node, const engine::Vec2& position, int zOrder) {
    node->setPosition(position);
    mapView->addChild(node, zOrder);
}

engine::Armature* StageChoose::addMarker(const std::string& movement, const engine::Vec2& position,
                                         int zOrder) {
    engine::Armature* marker = engine::Armature::create(kMapArmature);
    marker->getAnimation()->play(movement);
    addMapChild(marker, position, zOrder);
    return marker;
}

void StageChoose::listenToTouches() {
    // The old listener goes first, because breakin calls this on a map that may already listen,
    // and two listeners would handle each tap twice.
    removelisener();
    touchListener = LayerTouches::listen(this);
}

void StageChoose::removelisener() {
    if (touchListener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
        // Cleared so that a second call does nothing instead of removing a listener that is gone.
        touchListener = nullptr;
    }
}

void StageChoose::addStageItem() {
    mapView = engine::ScrollView::create(pageSize);
    // The view takes no touches itself: taps come through this layer's listener, and pages turn
    // through updatePage and updatePage2.
    mapView->setTouchEnabled(false);
    mapView->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    mapView->setContentSize(engine::Size(kPageWidth * kPageCount, kPageHeight));
    mapView->setPosition(0, (visibleSize.height - kPageHeight) / 2);
    addChild(mapView, kMapViewZOrder);
    listenToTouches();

    // Loaded before any stage is added, since the look of every marker below depends on these
    // records.
    normalRecords = MyUtil::getUserPassInfoByType(0);
    hardRecords = MyUtil::getUserPassInfoByType(1);
    int index = 0;
    for (const auto& entry : *MyUtil::getPassPropertyInfo()) {
        PassProperty& stage = *entry.second;
        if (isSpecialKind(stage.gktype)) {
            // Set aside and added after the sequence. Both lists hold pointers into the stage
            // table and own nothing, so the table has to stay in place while the map lives.
            specialStages.push_back(&stage);
            continue;
        }
        if (isNormalKind(stage.gktype)) {
            normalStages.push_back(&stage);
        }
        // The index also counts stages of unknown kinds. They take a place on a page and a link
        // slot, although they are missing from normalStages and cannot be tapped.
        addSequenceStage(stage, index++);
    }
    for (const PassProperty* stage : specialStages) {
        addSpecialStage(*stage);
    }
    normalStageCount = static_cast<int>(normalStages.size());
    for (int p = 0; p < kPageCount; ++p) {
        // A page whose first place lies at or beyond the number of normal stages gets the
        // empty-page marker. With no normal stages at all, even the first page has it.
        if (kStagesPerPage * p >= normalStageCount) {
            addMarker("anin100_1",
                      kEmptyPageMarker + engine::Vec2(kPageWidth * static_cast<float>(p), 0),
                      kEmptyPageZOrder);
        }
    }
    mapView->setContentOffset(contentOffsetOfPage());
}

void StageChoose::addSequenceStage(const PassProperty& stage, int index) {
    const engine::Vec2 offset(kPageWidth * static_cast<float>(index / kStagesPerPage), 0);
    const engine::Vec2 spot = engine::Vec2(stage.spotX, stage.spotY) + offset;
    const int passedCount = static_cast<int>(normalRecords.size());
    // Progress is the number of records, as record n belongs to stage n. With 12 records, stage 12
    // is passed, stage 13 is open if its kind is normal, and stage 14 is closed.
    const bool passed = stage.gkid <= passedCount;
    const bool open = !passed && stage.gkid == passedCount + 1 && isNormalKind(stage.gktype);
    std::string linkMovement = "anin4_1";
    if (passed) {
        linkMovement = "anin4_3";
        engine::Armature* marker = addMarker(passedMovement(stage.gktype), spot, kMarkerZOrder);
        addMapChild(getSpriteByNumber(stage.gkid), spot + kNumberOffset, kNumberZOrder);
        // Taken before the marker is added, so the first passed stage reads record 0, the second
        // record 1, and so on.
        const std::size_t row = passedMarkers.size();
        passedMarkers.pushBack(marker);
        if (row < normalRecords.size()) {
            engine::Sprite* stars = getStarSpriteByNum(normalRecords[row].gkstar);
            addMapChild(stars, spot + kStarsOffset, kStarsZOrder);
            starSprites.pushBack(stars);
        }
    } else if (open) {
        engine::Armature* marker = addMarker(openMovement(stage.gktype), spot, kMarkerZOrder);
        openParticle = engine::ParticleSystemQuad::create(openParticleFile(stage.gktype));
        if (openParticle != nullptr) {
            openParticle->setPositionType(engine::ParticleSystem::PositionType::RELATIVE);
            addMapChild(openParticle, spot, kOpenParticleZOrder);
        }
        addMapChild(getSpriteByNumber(stage.gkid), spot + kNumberOffset, kNumberZOrder);
        // Open and closed markers share this list in stage order, which puts the open one at the
        // front, where recordFirstPass looks for it.
        pendingMarkers.pushBack(marker);
    } else {
        pendingMarkers.pushBack(addMarker("anin9_1", spot, kMarkerZOrder));
    }
    if (!stage.linked) {
        // An empty node keeps the slot, so that stage n's link stays at index n - 1.
        // recordFirstPass tells it from a real link by its type.
        linkMarkers.pushBack(engine::Node::create());
        return;
    }
    engine::Armature* link = engine::Armature::create(kMapArmature);
    link->getAnimation()->play(linkMovement);
    link->setRotation(stage.lineR);
    // Link positions are stored relative to their page, as the spots are, so they need the same
    // page offset.
    addMapChild(link, engine::Vec2(stage.linkX, stage.linkY) + offset, kLinkZOrder);
    linkMarkers.pushBack(link);
}

void StageChoose::addSpecialStage(const PassProperty& stage) {
    // The entry stands on the page of the stage it hangs on.
    const int hostPage = stage.kid >= 1 ? (stage.kid - 1) / kStagesPerPage : 0;
    const engine::Vec2 spot(stage.spotX + kPageWidth * static_cast<float>(hostPage), stage.spotY);
    // A hard stage opens once the normal stage named by its kid is passed. The other two special
    // kinds stay closed whatever the records say.
    const bool open = stage.gktype == kHardKind && isOpenHardPass(stage.kid);
    engine::Armature* marker = addMarker(open ? "anin1_4" : "anin9_2", spot, kMarkerZOrder);
    if (open) {
        // Looked up by id, since a hard stage's record need not stand in any fixed row. An open
        // stage without a record shows no stars.
        if (const UserPassInfo* record = getPassHardPass(stage.gkid)) {
            addMapChild(getStarSpriteByNum(record->gkstar), spot + kHardStarsOffset, kStarsZOrder);
        }
    } else if (stage.gktype == kBadgedSpecialKind) {
        engine::Armature* badge = engine::Armature::create(kMapArmature);
        badge->getAnimation()->play("anin100_1");
        badge->setScale(0.5f);
        marker->addChild(badge, kBadgeZOrder);
    }
    // Added for every special entry, open or not, so that specialMarkers and specialStages share
    // their indexes for openHardPass.
    specialMarkers.pushBack(marker);
}

void StageChoose::addProgress() {
    pageDotBar = engine::Sprite::create();
    // Centred: for an odd count the middle dot would sit at the centre.
    const float centring =
        kDotSpacing * static_cast<float>(kPageCount / 2) - (kPageCount % 2 == 0 ? 6.5f : 0.0f);
    for (int i = 0; i < kPageCount; ++i) {
        const engine::Vec2 position(kDotSpacing * static_cast<float>(i) - centring, kDotsY);
        engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("map_num1.png");
        engine::Sprite* current = engine::Sprite::createWithSpriteFrameName("map_num2.png");
        // A dot needs both pictures. Skipping the pair keeps the two lists the same length and
        // their indexes matched.
        if (dot == nullptr || current == nullptr) {
            continue;
        }
        dot->setPosition(position);
        current->setPosition(position);
        pageDotBar->addChild(dot);
        pageDotBar->addChild(current);
        pageDots.pushBack(dot);
        currentPageDots.pushBack(current);
    }
    pageDotBar->setPosition(visibleSize.width / 2, mapView->getPositionY() + kDotsAboveMap);
    addChild(pageDotBar, kPageDotsZOrder);
}

void StageChoose::showPageDots() {
    for (std::size_t i = 0; i < pageDots.size() && i < currentPageDots.size(); ++i) {
        // The two pictures of a dot lie on the same spot, so exactly one of them is made visible;
        // dot 0 belongs to page 1.
        const bool current = static_cast<int>(i) + 1 == page;
        currentPageDots.at(i)->setVisible(current);
        pageDots.at(i)->setVisible(!current);
    }
}

void StageChoose::updatePage() {
    mapView->unscheduleAllCallbacks();
    mapView->setContentOffsetInDuration(contentOffsetOfPage(), kPageScrollSeconds);
    showPageDots();
}

void StageChoose::updatePage2() {
    // A scroll still running from updatePage would carry the content away from the offset set
    // next, so it is stopped first.
    mapView->getContainer()->stopAllActions();
    mapView->setContentOffset(contentOffsetOfPage());
    showPageDots();
}

void StageChoose::breakin() {
    listenToTouches();
    updateZhanliFenshu();
}

engine::Sprite* StageChoose::getStarSpriteByNum(int stars) {
    // Counts of 1 and 2 are kept and every other value, 0 included, gives the row for 3.
    return StarRow::create(stars == 1 || stars == 2 ? stars : 3);
}

engine::Sprite* StageChoose::getSpriteByNumber(int id) {
    auto digit = [](int value) {
        return FrameSprite::orEmpty("num1_" + std::to_string(value) + ".png");
    };
    if (id >= 0 && id < 10) {
        return digit(id);
    }
    engine::Sprite* holder = engine::Sprite::create();
    // The remainder of a negative number is negative, and abs keeps a minus sign out of the
    // picture name. The width of this digit also spaces the others.
    engine::Sprite* units = digit(std::abs(id % 10));
    engine::Sprite* tens = digit(std::abs(id / 10 % 10));
    const float width = units->getContentSize().width;
    holder->addChild(units);
    holder->addChild(tens);
    if (id < 100) {
        // The two digits stand 4 points closer than their widths.
        units->setPosition(width / 2 - 2, 0);
        tens->setPosition(2 - width / 2, 0);
        return holder;
    }
    engine::Sprite* hundreds = digit(std::abs(id / 100 % 10));
    // The tens digit stays in the middle: with digits 20 wide, 137 stands at -20, 0 and 20. From
    // 1000 on the last three digits are shown, so 1234 reads 234.
    units->setPosition(width, 0);
    hundreds->setPosition(-width, 0);
    holder->addChild(hundreds);
    return holder;
}

bool StageChoose::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (dialogOpen) {
        return false;
    }
    // The visible window of the map in this layer's coordinates, not the whole scrolled content. A
    // touch outside it is left to others.
    const engine::Rect mapArea(mapView->getPosition(), pageSize);
    return mapArea.containsPoint(convertToNodeSpace(touch->getLocation()));
}

void StageChoose::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void StageChoose::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (tapEnabled) {
        // Measured against the view rather than its scrolled content, so x counts from the left
        // edge of the page on show.
        clickPassItem(mapView->convertToNodeSpace(touch->getLocation()));
    }
}

void StageChoose::clickPassItem(const engine::Vec2& point) {
    // A finger at (200, 300) covers x 165 to 235 and y 255 to 325, reaching 45 points below it and
    // 25 above. Spots are stored relative to their page, as the point is, so no page offset is
    // added.
    const engine::Rect hit(point.x - kHitLeft, point.y - kHitBelow, kHitSide, kHitSide);
    const int passedCount = static_cast<int>(normalRecords.size());
    // The lower bound of 0 keeps a page below 1 from turning into a huge unsigned index.
    const std::size_t first = static_cast<std::size_t>(std::max(0, kStagesPerPage * (page - 1)));
    const std::size_t last =
        std::min(static_cast<std::size_t>(std::max(0, kStagesPerPage * page)), normalStages.size());
    for (std::size_t i = first; i < last; ++i) {
        const PassProperty& stage = *normalStages[i];
        // The stages stand in rising order, so the first one beyond the open stage ends the
        // search. The hard stage below is still tried.
        if (stage.gkid > passedCount + 1) {
            break;
        }
        if (hit.containsPoint(engine::Vec2(stage.spotX, stage.spotY))) {
            const bool hasNext = stage.gkid < normalStageCount && i + 1 < normalStages.size();
            openStage(stage, hasNext ? normalStages[i + 1] : nullptr);
            return;
        }
    }
    // A page without its hard stage has nothing more to tap.
    if (page < 1 || static_cast<std::size_t>(page) > specialStages.size()) {
        return;
    }
    // The special entries are matched to pages by position: the first belongs to page 1, the
    // second to page 2.
    const PassProperty& hard = *specialStages[static_cast<std::size_t>(page - 1)];
    if (hard.gktype == kHardKind && isOpenHardPass(hard.kid) &&
        hit.containsPoint(engine::Vec2(hard.spotX, hard.spotY))) {
        openStage(hard, nullptr);
    }
}

void StageChoose::openStage(const PassProperty& stage, const PassProperty* next) {
    // One dialog at a time: a second one (a second finger lifted over another stage) would sit
    // under the first, whose close button would then take the wrong one away.
    if (dialogOpen) {
        return;
    }
    openPass = stage;
    // With no next stage the old value stays. recordFirstPass and turnChapterPage both check that
    // openPass is not the last stage before they use nextPass.
    if (next != nullptr) {
        nextPass = *next;
    }
    dialogOpen = true;
    removeStartGuide();
    openStageReadyDialog();
    PlaneLayer::openTalk = false;
}

void StageChoose::addXinshou1() {
    if (!settings()->getBoolForKey("isXinShou1", true)) {
        return;
    }
    // Run as an action rather than at once, because startPage finds nothing while the map is still
    // being built.
    runAction(engine::CallFunc::create([this] {
        JniUtil::getInstance()->showNewPlayerHelp(kStartGuideTag, kFirstStageGuide, false,
                                                  startPage());
    }));
}

void StageChoose::addXinshou3() {
    // Shown after the first guide is done, so at most one of the two guides is started for a map.
    if (settings()->getBoolForKey("isXinShou1", true) ||
        !settings()->getBoolForKey("isXinShou3", true)) {
        return;
    }
    runAction(engine::CallFunc::create([this] {
        JniUtil::getInstance()->showNewPlayerHelp(kNextGuideTag, kNextStepGuide, true, startPage());
    }));
}

void StageChoose::updateZhanliFenshu() {
    const EquippedSet set = EquippedSet::current();
    hostFid = set.hostFid;
    hostLevel = set.hostLevel;
    wingmanFid = set.wingmanFid;
    wingmanLevel = set.wingmanLevel;
    deputyFid = set.deputyFid;
    deputyLevel = set.deputyLevel;
    armourFid = set.armourFid;
    armourLevel = set.armourLevel;
    // Kept in members because clickBigBtn compares the power with the stage's combat value and
    // openStrengthening checks the four levels.
    power = set.power();
    levelPercent = set.levelPercent();
    if (powerLabel != nullptr) {
        powerLabel->setString(std::to_string(power));
    }
    if (levelPercentLabel != nullptr) {
        levelPercentLabel->setString(std::to_string(levelPercent) + "%");
    }
    // Whole hundreds of power serve as the level: 1234 counts as 12.
    InfoStatistics::setLevel(power / 100);
}

void StageChoose::updateBeginPlane(int fid) {
    const int planePage = EquippedSet::pageOfPlane(fid);
    // Page 0 means that no page is known for the plane, and the stored choice is left as it is.
    if (planePage == 0) {
        return;
    }
    settings()->setIntegerForKey("page", planePage);
    settings()->flush();
    updateZhanliFenshu();
}

void StageChoose::addZhanliLabel() {
    const engine::Color3B caption(0, 204, 255);
    const engine::Vec2 right(1, 0.5f);
    const engine::Vec2 left(0, 0.5f);
    // Captions end at x 60 and values start at x 70, so both grow away from the gap between them.
    addRatingLabel(this, MyUtil::getChineseByKey("zongfenshu"), right, engine::Vec2(60, 290))
        ->setColor(caption);
    addRatingLabel(this, MyUtil::getChineseByKey("zongzhanli"), right, engine::Vec2(60, 270))
        ->setColor(caption);
    levelPercentLabel = addRatingLabel(this, "0", left, engine::Vec2(70, 290));
    powerLabel = addRatingLabel(this, "0", left, engine::Vec2(70, 270));
    // Replaces the two "0" texts, so the labels have to exist by now.
    updateZhanliFenshu();
}

void StageChoose::openStageReadyDialog() {
    engine::Node* holder = startPage();
    if (holder == nullptr) {
        return;
    }
    const bool hard = openPass.gkid >= StageReady::kFirstHardStage;
    PlaneUpgradeBGLayer::RoleMap map{
        {"bg", hard ? "mui100_4_2.png" : "mui100_4.png"},
        {"top", hard ? "mui100_2_2.png" : "mui100_2.png"},
        {"bottom", hard ? "mui100_3_2.png" : "mui100_3.png"},
        {"btnNormalImage", "mui_bnt1_1.png"},
        {"btnSelectImage", "mui_bnt1_2.png"},
        {"1", "mui_txt1_11.png"},
        {"2", "mui_txt1_12.png"},
        {"closeNormalImage", "close1_1.png"},
        {"closeSelectImage", "close1_2.png"},
        {"btnEFF", "gdui4_1"},
        {"topEFF", "gdui2_1"},
        {"bottomEFF", "gdui3_1"},
    };
    if (hard) {
        map["title"] = "mui100_1_4.png";
    } else if (openPass.gktype == 1) {
        map["title"] = "mui100_1.png";
    } else if (openPass.gktype == 2) {
        map["title"] = "mui100_1_1.png";
    } else {
        map["title"] = "mui100_1_3.png";
    }
    PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(
        openPass.gktype == StageReady::kShortKind ? kShortDialogHeight : kTallDialogHeight, map);
    if (frame == nullptr) {
        return;
    }
    // As delegate, the map receives the dialog's start and close buttons as clickBigBtn and
    // closeAllLayer.
    frame->delegate = this;
    // Added to the start page under a fixed tag, by which removeDialog finds it again without
    // keeping a pointer.
    holder->addChild(frame, kDialogZOrder, kDialogTag);

    // Left at its defaults for a stage that has not been passed, so the dialog gets those as stars
    // and best score.
    UserPassInfo record;
    const int id = openPass.gkid;
    if (id >= 1 && id <= static_cast<int>(normalRecords.size())) {
        // Normal records are read by position: stage 5 is in row 4.
        record = normalRecords[static_cast<std::size_t>(id - 1)];
    } else if (id > StageReady::kFirstHardStage) {
        if (const UserPassInfo* hardRecord = getPassHardPass(id)) {
            record = *hardRecord;
        }
    }
    if (StageReady* content =
            StageReady::createWithPassProperty(openPass, record.gkstar, power, record.maxScore)) {
        content->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        frame->addChild(content, kDialogContentZOrder);
    }
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    addXinshou2();
}

void StageChoose::addXinshou2() {
    if (!settings()->getBoolForKey("isXinShou1", true)) {
        return;
    }
    runAction(engine::CallFunc::create([this] {
        JniUtil::getInstance()->showNewPlayerHelp(
            kStartGuideTag, engine::Vec2(visibleSize.width / 2, kStartButtonGuideY), true,
            startPage());
    }));
}

void StageChoose::begainGame() {
    const std::vector<UserPassInfo> records = MyUtil::getUserPassInfoByType(0);
    const int last = records.empty() ? 0 : records.back().gkid;
    // After stage 12 of 40 this picks 13. With all 40 passed it stays at 40, so the last stage is
    // offered again.
    const int target = last < normalStageCount ? last + 1 : last;
    for (std::size_t i = 0; i < normalStages.size(); ++i) {
        if (normalStages[i]->gkid == target) {
            // The next stage goes along as in clickPassItem, so that the map built after the run
            // can open it.
            const bool hasNext = target < normalStageCount && i + 1 < normalStages.size();
            openStage(*normalStages[i], hasNext ? normalStages[i + 1] : nullptr);
            return;
        }
    }
}

void StageChoose::openStoryDialog() {
    removeStartGuide();
    // Uses whatever stage openPass already holds, so that has to be set before this is called.
    openStageReadyDialog();
    PlaneLayer::openTalk = false;
}

void StageChoose::clickBigBtn() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    engine::Node* holder = startPage();
    if (holder == nullptr) {
        return;
    }
    // A player who is too weak gets the hint and the ready dialog stays open underneath. Hard
    // stages start without this check.
    if (power < openPass.combat && openPass.gkid < StageReady::kFirstHardStage) {
        if (HintUpLevel* hint = HintUpLevel::create()) {
            hint->delegate = this;
            holder->addChild(hint, kHintZOrder);
        }
        return;
    }
    // Starting a run while the first guide is up completes it. The flag is flushed before the
    // battle, and from then on addXinshou3 may show the next guide.
    if (holder->getChildByTag(kStartGuideTag) != nullptr) {
        holder->removeChildByTag(kStartGuideTag);
        settings()->setBoolForKey("isXinShou1", false);
        settings()->flush();
    }
    removeDialog();
    launch();
}

void StageChoose::closeAllLayer(engine::Node* /*node*/) {
    closeDialog();
}

void StageChoose::closeDialog() {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeDialog();
}

void StageChoose::removeDialog() {
    // Reset even when there is no start page to search, so the map takes touches again.
    dialogOpen = false;
    if (engine::Node* holder = startPage()) {
        holder->removeChildByTag(kDialogTag);
    }
}

void StageChoose::launch() {
    StageLoading* loading =
        StageLoading::createWithParam(openPass.gkid, openPass.combat, StageLoading::kStageMode);
    if (loading != nullptr) {
        // The loading screen belongs to UIScene, not to this map, and takes the stage from
        // openPass.
        UIScene::getInstance()->addChild(loading, kLoadingZOrder, UIScene::kLoadingTag);
    }
}

void StageChoose::openStrengthening() {
    engine::Node* holder = startPage();
    if (holder == nullptr) {
        return;
    }
    // Evolution needs all four parts at exactly this level; one part below it leads to the upgrade
    // screen. The levels are those of the last updateZhanliFenshu.
    const bool allAtTen = hostLevel == kEvolutionLevel && wingmanLevel == kEvolutionLevel &&
                          deputyLevel == kEvolutionLevel && armourLevel == kEvolutionLevel;
    if (allAtTen) {
        if (PlaneEvolutionLayer* screen =
                PlaneEvolutionLayer::createScene({hostFid, wingmanFid, deputyFid, armourFid})) {
            holder->addChild(screen, kHangarZOrder, PlaneEvolutionLayer::kScreenName);
        }
    } else if (PlaneUpgradeLayer* screen = PlaneUpgradeLayer::createScene()) {
        holder->addChild(screen, kHangarZOrder, "zjsj");
    }
}

void StageChoose::onResultValue(int code) {
    switch (code) {
        case kNextMapPage:
            turnChapterPage();
            break;
        case kSequenceFinished:
            openStageReadyDialog();
            break;
        case kFightAnyway:
            // The power check was made before the hint appeared, so the run starts without asking
            // again.
            removeDialog();
            launch();
            break;
        case kGetStronger:
            // The ready dialog goes first, since the hangar screen is added to the same start
            // page.
            closeDialog();
            openStrengthening();
            break;
        default:
            break;
    }
}

void StageChoose::onEnter() {
    engine::Layer::onEnter();
    if (cameFromFirstPass && !firstPassRecorded && openPass.gktype != kHardKind) {
        // Set before the work starts, because onEnter runs each time the map enters a scene and
        // the pass must be recorded once. Hard stages are left out, as this path writes the normal
        // records.
        firstPassRecorded = true;
        recordFirstPass();
    }
}

void StageChoose::recordFirstPass() {
    // The map shows the stage passed and opens the next one only once its record is saved.
    if (!appendFirstPassRecord()) {
        return;
    }
    MyUtil::addAchievementValueByType(kAchievementStagesPassed, 1);
    // Taps are ignored while the opening plays. The timed steps in turnChapterPage and
    // playOpenAnimation turn them on again.
    tapEnabled = false;
    if (openParticle != nullptr) {
        openParticle->removeFromParent();
        openParticle = nullptr;
    }
    const int stars = settings()->getIntegerForKey("_tempStarNum", 1);
    if (!pendingMarkers.empty()) {
        // The front marker belonged to the open stage. It takes the passed look and moves to the
        // other list, which leaves the next stage's marker in front for playOpenAnimation.
        engine::Armature* marker = pendingMarkers.front();
        marker->getAnimation()->play(passedMovement(openPass.gktype));
        engine::Sprite* row = getStarSpriteByNum(stars);
        addMapChild(row, marker->getPosition() + kStarsOffset, kStarsZOrder);
        starSprites.pushBack(row);
        passedMarkers.pushBack(marker);
        pendingMarkers.erase(0);
    }
    // Passing this stage may also open the hard stage that hangs on it.
    openHardPass(openPass.gkid);
    // Stage n's link is at index n - 1. The cast gives null for the empty node that stands for a
    // missing link.
    const std::size_t linkIndex = static_cast<std::size_t>(std::max(0, openPass.gkid - 1));
    auto* link = linkIndex < linkMarkers.size()
                     ? dynamic_cast<engine::Armature*>(linkMarkers.at(linkIndex))
                     : nullptr;
    // A stage with no link has no path to animate, so the map turns to the next page instead.
    if (!openPass.linked) {
        onResultValue(kNextMapPage);
    } else if (link != nullptr) {
        link->getAnimation()->play("anin4_2");
        link->getAnimation()->setMovementEventCallFunc([this](engine::Armature* armature,
                                                              engine::MovementEventType type,
                                                              const std::string& /*movement*/) {
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            armature->getAnimation()->play("anin4_3");
            if (openPass.gkid < normalStageCount) {
                playOpenAnimation(nextPass);
            }
            // Without this the end of "anin4_3" would open the next stage again. It comes last
            // because clearing may destroy this function along with its captured pointer.
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
        });
    }
}

bool StageChoose::appendFirstPassRecord() {
    UserPassInfo record;
    record.gkid = settings()->getIntegerForKey("_tempPassId", 0);
    record.gkstar = settings()->getIntegerForKey("_tempStarNum", 0);
    record.maxScore = settings()->getIntegerForKey("_tempScoreNum", 0);
    record.gl = 0;
    // Row n is stage n's record: any other stage would land in another stage's row.
    if (record.gkid != static_cast<int>(normalRecords.size()) + 1) {
        return false;
    }
    // The whole list is written, so the record has to be in it before the save. If that fails it
    // is taken out again, and the count keeps matching what is stored.
    normalRecords.push_back(record);
    if (!saveUserData()) {
        normalRecords.pop_back();
        return false;
    }
    return true;
}

bool StageChoose::saveUserData() {
    return MyUtil::saveUserPassDataByType(normalRecords, 0);
}

void StageChoose::openHardPass(int id) {
    for (std::size_t i = 0; i < specialStages.size() && i < specialMarkers.size(); ++i) {
        // kid names the normal stage that the entry hangs on, so it is compared with the stage
        // just passed, not the entry's own gkid.
        if (specialStages[i]->gktype != kHardKind || specialStages[i]->kid != id) {
            continue;
        }
        engine::Armature* marker = specialMarkers.at(i);
        marker->getAnimation()->play("anin3_4");
        marker->getAnimation()->setMovementEventCallFunc([](engine::Armature* armature,
                                                            engine::MovementEventType type,
                                                            const std::string& /*movement*/) {
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            // The look that addSpecialStage gives an open hard stage, so the marker matches that
            // of a freshly built map.
            armature->getAnimation()->play("anin1_4");
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
        });
        return;
    }
}

void StageChoose::turnChapterPage() {
    // After the last stage, or on the last page, there is nothing to turn to.
    if (openPass.gkid >= normalStageCount || page >= pageCount) {
        return;
    }
    // A child node runs the sequence and removes itself at the end. The page turns after 1.8
    // seconds, the unlock effect starts at 2.3 and the marker opens at 2.8.
    engine::Sprite* timer = engine::Sprite::create();
    addChild(timer);
    timer->runAction(engine::Sequence::create(
        engine::DelayTime::create(kChapterTurnDelay), engine::CallFunc::create([this] {
            // The chooser turns its chapter, and this map with it.
            if (auto* chooser = dynamic_cast<ChooseBgLayer*>(getParent())) {
                chooser->nextPage();
            }
        }),
        engine::DelayTime::create(kChapterTurnSeconds), engine::CallFunc::create([this] {
            tapEnabled = true;
            playOpenAnimation(nextPass);
        }),
        engine::RemoveSelf::create(), nullptr));
}

void StageChoose::playOpenAnimation(PassProperty stage) {
    if (pendingMarkers.empty()) {
        return;
    }
    // Read from the marker because its position already includes the page offset, which the
    // stage's own spot lacks.
    const engine::Vec2 spot = pendingMarkers.front()->getPosition();
    engine::Armature* unlock = engine::Armature::create(kMapArmature);
    unlock->getAnimation()->play(unlockMovement(stage.gktype));
    addMapChild(unlock, spot, kMarkerZOrder);
    openParticle = engine::ParticleSystemQuad::create(openParticleFile(stage.gktype));
    if (openParticle != nullptr) {
        openParticle->setPositionType(engine::ParticleSystem::PositionType::RELATIVE);
        addMapChild(openParticle, spot, kUnlockParticleZOrder);
    }
    // The delayed step works from these copies, so it does not depend on nextPass staying the
    // same.
    const int kind = stage.gktype;
    const int id = stage.gkid;
    unlock->runAction(engine::Sequence::create(
        engine::DelayTime::create(kUnlockStep), engine::CallFunc::create([this, kind, id, spot] {
            tapEnabled = true;
            // Checked again because the step runs half a second later. The marker stays in the
            // list, as the stage is open but not yet passed.
            if (!pendingMarkers.empty()) {
                pendingMarkers.front()->getAnimation()->play(openMovement(kind));
            }
            addMapChild(getSpriteByNumber(id), spot + kNumberOffset, kNumberZOrder);
        }),
        engine::DelayTime::create(kUnlockStep), engine::RemoveSelf::create(), nullptr));
}

void StageChoose::setTouchState(bool on) {
    if (!on) {
        addChild(ScreenBlocker::create(), kTouchTakerZOrder, kTouchTakerTag);
        pauseTree(this);
        return;
    }
    // Each call that switches touches off adds a blocker, so one call that switches them on has to
    // clear them all.
    while (getChildByTag(kTouchTakerTag) != nullptr) {
        removeChildByTag(kTouchTakerTag);
    }
    resumeTree(this);
    // The equipment is read anew, so the labels and the power check match what is equipped when
    // play goes on.
    updateZhanliFenshu();
}

bool StageChoose::isOpenHardPass(int id) const {
    // The id is that of a normal stage: callers pass a hard stage's kid, and a record for it means
    // the hard stage is open.
    return std::any_of(normalRecords.begin(), normalRecords.end(),
                       [id](const UserPassInfo& record) { return record.gkid == id; });
}

const UserPassInfo* StageChoose::getPassHardPass(int id) const {
    for (const UserPassInfo& record : hardRecords) {
        if (record.gkid == id) {
            // Points into hardRecords, so it is good until that list changes. Callers copy what
            // they need at once.
            return &record;
        }
    }
    return nullptr;
}
