/*
 * Builds the battle scene and runs its scenery, HUD and pausing. create() calls init(), which
 * needs stageData filled beforehand; it empties the shared bullet pools, resets the battle state,
 * adds fighter, scenery and HUD, and only then refills the pools. From there the parts work by
 * calls: backgroundMove() shifts the scenery by one step, addScore() and the two update methods
 * redraw their HUD figures, and the pause button and back key both end in openPauseDialog(). The
 * destructor drops stageData and breaks the links between enemies and shots, so the script must be
 * loaded again before the next battle.
 */
#include "game/battle/scene/PlaneLayer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Color3B.h"
#include "engine/base/Vec3.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/resources/AnimationCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/DesignSize.h"
#include "game/app/FrameSprite.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/battle/scene/GamePauseLayer.h"
#include "game/data/BackgroudModel.h"
#include "game/data/CacheReset.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"
#include "game/data/OwnedFighter.h"
#include "game/data/PassInfo.h"
#include "game/data/RandomPick.h"
#include "game/data/StageInfo.h"

#include "game/battle/scene/PlaneLayerNodes.h"

// Belongs to the class, not to one layer: it has to be filled before create() and is discarded by
// the destructor.
std::unique_ptr<StageList> PlaneLayer::stageData = CacheReset::initialValue(&PlaneLayer::stageData);
bool PlaneLayer::openTalk = CacheReset::initialValue(&PlaneLayer::openTalk, false);
// Shared between battles as well, so the destructor empties it; otherwise the nodes would outlive
// the layer.
engine::RefVector<NumberShowNode> PlaneLayer::freeShowNodes =
    CacheReset::initialValue(&PlaneLayer::freeShowNodes);

namespace {

constexpr int kEnemyZ = 5;
constexpr int kEnemyBulletZ = 20;
constexpr int kStreakZ = 5;
// Fade time in seconds, then the shortest segment and the stroke width, in the order
// MotionStreak::create() takes them.
constexpr float kStreakFade = 0.25f;
constexpr float kStreakMinSegment = 3;
constexpr float kStreakStroke = 30;
constexpr const char* kStreakImage = "images/ui/js1_0.png";

// The piece whose level sets how long the fighter erupts; 5 s without it.
constexpr int kEruptPieceFid = 500;
constexpr float kEruptSeconds = 5;
constexpr int kSuperSkillCooldown = 60;

// Subtracted from the z values of the record: a layer with z 5 lands at -9995 and a decoration
// with z 5 at -995. With small record values the decorations therefore draw over the background
// layers, and both stay below the enemies at 5.
constexpr int kBackgroundZDrop = 10000;
constexpr int kDecorZDrop = 1000;
constexpr float kImageTileX = -30;
// Negative, so the pictures slide against the fighter's movement. A fighter at x 240 gives -30,
// the same x that kImageTileX sets at the start.
constexpr float kImageFollow = -0.125f;
// How far above the top edge the first decoration of each set starts; later ones take their
// distance from the record instead.
constexpr float kDecor1Lead = 100;
constexpr float kDecor2Lead = 200;
constexpr float kDecorOut = 5;

constexpr int kHudZ = 1000;
constexpr const char* kHpBarNormal = "warui_hp0.png";
constexpr const char* kHpBarLow = "warui_hp1.png";
// The limit itself counts as low: exactly 30 percent shows the low bar.
constexpr float kLowHpPercent = 30;
constexpr float kHpBarMaxSeconds = 0.5f;
const engine::Vec2 kHpBarAt(170, 10);
const engine::Vec2 kScoreAt(150, 21);
constexpr float kPauseButtonY = 3;
constexpr int kPauseDialogZ = 100;
// First stage id that gets neither the fighter icon nor the revive counter.
constexpr int kStageWithoutRevives = 100;
constexpr int kFighterIconTag = 808;
constexpr float kFighterIconScale = 0.25f;
const engine::Vec2 kFighterIconAt(25, 795);
const engine::Vec2 kReviveDigitsAt(51, 790);

// Floor of the enemy attack coefficient, so a fighter far stronger than the stage still takes half
// damage strength.
constexpr float kMinEnemyAtkK = 0.5f;

constexpr float kWarningDrop = 300;
constexpr float kWarningScale = 0.95f;
constexpr int kWarningZ = 500;
constexpr int kWarningLabelZ = 501;
constexpr int kWarningLevelTag = 986;
constexpr int kWarningNameTag = 987;
constexpr float kWarningLevelX = -190;
constexpr float kWarningNameX = 100;
constexpr float kWarningFontSize = 26;

// The sizes from here to kLifeMissiles are what initBullet() tries to make; a bullet that cannot
// be created is left out, so a pool may start smaller.
constexpr int kPlayerArmatureBullets = 20;
// The pieces and skills that fire sprite shots fire few of them at once.
constexpr int kPlayerSpriteBullets = 20;
constexpr int kEnemySpriteBullets = 150;
constexpr int kEnemyArmatureBullets = 50;
constexpr int kLifeMissiles = 25;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

}  // namespace

PlaneLayer* PlaneLayer::create(int stageId, float stagePower) {
    auto* layer = new PlaneLayer();
    // A failed init gives up the reference held since new, which runs the destructor; stageData is
    // then gone too, and a retry needs it loaded again.
    if (!layer->init(stageId, stagePower)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The order of the steps matters: pools are cleared before they are filled, and the tutorial flag
// is read before initParam() uses it. False means that the base layer failed or no script is
// loaded.
bool PlaneLayer::init(int id, float power) {
    if (!engine::Layer::init()) {
        return false;
    }
    // The battle reads the script's last group at start; a script without groups is no stage.
    if (stageData == nullptr || stageData->empty()) {
        return false;
    }
    myPlane = nullptr;
    stageId = id;
    stagePower = power;
    enemyAtkK = 1.0f;
    rewardMultiplier = 1;
    // Has to come before initBullet(), since it empties the very pools that initBullet() stocks.
    addEnemyLayers();
    // Read before initParam(), which picks the super skill's cooldown by it; true when the setting
    // was never stored.
    tutorial = engine::SettingsStore::getInstance()->getBoolForKey("isXinShou2", true);
    initParam();
    reseedRandomFromClock();
    addMyPlane();
    addBackGround();
    addPlaneMoveListener();
    pendingSpawns.clear();
    addTopUI();
    playBackGroundMusic();
    addBossWarning();
    showSkillIcon();
    gameIsOver = false;
    initBullet();
    stockHitParticles();
    stockMuzzleParticles();
    prepareEnemies();
    prepareBossBar();
    stockFighterShots();
    reserveRunners();
    // The last group of the script decides about the boss; the emptiness check above is what makes
    // back() valid here.
    const StageModel& lastGroup = *stageData->back();
    bossOutType = lastGroup.bossOutType;
    if (lastGroup.kind > 0) {
        initBoss();
    }
    addTouchStreak();
    initJueShaBg();
    initSkyBackgroud();
    return true;
}

void PlaneLayer::reserveRunners() {
    // A battle runs about as many actions and timers, and makes as many small objects, as the
    // last one did: room for twice that.
    engine::Director* director = engine::Director::getInstance();
    director->getActionManager()->reserveTwiceTheMost();
    director->getScheduler()->reserveTwiceTheMost();
    engine::FreeLists::reserveTwiceTheMost();
}

// Makes two layers at different depths, 5 and 20, so whatever goes into the upper one draws over
// the lower one whatever its order inside its own layer.
void PlaneLayer::addEnemyLayers() {
    Global* pools = Global::getInstance();
    pools->clearBullets();
    pools->clearWarBuffer();
    lowerLayer = engine::Layer::create();
    addChild(lowerLayer, kEnemyZ);
    upperLayer = engine::Layer::create();
    addChild(upperLayer, kEnemyBulletZ);
    setTag(kBattleTag);
}

void PlaneLayer::addTouchStreak() {
    touchStreak = engine::MotionStreak::create(kStreakFade, kStreakMinSegment, kStreakStroke,
                                               engine::Color3B::WHITE, kStreakImage);
    if (touchStreak == nullptr) {
        // Without its picture the streak still follows the finger.
        touchStreak = engine::MotionStreak::create(kStreakFade, kStreakMinSegment, kStreakStroke,
                                                   engine::Color3B::WHITE, nullptr);
    }
    const engine::Size visible = visibleSize();
    // Starts in the middle of the screen until something moves it.
    touchStreak->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    addChild(touchStreak, kStreakZ);
}

// Puts the battle's counters, clocks and flags at their starting values. It depends on tutorial
// being set already.
void PlaneLayer::initParam() {
    playerAtkFactor = 1.0f;
    eruptDuration = kEruptSeconds;
    const std::map<int, OwnedFighter*>* owned = MyUtil::getEquipmentsList(false);
    const auto eruptPiece = owned->find(kEruptPieceFid);
    // Both a missing piece and an entry without a fighter keep the default of 5 seconds.
    if (eruptPiece != owned->end() && eruptPiece->second != nullptr) {
        eruptDuration = static_cast<float>(
            MyUtil::getPlaneUpDataByIdAndLevel(kEruptPieceFid, eruptPiece->second->curLv));
    }
    fireAfterRevive = true;
    // In the tutorial the cooldown is 0, so there is nothing to wait for; otherwise the full time
    // has to run down first, because the time left starts at the same value.
    superSkillCooldown = tutorial ? 0 : kSuperSkillCooldown;
    superSkillCooldownLeft = superSkillCooldown;
    // Ticks once a second without end, after an initial delay of 0.01 s.
    schedule(schedule_selector(PlaneLayer::AbsoluteSchedule), 1.0f, engine::REPEAT_FOREVER, 0.01f);
    // At 100 the factor scrollSpeed / -100 in backgroundMove() is exactly -1, so the speeds of the
    // record apply unchanged, downwards.
    scrollSpeed = 100;
    planesDeployed = 0;
    kind4GroupCount = 0;
    fleetClock = 0;
    fleetPending = 0;
    groupClock = 0;
    pendingCount = 0;
    sprintGroupsLeft = 0;
    chestCount = 0;
    fleetTimer = 0;
    fleetTrackTime = 0;
    missilesLeft = 0;
    groupDelayClock = 0;
    shieldElapsed = 0;
    shotSoundClock = 0;
    eruptElapsed = 0;
    // One before the script's first group, whose index is 0.
    groupIndex = -1;
    // The three laser lengths start at the full design height.
    hostLaserLength = wingLaserLength1 = wingLaserLength2 = kDesignHeight;
    fleetActive = bossDying = stageCleared = battleStarted = false;
    bossBackdropOn = bossBackdropLeaving = bossBackdropKind3 = false;
    bossWarningShown = bossDefeated = pauseOpen = superSkillReady = false;
    phase = 1;
    // While this is set, the pause button and the back key do nothing.
    battleFrozen = true;
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    // Capturing this relies on the listener being tied to this node, as it is registered below.
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, this);
}

// ---- Background ----

namespace {

// A tile of the background record: "xxx<frame>.png" names a sprite frame, anything else an image
// file under "images/". Null when the picture is missing.
engine::Sprite* backgroundTile(const std::string& name, bool* fromFile) {
    // Only the last three characters decide, in all lower or all upper case. "abcsky1.png" is a
    // frame and loses its first three characters to give "sky1.png"; "sky2.jpg" is a file and
    // becomes "images/sky2.jpg".
    const std::string suffix = name.size() >= 3 ? name.substr(name.size() - 3) : std::string();
    const bool isFrame = suffix == "png" || suffix == "PNG";
    if (fromFile != nullptr) {
        *fromFile = !isFrame;
    }
    if (isFrame) {
        return engine::Sprite::createWithSpriteFrameName(
            name.substr(std::min<size_t>(3, name.size())));
    }
    return engine::Sprite::create("images/" + name);
}

// The entry of a record list, or the default where the list is shorter.
template <typename T>
T entryOr(const std::unique_ptr<std::vector<T>>& list, size_t index, T fallback) {
    return list != nullptr && index < list->size() ? (*list)[index] : fallback;
}

// Null for an empty pool, so callers check the pool or the result.
engine::Sprite* randomOf(const engine::RefVector<engine::Sprite>& pool) {
    return pool.empty() ? nullptr : pool.at(RandomPick::pick(pool.size()));
}

}  // namespace

// Without a background record there is no scenery at all, and backgroundMove() returns early for
// the same reason.
void PlaneLayer::addBackGround() {
    const BackgroudModel* record = StageInfo::getInstance()->bgModel;
    if (record == nullptr) {
        return;
    }
    const float visibleHeight = visibleSize().height;
    for (size_t i = 0; i < record->layerImages->size(); ++i) {
        addBackgroundLayer(*record, i, visibleHeight);
    }
    addDecorations(*record->decoImages1, record->decoZ1, decorPool1);
    addDecorations(*record->decoImages2, record->decoZ2, decorPool2);
    // The whole pool waits at the top edge and just one decoration of each set drifts at a time.
    // decor1 and decor2 point at those.
    if (!decorPool1.empty()) {
        decor1 = randomOf(decorPool1);
        decor1->setPositionY(visibleHeight + kDecor1Lead);
    }
    if (!decorPool2.empty()) {
        decor2 = randomOf(decorPool2);
        decor2->setPositionY(visibleHeight + kDecor2Lead);
    }
}

// Builds one scrolling layer as two equal halves that are later stacked, each tall enough to cover
// the screen alone. The halves and the repeat count share one index across three lists.
void PlaneLayer::addBackgroundLayer(const BackgroudModel& record, size_t i, float visibleHeight) {
    const std::string& name = (*record.layerImages)[i];
    // Made only to measure the picture; it is never added to the scene.
    engine::Sprite* probe = backgroundTile(name, nullptr);
    const float h = probe != nullptr ? probe->getContentSize().height : 0;
    // A missing picture measures 0: the pair stays empty and never scrolls.
    const int count = h > 0 ? static_cast<int>(visibleHeight / h + 1) : 0;
    engine::Layer* halves[2] = {engine::Layer::create(), engine::Layer::create()};
    for (engine::Layer* half : halves) {
        half->setContentSize(engine::Size(kDesignWidth, h * static_cast<float>(count)));
        for (int j = 0; j < count; ++j) {
            bool fromFile = false;
            // A fresh sprite for every place, since a node can have only one parent.
            engine::Sprite* tile = backgroundTile(name, &fromFile);
            if (tile == nullptr) {
                continue;
            }
            tile->setAnchorPoint(engine::Vec2(0, 0));
            tile->setPosition(fromFile ? kImageTileX : 0, h * static_cast<float>(j));
            // File pictures are remembered so that backgroundMove() can slide them sideways with
            // the fighter; sprite frames stay at x 0.
            if (fromFile) {
                bgImageSprites.pushBack(tile);
            }
            half->addChild(tile);
        }
        // Both halves begin at 0; the first backgroundMove() lifts the upper one onto the lower.
        half->setPosition(0, 0);
        addChild(half, entryOr(record.layerZ, i, 0) - kBackgroundZDrop);
    }
    int repeats = 0;
    if (count > 0) {
        const int repeatCount = entryOr(record.layerRepeats, i, 0);
        // The number of halves needed, rounded up, less one. With 3 tiles in a half, 7 repeats
        // give 2 and 6 give 1; a count of 0 gives -1, which backgroundMove() treats as nothing
        // left.
        repeats = repeatCount / count - (repeatCount % count == 0 ? 1 : 0);
    }
    // Pushed for an empty layer too, otherwise the indices of the three lists would no longer
    // match.
    bgRepeatsLeft.push_back(repeats);
    bgLowerHalves.pushBack(halves[0]);
    bgUpperHalves.pushBack(halves[1]);
}

// Puts two sprites into the pool for each picture found, one plain and one turned by 180 degrees
// about the vertical axis. A missing picture is skipped, and a missing z value counts as 0.
void PlaneLayer::addDecorations(const std::vector<std::string>& names,
                                const std::unique_ptr<std::vector<int>>& zValues,
                                engine::RefVector<engine::Sprite>& pool) {
    const engine::Size visible = visibleSize();
    for (size_t j = 0; j < names.size(); ++j) {
        for (bool mirrored : {false, true}) {
            engine::Sprite* decoration = backgroundTile(names[j], nullptr);
            if (decoration == nullptr) {
                continue;
            }
            if (mirrored) {
                decoration->setRotation3D(engine::Vec3(0, 180, 0));
            }
            const float width = decoration->getContentSize().width;
            // Stretches the picture to the screen width; the check avoids dividing by zero.
            if (width > 0) {
                decoration->setScale(visible.width / width);
            }
            decoration->setAnchorPoint(engine::Vec2(0, 0));
            // Parked just above the visible area until it is chosen to drift.
            decoration->setPosition(0, visible.height);
            addChild(decoration, entryOr(zValues, j, 0) - kDecorZDrop);
            pool.pushBack(decoration);
        }
    }
}

// Null for any set other than 1 and 2, and also for an empty pool.
engine::Sprite* PlaneLayer::getRandomBackground(int set) {
    switch (set) {
        case 1:
            return randomOf(decorPool1);
        case 2:
            return randomOf(decorPool2);
        default:
            return nullptr;
    }
}

// One scroll step. The elapsed time is ignored, so the distance depends on how often this is
// called, not on how long a frame took.
void PlaneLayer::backgroundMove(float) {
    const StageInfo* header = StageInfo::getInstance();
    const BackgroudModel* record = header->bgModel;
    if (record == nullptr) {
        return;
    }
    for (size_t i = 0; i < bgLowerHalves.size() && i < bgUpperHalves.size(); ++i) {
        engine::Layer* lower = bgLowerHalves.at(i);
        const float height = lower->getContentSize().height;
        // The empty pair left by a missing picture has height 0 and is passed over.
        if (height <= 0) {
            continue;
        }
        // A layer speed of 2 at scrollSpeed 100 moves it by -2, that is 2 units down; a higher
        // scrollSpeed speeds up all layers in proportion.
        lower->setPositionY(lower->getPositionY() +
                            entryOr(record->layerSpeeds, i, 0.0f) * scrollSpeed / -100);
        engine::Layer* upper = bgUpperHalves.at(i);
        // Derived from the lower half every time rather than moved by itself, so no gap can build
        // up between the two.
        upper->setPositionY(lower->getPositionY() + height);
        // Once the upper half has come down to 0, the lower one is out of sight. With 2 repeats
        // left the lower half goes back to 0 and the stack begins again; with 1 left it does not,
        // and the upper half is the last one shown before the layer scrolls away.
        if (upper->getPositionY() <= 0 && i < bgRepeatsLeft.size() && bgRepeatsLeft[i] > 0) {
            const int before = bgRepeatsLeft[i]--;
            if (before >= 2) {
                lower->setPositionY(0);
            }
        }
    }
    // The sideways slide needs the stage's flag and a fighter that is currently shown; without
    // them the tiles keep their last x.
    if (header->bgMove && myPlane != nullptr && myPlane->host != nullptr &&
        myPlane->host->getShowSprite() != nullptr) {
        const float x = kImageFollow * myPlane->host->getShowSprite()->getPositionX();
        for (engine::Sprite* tile : bgImageSprites) {
            tile->setPositionX(x);
        }
    }
    driftDecoration(decor1, decorPool1, record->decoSpeed1, record->decoMin1, record->decoMax1);
    driftDecoration(decor2, decorPool2, record->decoSpeed2, record->decoMin2, record->decoMax2);
}

// Moves one decoration and, once it has left the screen, replaces it from the pool. The pointer is
// passed by reference so that decor1 or decor2 itself changes.
void PlaneLayer::driftDecoration(engine::Sprite*& decoration,
                                 const engine::RefVector<engine::Sprite>& pool, float speed,
                                 int minExtra, int maxExtra) {
    if (decoration == nullptr) {
        return;
    }
    decoration->setPositionY(decoration->getPositionY() + speed * scrollSpeed / -100);
    // The bounding box includes the scale to screen width, which the content size does not. A
    // decoration 300 high is replaced once its y is -295 or less.
    if (decoration->getPositionY() > kDecorOut - decoration->getBoundingBox().size.height) {
        return;
    }
    // May pick the same sprite again. One that is not picked stays below the screen until a later
    // pick lifts it back to the top.
    decoration = randomOf(pool);
    // A random distance above the top edge: with limits 100 and 300, a draw of 0.5 gives 200.
    const float extra = static_cast<float>(unitRandom()) * static_cast<float>(maxExtra - minExtra) +
                        static_cast<float>(minExtra);
    decoration->setPositionY(visibleSize().height + extra);
}

// ---- HUD ----

void PlaneLayer::addTopUI() {
    // Cleared before the digits are first drawn further down.
    score = jewelTally1 = jewelTally2 = jewelTally3 = 0;
    const engine::Size visible = visibleSize();
    engine::Sprite* frame = FrameSprite::orEmpty("warui_bg1.png");
    frame->setAnchorPoint(engine::Vec2(0, 1));
    frame->setPosition(0, visible.height);
    addChild(frame, kHudZ);

    hpBarNormal = true;
    hpBar = engine::ProgressTimer::create(FrameSprite::orEmpty(kHpBarNormal));
    hpBar->setType(engine::ProgressTimer::Type::BAR);
    // With the midpoint at x 0 and the change rate only along x, the bar keeps its left end and
    // shrinks from the right.
    hpBar->setMidpoint(engine::Vec2(0, -1));
    hpBar->setBarChangeRate(engine::Vec2(1, 0));
    hpBar->setPercentage(100);
    hpBar->setAnchorPoint(engine::Vec2(0, 0));
    hpBar->setPosition(kHpBarAt);
    frame->addChild(hpBar);

    scoreDigits = engine::Sprite::create();
    scoreDigits->setPosition(kScoreAt);
    frame->addChild(scoreDigits);
    updateScoreSpriteByNum();

    engine::MenuItemSprite* pauseItem = engine::MenuItemSprite::create(
        FrameSprite::orEmpty("warui_bnt1.png"), FrameSprite::orEmpty("warui_bnt2.png"),
        [this](engine::RefCounted*) {
            // Blocks the dialog before the battle runs and after it has ended; onKeyReleased()
            // applies the same conditions to the back key.
            if (!battleFrozen && !gameIsOver && !stageCleared) {
                openPauseDialog();
            }
        });
    pauseItem->setAnchorPoint(engine::Vec2(1, 0));
    pauseItem->setPosition(visible.width, kPauseButtonY);
    engine::Menu* menu = engine::Menu::create(pauseItem, nullptr);
    menu->setPosition(0, 0);
    frame->addChild(menu);

    // These stages end the HUD here, so updateFuhuoNumSpriteByNum() has to allow for missing
    // digits.
    if (stageId >= kStageWithoutRevives) {
        return;
    }
    engine::Armature* icon = engine::Armature::create(hostRecord.anin);
    if (icon != nullptr) {
        icon->getAnimation()->playWithIndex(0, -1, engine::ArmatureAnimation::kLoopOnce);
        icon->setScale(kFighterIconScale);
        icon->setPosition(kFighterIconAt);
        // The tag is how updateFuhuoNumSpriteByNum() finds the icon again to hide or show it.
        addChild(icon, kHudZ, kFighterIconTag);
    }
    reviveDigits = engine::Sprite::create();
    reviveDigits->setPosition(kReviveDigitsAt);
    addChild(reviveDigits, kHudZ);
    updateFuhuoNumSpriteByNum();
}

// Shared by the pause button and the back key. pauseOpen is set here and keeps the back key from
// opening a second dialog.
void PlaneLayer::openPauseDialog() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    pauseOpen = true;
    GamePauseLayer* dialog = GamePauseLayer::create();
    if (dialog != nullptr && getParent() != nullptr) {
        // The dialog goes to the parent, beside this layer and not into it, because pausing this
        // layer's tree would otherwise freeze the dialog as well.
        getParent()->addChild(dialog, kPauseDialogZ);
    }
    pause(this);
}

void PlaneLayer::addScore(int points) {
    // The multiplier applies to the new points only: 100 points at a multiplier of 2 turn 500 into
    // 700.
    score = ClampedInt::fromFloat(scoreMultiplier * static_cast<float>(points) +
                                  static_cast<float>(score));
    updateScoreSpriteByNum();
}

void PlaneLayer::updateScoreSpriteByNum() {
    if (scoreDigits == nullptr) {
        return;
    }
    scoreDigits->removeAllChildren();
    // The loop below draws nothing for 0, so that case gets its own digit.
    if (score <= 0) {
        scoreDigits->addChild(FrameSprite::orEmpty("num2_0.png"));
        return;
    }
    float x = 0;
    // Works from the last digit leftwards: 305 places 5 at x 0, then 0, then 3, which keeps the
    // right end fixed while the number grows.
    for (int rest = score; rest > 0; rest /= 10) {
        engine::Sprite* digit = FrameSprite::orEmpty("num2_" + std::to_string(rest % 10) + ".png");
        digit->setPositionX(x);
        scoreDigits->addChild(digit);
        x -= digit->getContentSize().width;
    }
}

// Redraws the stock of revives from the user's data. At zero both the digits and the fighter icon
// disappear, and any other value brings them back.
void PlaneLayer::updateFuhuoNumSpriteByNum() {
    if (reviveDigits == nullptr) {
        return;
    }
    const long long revives = MyUtil::getUserInfoByType(USER_REVIVAL_NUM, 0);
    reviveDigits->removeAllChildren();
    engine::Node* icon = getChildByTag(kFighterIconTag);
    const bool shown = revives != 0;
    reviveDigits->setVisible(shown);
    if (icon != nullptr) {
        icon->setVisible(shown);
    }
    if (!shown) {
        return;
    }
    float x = 0;
    auto place = [this, &x](const std::string& frameName) {
        engine::Sprite* piece = FrameSprite::orEmpty(frameName);
        piece->setPositionX(x);
        reviveDigits->addChild(piece);
        x += piece->getContentSize().width;
    };
    // Runs left to right from x 0, unlike the score: 12 is drawn as the x sign, 1 and 2.
    place("num4_x.png");
    for (const char digit : std::to_string(revives)) {
        place(std::string("num4_") + digit + ".png");
    }
}

// Lets the bar glide to the armor's present share of maxHp. The checks cover a missing bar or
// fighter and a maxHp that could not be divided by.
void PlaneLayer::updateMyPlaneLiveProgress() {
    if (hpBar == nullptr || myPlane == nullptr || myPlane->armor == nullptr ||
        myPlane->maxHp <= 0) {
        return;
    }
    // Scaled before the division, so that 300 of 1000 is exactly 30 percent.
    const float target = myPlane->armor->getblood() * 100 / myPlane->maxHp;
    // Starts from what the bar shows now, so a hit during a running glide continues from there
    // without a jump.
    const float current = hpBar->getPercentage();
    // Two seconds for a full bar, capped at half a second: 100 to 90 takes 0.2 s, while 100 to 60
    // would take 0.8 s and is cut to 0.5 s.
    const float seconds = std::min(std::abs(target - current) / 100 * 2, kHpBarMaxSeconds);
    hpBar->stopAllActions();
    hpBar->runAction(engine::ProgressFromTo::create(seconds, current, target));
    // Follows the target, not the gliding bar, so the picture changes at once. The flag limits the
    // swap to the moment the limit is crossed.
    if (target <= kLowHpPercent && hpBarNormal) {
        setHpBarFrame(kHpBarLow);
        hpBarNormal = false;
    } else if (target > kLowHpPercent && !hpBarNormal) {
        setHpBarFrame(kHpBarNormal);
        hpBarNormal = true;
    }
}

void PlaneLayer::setHpBarFrame(const char* frameName) {
    hpBar->setSprite(FrameSprite::orEmpty(frameName));
}

void PlaneLayer::calculateEnemyATK_K() {
    enemyAtkK = enemyAttackFor(stagePower, playerAtk);
}

float PlaneLayer::enemyAttackFor(float stagePower, float playerAtk) {
    // A fighter without power keeps the neutral coefficient rather than divide by zero.
    if (playerAtk <= 0) {
        return 1.0f;
    }
    // Equal powers give 1. A stage power of 1200 against 1000 gives 1.4; 700 against 1000 would
    // give 0.4 and is raised to 0.5, the floor reached from a ratio of 0.75 downwards.
    return std::max(kMinEnemyAtkK, 2 * (stagePower / playerAtk - 1) + 1);
}

// ---- Music ----

void PlaneLayer::playBackGroundMusic() {
    AudioUtil::startPlayBGM(StageInfo::getInstance()->music);
}

void PlaneLayer::playBossBackGroundMusic() {
    AudioUtil::startPlayBGM(StageInfo::getInstance()->bossMusic);
}

void PlaneLayer::stopBackGroundMusic() {
    AudioUtil::stopPlayBMG();
}

// ---- Boss warning, pools, bosses ----

void PlaneLayer::addBossWarning() {
    // The warning is built once at the start, fully transparent and with empty labels; the tags
    // let the two texts be found later.
    const engine::Size visible = visibleSize();
    bossWarning = engine::Armature::create("warning_boss");
    bossWarning->setPosition(visible.width * 0.5f, visible.height - kWarningDrop);
    bossWarning->setScale(kWarningScale);
    bossWarning->setOpacity(0);
    const float middle = bossWarning->getContentSize().height / 2;
    const std::pair<int, float> labels[] = {{kWarningLevelTag, kWarningLevelX},
                                            {kWarningNameTag, kWarningNameX}};
    for (const auto& [tag, x] : labels) {
        engine::Label* label =
            engine::Label::createWithSystemFont("", "Verdana-Bold", kWarningFontSize);
        label->setColor(engine::Color3B::WHITE);
        label->setPosition(x, middle);
        bossWarning->addChild(label, kWarningLabelZ, tag);
    }
    addChild(bossWarning, kWarningZ);
}

void PlaneLayer::initBullet() {
    Global* pools = Global::getInstance();
    // Calls make count times and hands each bullet that was created to keep, skipping nulls.
    const auto fill = [](int count, auto make, auto keep) {
        for (int made = 0; made < count; ++made) {
            if (Bullet* bullet = make()) {
                keep(bullet);
            }
        }
    };
    fill(
        kPlayerSpriteBullets, [] { return Bullet::createWithSpriteFrameName("d4.png"); },
        [pools](Bullet* bullet) { pools->addAvailableBullet0(bullet); });
    fill(
        kPlayerArmatureBullets, [] { return Bullet::createWithArmatureName("pb_class_a"); },
        [pools](Bullet* bullet) { pools->addAvailableBullet(bullet); });
    fill(
        kEnemySpriteBullets, [] { return Bullet::createWithSpriteFrameName("d4.png"); },
        [pools](Bullet* bullet) { pools->addAvailableBullet3(bullet); });
    fill(
        kEnemyArmatureBullets, [] { return Bullet::createWithArmatureName("pb_class_b"); },
        [pools](Bullet* bullet) { pools->addAvailableBullet2(bullet); });
    fill(
        kLifeMissiles, [] { return Bullet::createWithSpriteFrameName("d4.png"); },
        [pools](Bullet* bullet) { pools->freeLifeMissiles.pushBack(bullet); });
    initFreeProp();
    initBaoZaFreeA();
}

void PlaneLayer::initBoss() {
    const StageModel& lastGroup = *stageData->back();
    // A last group with a kind above 0 may still make no boss.
    if (!lastGroup.makesBoss()) {
        return;
    }
    for (const auto& entry : *lastGroup.entries) {
        GPlane* record = MyUtil::getPlaneById(entry->pid);
        // An entry without a plane record, or whose boss cannot be made, is skipped. The next boss
        // that works then counts as the first.
        BossPlane* boss =
            record == nullptr
                ? nullptr
                : BossPlane::createBossWithType(bossOutType, record, this, lastGroup.bossWeaponSet);
        if (boss == nullptr) {
            continue;
        }
        // Every boss after the first hands its damage to the first.
        boss->ownsDamage = bosses.empty();
        // Added only after ownsDamage is set; the other way round the list would never be empty
        // and no boss would own its damage.
        bosses.pushBack(boss);
    }
}

// ---- Tree pause and the back key ----

void PlaneLayer::pause(engine::Node* node) {
    // Node::pause() affects a single node, so the whole tree has to be walked; resume() below
    // mirrors this.
    if (node != nullptr) {
        battle_nodes::depthFirst(node, [](engine::Node* each) { each->pause(); });
    }
}

void PlaneLayer::resume(engine::Node* node) {
    if (node != nullptr) {
        battle_nodes::depthFirst(node, [](engine::Node* each) { each->resume(); });
    }
}

void PlaneLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK &&
        keyCode != engine::EventKeyboard::KeyCode::KEY_BACKSPACE) {
        return;
    }
    // pauseOpen is checked here in addition to the button's conditions, so repeated presses do not
    // stack dialogs.
    if (pauseOpen || battleFrozen || gameIsOver || stageCleared) {
        return;
    }
    openPauseDialog();
}

int PlaneLayer::getShowId(bool any) {
    return MyUtil::getShowId(any);
}

PlaneLayer::~PlaneLayer() {
    // The script serves one battle only; until it is loaded again, init() refuses to start.
    stageData.reset();
    engine::AnimationCache::getInstance()->removeAnimation("del");
    Global* pools = Global::getInstance();
    // A shot that follows its enemy holds it while the enemy lists the shot: both go now.
    for (const PoolList<EnemyPlane>* enemies : {&pools->enemyPlanes, &pools->removedEnemies}) {
        // Both lists are walked, since enemies already taken out of play can still hold shots.
        for (EnemyPlane* enemy : *enemies) {
            enemy->bullets.clear();
            enemy->lifeMissiles.clear();
        }
    }
    pools->clearBullets();
    pools->removedEnemies.clear();
    freeShowNodes.clear();
}
