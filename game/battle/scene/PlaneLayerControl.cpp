/*
 * Moves the player's fighter by touch, keeps its wingmen, shield and eruption running, and puts
 * fighters into battle or replaces them. Touches reach steer, which moves the body or, in the
 * blade fighter's super skill, slashes enemies under the finger. The per-update methods take dt
 * and branch on the shared planeState: one places the wingmen from the body and its recent
 * positions, the other times the shield and eruption. Deployment fills the fighter's figures and
 * the trail those updates read, so it has to come first. From stage 1000 on, planeStates decides
 * which fighters can still be chosen, and the battle pauses for the choice.
 */
#include "game/battle/scene/PlaneLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/DeputyWeapons.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Flight.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/runtime/NumberShowNode.h"
#include "game/battle/runtime/PropSprite.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/battle/scene/ChoosePlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/data/RandomPick.h"

namespace {

constexpr float kEdgeMargin = 25;

constexpr int kSlashFid = 102;
constexpr int kOrbitFid = 103;
constexpr int kSuperSkillState = 4;
constexpr int kCapturedState = 5;
constexpr int kEruptingState = 3;
// Reaching this rating starts an eruption. The rating given back afterwards starts at 4, because
// handing back 5 would start the next eruption on the following update.
constexpr int kFullFire = 5;
constexpr int kRestoreRating = 4;

constexpr float kSlashRespite = 0.2f;
constexpr int kSlashZ = 50;
constexpr int kDamageNumberZ = 21;
constexpr int kSlashShake = 3;

constexpr float kFormationLift = 50;
constexpr float kRegroupSeconds = 0.5f;
constexpr int kRegroupMoveTag = 0x5247;
// One full turn a second.
constexpr float kOrbitDegreesPerSecond = 6 * 60;
constexpr float kOrbitRadiusX = 90;
constexpr float kOrbitRadiusY = 40;
// Once the trail is full, advanceTrail returns the position from this many updates ago, which is
// how far the wingmen lag behind the body.
constexpr int kTrailFrames = 3;

// This limit and the next are compared with shieldElapsed, which stands still while the plane is
// not launching bullets. They are therefore seconds of firing time, not of wall time.
constexpr float kShieldBlinkAfter = 7;
constexpr float kShieldDownAfter = 10;
constexpr float kShieldBlinkSeconds = 2;
constexpr int kShieldBlinks = 4;
constexpr float kShieldHideDelay = 1;

constexpr float kDeployY = 150;
constexpr int kFighterZ = 10;
constexpr int kAnchorZ = PlaneLayer::kWingmanAnchorZ;
constexpr int kAnchorTag = 520;
constexpr int kReplacementPickupZ = 15;

constexpr int kFirstChoiceStage = 1000;
constexpr int kFirstFighter = 100;
constexpr int kChooserZ = 1000000;
// The values of planeStates, whose index i stands for fighter 100 + i. Only an owned entry counts
// as left to choose; a chosen one has already been sent out.
constexpr int kPlaneChosen = 1;
constexpr int kPlaneOwned = 0;
constexpr int kPlaneNotOwned = 2;

float visibleWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

float clampInside(float value, float extent) {
    // With an extent of 640 the result lies between 25 and 615, so a body at 600 dragged by 30
    // stops at 615.
    if (value < kEdgeMargin) {
        return kEdgeMargin;
    }
    if (value > extent - kEdgeMargin) {
        return extent - kEdgeMargin;
    }
    return value;
}

engine::Armature* armatureOf(Equipment* piece) {
    // Null for a missing piece, for a piece without a visual and for a visual that is not an
    // armature, so callers need a single test.
    return piece == nullptr ? nullptr : dynamic_cast<engine::Armature*>(piece->getShowSprite());
}

std::string fighterExport(const char* kind, int fid) {
    // The last digit of the id picks the export: fighter 102 gives animation/fighter/fighter1_3.
    // Deploying and retiring both build their paths here, so what was loaded under a name is
    // removed under the same one.
    return std::string("animation/fighter/") + kind + "1_" + std::to_string(fid % 10 + 1);
}

}  // namespace

// ---- Steering ----

void PlaneLayer::addPlaneMoveListener() {
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        // Answering false leaves the touch unclaimed, so a finger put down while the battle is
        // frozen does not steer later in the same touch.
        return myPlane != nullptr && myPlane->alive && !battleFrozen;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { steer(touch); };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { liftFinger(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

void PlaneLayer::steer(engine::Touch* touch) {
    // Tested again on each move, since the plane can die or the battle freeze while the finger is
    // still down.
    if (myPlane == nullptr || !myPlane->alive || battleFrozen || myPlane->host == nullptr) {
        return;
    }
    if (myPlane->planeState == kSuperSkillState && myPlane->host->getFid() == kSlashFid) {
        qieGe102(touch);
        return;
    }
    if (myPlane->planeState == kCapturedState) {
        return;
    }
    engine::Node* body = myPlane->host->getShowSprite();
    if (body == nullptr) {
        return;
    }
    // The body moves by the finger's travel, not to the finger, so the plane does not jump when
    // touched away from its body.
    const engine::Vec2 moved = body->getPosition() + steeringDelta(touch->getDelta());
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    body->setPosition(clampInside(moved.x, visible.width), clampInside(moved.y, visible.height));
}

engine::Vec2 PlaneLayer::steeringDelta(engine::Vec2 delta) {
    // Reads myPlane without a test; steer has already made sure it is there.
    switch (myPlane->getPlaneDirection()) {
        case DIRECTION_REVERSED:
            return delta * -1.0f;
        case DIRECTION_HALF:
            return delta * 0.5f;
        case DIRECTION_FROZEN:
            return engine::Vec2(0, 0);
        default:
            return delta;
    }
}

void PlaneLayer::liftFinger() {
    // An eruption and a super skill outlast the touch. Resetting planeState here would cut an
    // eruption short without playEruptionTurn or the return of the fire rating.
    if (myPlane == nullptr || myPlane->planeState == kEruptingState ||
        myPlane->planeState == kSuperSkillState) {
        return;
    }
    if (engine::Armature* body = armatureOf(myPlane->host)) {
        body->getAnimation()->playWithIndex(0);
    }
    myPlane->planeState = 0;
}

// ---- Slash of the blade fighter ----

void PlaneLayer::qieGe102(engine::Touch* touch) {
    const engine::Vec2 at = touch->getLocation();
    if (touchStreak != nullptr) {
        touchStreak->setPosition(at);
    }
    Global* pools = Global::getInstance();
    forEachStillListed(pools->enemyPlanes, [this, touch, at, pools](EnemyPlane* enemy) {
        // A copy: a slash that kills the enemy changes its rects.
        const std::vector<engine::Rect> rects = enemy->getRect();
        // One touch event can lie in several rectangles of the same enemy. slashEnemy clears
        // cuttable at the start, so the flag keeps the next rectangle from slashing again.
        for (const engine::Rect& rect : rects) {
            if (!rect.containsPoint(at) || !enemy->chained || !enemy->cuttable ||
                !pools->isEnemyLive(enemy)) {
                continue;
            }
            slashEnemy(enemy, at, touch->getDelta());
        }
    });
}

void PlaneLayer::slashEnemy(EnemyPlane* enemy, engine::Vec2 at, engine::Vec2 delta) {
    AudioUtil::playEffect("skill_eff1", false, 1, 0, 1);
    zhengdong(kSlashShake);
    enemy->cuttable = false;
    // The enemy may be slashed again once the spark has gone, if it is still flying.
    engine::Node* spark = engine::ParticleSystemQuad::create("animation/particle/fp13_tx1.plist");
    if (spark == nullptr) {
        // The spark also carries the timer that makes the enemy cuttable again, so an empty node
        // stands in when the particle file cannot be loaded.
        spark = engine::Node::create();
    }
    spark->setPosition(at);
    addChild(spark, kSlashZ);
    // The reference keeps the object valid until the callback runs, even if the enemy leaves the
    // battle within the 0.2 s. Being held does not mean still flying, hence the separate test
    // there.
    const engine::RefPtr<EnemyPlane> held(enemy);
    spark->runAction(engine::Sequence::create(
        engine::DelayTime::create(kSlashRespite), engine::CallFunc::create([held] {
            if (Global::getInstance()->isEnemyLive(held.get())) {
                held->cuttable = true;
            }
        }),
        engine::RemoveSelf::create(), nullptr));

    // The product is truncated before the comparison: 0.79 gives 7 and a plain hit, 0.8 gives 8
    // and a critical one.
    const bool critical = static_cast<int>(unitRandom() * 10) > 7;
    engine::Sprite* blade = FrameSprite::orEmpty(critical ? "js1_2.png" : "js1_1.png");
    blade->setPosition(at);
    // Node rotation runs clockwise while atan2 runs counter-clockwise, hence the minus sign. A
    // straight upward stroke gives -90 + 90 = 0, a stroke to the right gives 90.
    blade->setRotation(std::atan2(delta.y, delta.x) * -flight::kDegreesPerRadian + 90);
    blade->setOpacity(0);
    blade->setScale(0.4f + 0.5f * static_cast<float>(unitRandom()));
    addChild(blade, kSlashZ);
    blade->runAction(engine::Sequence::create(engine::FadeIn::create(0.1f),
                                              engine::FadeOut::create(0.2f),
                                              engine::RemoveSelf::create(), nullptr));

    const float damage = myPlane->getAtk() * (critical ? 2.0f : 1.0f);
    // Taken before the damage, because a killing hit may move or remove the enemy and the number
    // belongs where it was struck.
    const engine::Vec2 enemyAt = enemy->getPosition();
    enemy->subLive(damage);
    // Half the hit points or fewer bring on the second form: with 200 at full, that is 100 and
    // below. A formAnimation of "-1" means the enemy has none.
    if (enemy->hp <= enemy->maxHp * 0.5f && !enemy->formChanged && enemy->formAnimation != "-1") {
        enemyHappenChange(enemy);
    }
    showDamageNumber(static_cast<int>(damage), critical, enemyAt);
}

void PlaneLayer::showDamageNumber(int damage, bool critical, engine::Vec2 at) {
    // Holds the node between leaving the free list and joining the layer. Without it, eraseObject
    // could drop the last reference to a node still to be shown.
    engine::RefPtr<NumberShowNode> number;
    if (freeShowNodes.empty()) {
        number = NumberShowNode::createWithNumAndBaoJi(damage, critical);
    } else {
        number = freeShowNodes.at(RandomPick::pick(freeShowNodes.size()));
        number->refreshByNumAndBaoJi(damage, critical);
        freeShowNodes.eraseObject(number.get());
    }
    if (number == nullptr) {
        return;
    }
    number->setPosition(at);
    addChild(number.get(), kDamageNumberZ);
    Tools::goDaoPaoWuXian(number.get());
}

// ---- Wingmen ----

void PlaneLayer::updateWingPlanePosition(float dt) {
    if (myPlane == nullptr || myPlane->host == nullptr ||
        myPlane->host->getShowSprite() == nullptr) {
        return;
    }
    const engine::Vec2 body = myPlane->host->getShowSprite()->getPosition();
    // The trail advances during an eruption as well, so the wingmen pick up a recent position when
    // it ends and not one from before it began.
    const engine::Vec2 oldest = advanceTrail(body);
    if (myPlane->planeState != kEruptingState) {
        // Set back on each update outside an eruption, so that an orbit starts with the wingmen on
        // opposite sides, left at 180 degrees and right at 0.
        myPlane->leftOrbitAngle = 180;
        myPlane->rightOrbitAngle = 0;
        // A super skill puts the wingmen it lets follow behind the body; they stay there.
        for (Wingman* wingman : {myPlane->leftWingman, myPlane->rightWingman}) {
            if (wingman != nullptr && myPlane->planeState != kSuperSkillState) {
                wingman->setLocalZOrder(0);
            }
        }
        setWingPlanePositionByPlaneM(oldest);
    } else {
        placeEruptingWingmen(body, dt);
    }
    if (wingmanAnchor != nullptr) {
        wingmanAnchor->setPosition(body);
    }
}

engine::Vec2 PlaneLayer::advanceTrail(engine::Vec2 body) {
    const size_t kept = static_cast<size_t>(kTrailFrames);
    // With A, B, C stored and D coming in, the trail becomes B, C, D and A is returned. The front
    // has to be copied before the shift overwrites it.
    if (planeTrail.size() == kept) {
        // Shifted in place: a queue that pushes and pops every frame would allocate its blocks.
        const engine::Vec2 oldest = planeTrail.front();
        std::move(planeTrail.begin() + 1, planeTrail.end(), planeTrail.begin());
        planeTrail.back() = body;
        return oldest;
    }
    // Only a trail that is not exactly full gets here. While it is still filling up, the oldest
    // position known so far is returned.
    planeTrail.push_back(body);
    const engine::Vec2 oldest = planeTrail.front();
    while (planeTrail.size() > kept) {
        planeTrail.pop_front();
    }
    return oldest;
}

void PlaneLayer::placeEruptingWingmen(engine::Vec2 body, float dt) {
    const int fid = myPlane->host->getFid();
    if (fid == kOrbitFid) {
        orbitWingmen(body, dt);
        return;
    }
    if (fid == kSlashFid) {
        setWingPlanePositionByPlaneM(body);
        return;
    }
    // After the regroup glide the wingmen are set straight into the raised formation on each
    // update. While the flag is up, regroupWingmen moves them instead, as setting positions here
    // would fight its moves.
    if (!myPlane->wingmenRegroup) {
        setWingPlanePositionByPlaneM(body + engine::Vec2(0, kFormationLift));
        return;
    }
    regroupWingmen(body);
}

void PlaneLayer::regroupWingmen(engine::Vec2 body) {
    engine::Armature* left = armatureOf(myPlane->leftWingman);
    engine::Armature* right = armatureOf(myPlane->rightWingman);
    // The glide needs both armatures. Dropping the flag lets the next update place whichever
    // wingman exists directly.
    if (left == nullptr || right == nullptr) {
        myPlane->wingmenRegroup = false;
        return;
    }
    // One glide at a time: the moves run on the armatures, so their own tag says one is running.
    if (left->getActionByTag(kRegroupMoveTag) != nullptr) {
        return;
    }
    const std::size_t nodeActions = myPlane->leftWingman->getNumberOfRunningActions();
    if (nodeActions != 0 && nodeActions != 5) {
        return;
    }
    const engine::Vec2 offset = myPlane->rightWingman->getOffset();
    // The same spacing and lift that setWingPlanePositionByPlaneM uses in an eruption, so the
    // wingmen arrive where the next update puts them if the body has stayed still. An offset.x of
    // 60 gives 35 to either side. The target is fixed when the glide starts.
    const float d = 0.5f * offset.x + 5;
    const float y = body.y + kFormationLift + offset.y;
    // Both moves last equally long, so the callback on the left one alone can end the regroup for
    // the pair.
    engine::Action* leftMove = engine::Sequence::create(
        engine::MoveTo::create(kRegroupSeconds, engine::Vec2(body.x - d, y)),
        engine::CallFunc::create([this] {
            if (myPlane != nullptr) {
                myPlane->wingmenRegroup = false;
            }
        }),
        nullptr);
    leftMove->setTag(kRegroupMoveTag);
    left->runAction(leftMove);
    engine::Action* rightMove =
        engine::MoveTo::create(kRegroupSeconds, engine::Vec2(body.x + d, y));
    rightMove->setTag(kRegroupMoveTag);
    right->runAction(rightMove);
}

void PlaneLayer::orbitWingmen(engine::Vec2 body, float dt) {
    int* angles[2] = {&myPlane->leftOrbitAngle, &myPlane->rightOrbitAngle};
    Wingman* wingmen[2] = {myPlane->leftWingman, myPlane->rightWingman};
    for (int side = 0; side < 2; ++side) {
        int& angle = *angles[side];
        // The angle is kept in whole degrees: from 180, a dt of 0.02 adds 7.2 and stores 187. It
        // advances even for a missing wingman, ahead of the test below.
        angle = static_cast<int>(static_cast<float>(angle) + dt * kOrbitDegreesPerSecond);
        const float radians = static_cast<float>(angle) * flight::kPi / 180;
        engine::Node* visual = wingmen[side] == nullptr ? nullptr : wingmen[side]->getShowSprite();
        if (visual == nullptr) {
            continue;
        }
        visual->setPosition(body + engine::Vec2(kOrbitRadiusX * std::cos(radians),
                                                kOrbitRadiusY * std::sin(radians)));
        // On the lower half of the ellipse a wingman is drawn in front, on the upper half behind,
        // which makes the flat path look like a circle around the plane.
        wingmen[side]->setLocalZOrder(std::sin(radians) < 0 ? 5 : -5);
    }
}

void PlaneLayer::setWingPlanePositionByPlaneM(engine::Vec2 p) {
    // Both sides take their distance from the right wingman's offset, the left one mirrored, so
    // without a right wingman neither is placed.
    if (myPlane == nullptr || myPlane->rightWingman == nullptr) {
        return;
    }
    const engine::Vec2 offset = myPlane->rightWingman->getOffset();
    const bool formation = myPlane->planeState == kEruptingState && myPlane->host != nullptr &&
                           myPlane->host->getFid() != kSlashFid;
    // An eruption draws the wingmen closer, except for the blade fighter: an offset.x of 60
    // becomes 35.
    const float d = formation ? 0.5f * offset.x + 5 : offset.x;
    if (engine::Node* left =
            myPlane->leftWingman == nullptr ? nullptr : myPlane->leftWingman->getShowSprite()) {
        left->setPosition(p.x - d, p.y + offset.y);
    }
    if (engine::Node* right = myPlane->rightWingman->getShowSprite()) {
        right->setPosition(p.x + d, p.y + offset.y);
    }
}

// ---- Shield and eruption ----

void PlaneLayer::updateMyPlaneState(float dt) {
    if (myPlane == nullptr || !myPlane->alive) {
        return;
    }
    // Runs before the state tests, so the shield keeps its time during a super skill, a capture or
    // an eruption too.
    if (myPlane->shieldActive) {
        runShield(dt);
    }
    const int state = myPlane->planeState;
    if (state == kSuperSkillState || state == kCapturedState) {
        return;
    }
    if (state == kEruptingState) {
        // As with the shield, time counts only while the plane is launching bullets.
        if (myPlane->getLauchBullet()) {
            eruptElapsed += dt;
        }
        if (eruptElapsed > eruptDuration) {
            myPlane->planeState = 0;
            // eruptRestoreRating may have dropped below 4 by now, since a survived hit during an
            // eruption is taken from it and not from the fire rating.
            myPlane->setFireRating(myPlane->eruptRestoreRating);
            playEruptionTurn(false);
        }
        return;
    }
    if (myPlane->getFireRating() == kFullFire) {
        myPlane->planeState = kEruptingState;
        myPlane->eruptRestoreRating = kRestoreRating;
        playEruptionTurn(true);
        // The last eruption left this above eruptDuration; without the reset the new one would end
        // on the next update.
        eruptElapsed = 0;
    }
}

void PlaneLayer::playEruptionTurn(bool intoEruption) {
    if (myPlane->host != nullptr) {
        intoEruption ? myPlane->host->OrdinaryToErupting() : myPlane->host->EruptingToOrdinary();
    }
    for (Wingman* wingman : {myPlane->leftWingman, myPlane->rightWingman}) {
        if (wingman != nullptr) {
            intoEruption ? wingman->OrdinaryToErupting() : wingman->EruptingToOrdinary();
        }
    }
}

void PlaneLayer::runShield(float dt) {
    if (myPlane->getLauchBullet()) {
        shieldElapsed += dt;
    }
    engine::Armature* shield = myPlane->shieldArmature;
    // shieldBlinking lets this branch run once per shield. Later updates fall through to the test
    // for the end.
    if (shieldElapsed > kShieldBlinkAfter && !myPlane->shieldBlinking) {
        myPlane->shieldBlinking = true;
        if (shield != nullptr) {
            shield->runAction(engine::Blink::create(kShieldBlinkSeconds, kShieldBlinks));
        }
        return;
    }
    // The blink starts just past 7 and lasts 2 seconds, so under steady fire it is over near 9, a
    // second before the shield falls.
    if (shieldElapsed <= kShieldDownAfter) {
        return;
    }
    myPlane->shieldActive = false;
    clearEnemyFireToJewels();
    AudioUtil::playEffect("porp_3_1", false, 1, 0, 1);
    if (shield == nullptr) {
        return;
    }
    shield->stopAllActions();
    shield->getAnimation()->play("skill101_2");
    // Enemy fire is cleared a second time once the shield is hidden, catching shots fired during
    // its closing animation.
    shield->runAction(engine::Sequence::create(
        engine::DelayTime::create(kShieldHideDelay), engine::Hide::create(),
        engine::CallFunc::create([this] { clearEnemyFireToJewels(); }), nullptr));
}

void PlaneLayer::clearEnemyFireToJewels() {
    changeBulletToGold();
    clearAllBullet();
}

// ---- Deploying a fighter ----

void PlaneLayer::addMyPlane() {
    if (stageId < kFirstChoiceStage) {
        addMyPlaneById(
            fighterOfPage(engine::SettingsStore::getInstance()->getIntegerForKey("page", 1)));
        return;
    }
    planeStates.clear();
    for (int fid = kFirstFighter; fid < kFirstFighter + 4; ++fid) {
        planeStates.push_back(MyUtil::isExitFighterById(fid) ? kPlaneOwned : kPlaneNotOwned);
    }
    choosePlane();
}

int PlaneLayer::fighterOfPage(int page) {
    static const std::map<int, int> fighterByPage = {{2, 102}, {3, 103}, {4, 101}};
    // The pages do not follow the fighter ids: page 4 is 101. Page 1, any unlisted page and a
    // fighter the player does not own all give 100.
    const auto chosen = fighterByPage.find(page);
    if (chosen == fighterByPage.end()) {
        return kFirstFighter;
    }
    const std::map<int, OwnedFighter*>* owned = MyUtil::getEquipmentsList(false);
    return owned->count(chosen->second) != 0 ? chosen->second : kFirstFighter;
}

void PlaneLayer::addMyPlaneById(int fid) {
    // planesDeployed counts successful deployments only, so a failed first attempt leaves the next
    // one to start the game.
    const bool replacement = planesDeployed > 0;
    if (replacement) {
        // Has to precede deployFighter, which overwrites myPlane. Retiring afterwards would remove
        // the new plane, and would unload its exports.
        retireFighter();
    }
    if (!deployFighter(fid)) {
        return;
    }
    MyPlane* plane = myPlane;
    if (!replacement) {
        addWingmanAnchor();
        startGame();
    } else {
        plane->setLauchBullet(true);
        updateMyPlaneLiveProgress();
        plane->shieldActive = true;
        // deployFighter has just filled the trail with the new body's position, so back() is valid
        // and the pickups appear on the plane.
        const engine::Vec2 body = planeTrail.back();
        for (PropType kind : {PROP_FULL_FIRE, PROP_SHIELD}) {
            PropSprite* pickup = PropSprite::createPropWithData(
                body, kind, Global::getInstance()->getPropSpriteFormFree(), false, 0);
            if (pickup != nullptr) {
                addChild(pickup, kReplacementPickupZ);
            }
        }
    }
    ++planesDeployed;
}

bool PlaneLayer::deployFighter(int fid) {
    playerAtkFactor = 1.0f;
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo(fighterExport("fighter", fid) + ".ExportJson");
    armatures->addArmatureFileInfo(fighterExport("wingman", fid) + ".ExportJson");
    const engine::Vec2 start(visibleWidth() * 0.5f, kDeployY);
    // The four pieces have ids 100 apart: fighter 102 comes with 202, 302 and 402.
    MyPlane* plane = MyPlane::createEquipmentWithFids({fid, fid + 100, fid + 200, fid + 300}, start,
                                                      true, static_cast<int>(playerAtkFactor));
    if (plane == nullptr) {
        return false;
    }
    myPlane = plane;
    playerAtk = plane->getAtk();
    scoreMultiplier = plane->getScore_k();
    plane->setLauchBullet(false);
    addChild(plane, kFighterZ);
    plane->OpenAtk();

    const engine::Vec2 body = plane->host != nullptr && plane->host->getShowSprite() != nullptr
                                  ? plane->host->getShowSprite()->getPosition()
                                  : start;
    // Fills the whole trail, so that the wingmen start at the new body and do not trail in from
    // where the last fighter was.
    planeTrail.assign(kTrailFrames, body);

    if (const FighterModel* host = MyUtil::getWPById(fid)) {
        hostRecord = *host;
        // Three quarters of the record's figures. The sideways one loses its sign, as left and
        // right are mirrored later: -40 gives 30. The vertical one keeps its sign.
        wingmanOffset = engine::Vec2(static_cast<float>(std::abs(host->lgx)) * 0.75f,
                                     static_cast<float>(host->lgy) * 0.75f);
    }
    if (const FighterModel* wingman = MyUtil::getWPById(fid + 100)) {
        wingmanRecord = *wingman;
    }
    // Depends on playerAtk, so it has to follow the new plane's attack being read.
    enemyAtkK = enemyAttackFor(stagePower, playerAtk);
    return true;
}

void PlaneLayer::refreshFighterFigures() {
    // The pieces are brought up to date first, because the attack and score factor read from the
    // plane below should reflect them. The enemy coefficient comes last, after playerAtk. Expects
    // myPlane to be set.
    if (myPlane->host != nullptr) {
        myPlane->host->updateAtk();
    }
    for (Wingman* wingman : {myPlane->leftWingman, myPlane->rightWingman}) {
        if (wingman != nullptr) {
            wingman->updateAtk();
        }
    }
    if (myPlane->deputy != nullptr) {
        myPlane->deputy->updateAtk();
    }
    if (myPlane->armor != nullptr) {
        myPlane->armor->updateHp();
    }
    playerAtkFactor = 1.0f;
    playerAtk = myPlane->getAtk();
    scoreMultiplier = myPlane->getScore_k();
    calculateEnemyATK_K();
}

void PlaneLayer::addWingmanAnchor() {
    // Made once, with the first fighter. It is a child of the layer and not of the plane, so it
    // stays when a fighter is replaced.
    wingmanAnchor = engine::Sprite::create();
    addChild(wingmanAnchor, kAnchorZ, kAnchorTag);
}

void PlaneLayer::retireFighter() {
    Global::getInstance()->clearMyAllBullet();
    clearAllBullet();
    clearMyAllBullet();
    if (myPlane == nullptr) {
        return;
    }
    // Read before the plane is removed, since that may free it. The stored record serves when the
    // plane has no host.
    const int oldFid = myPlane->host != nullptr ? myPlane->host->getFid() : hostRecord.fid;
    myPlane->removeFromParent();
    myPlane = nullptr;
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const char* kind : {"fighter", "wingman"}) {
        const std::string file = fighterExport(kind, oldFid);
        armatures->removeArmatureFileInfo(file + ".ExportJson");
        // The texture's name is the export's path with 0.png added, so fighter 102 ends in
        // fighter1_30.png.
        textures->removeTextureForKey(file + "0.png");
    }
}

// ---- Plane choice ----

void PlaneLayer::choosePlane() {
    bool anyLeft = false;
    for (int state : planeStates) {
        anyLeft = anyLeft || state == kPlaneOwned;
    }
    // States of 1, 2, 0, 2 still leave fighter 102. Once no entry is 0, the battle goes to its
    // result.
    if (!anyLeft) {
        gameOverResultDialog();
        return;
    }
    // choosePlaneIndex resumes the battle once a fighter has been picked.
    pause(this);
    if (ChoosePlaneLayer* chooser = ChoosePlaneLayer::createWithParam(planeStates, this)) {
        addChild(chooser, kChooserZ, kChooserTag);
    }
}

void PlaneLayer::choosePlaneIndex(int index) {
    if (index < 0 || static_cast<size_t>(index) >= planeStates.size()) {
        return;
    }
    addMyPlaneById(kFirstFighter + index);
    planeStates[static_cast<size_t>(index)] = kPlaneChosen;
    resume(this);
}

void PlaneLayer::refreshPlanesState(int packId) {
    // From pack id to index in planeStates: pack 7 unlocks index 2, fighter 102, while packs 14
    // and 30 both unlock fighter 103.
    static const std::map<int, size_t> slotByPack = {{7, 2}, {8, 1}, {14, 3}, {30, 3}};
    const auto slot = slotByPack.find(packId);
    if (slot == slotByPack.end()) {
        return;
    }
    // Below stage 1000 addMyPlane does not fill planeStates, so the slot may not exist.
    if (slot->second < planeStates.size()) {
        planeStates[slot->second] = kPlaneOwned;
    }
    // The chooser may not be open when a pack arrives; the new state is then shown the next time
    // it is created.
    if (auto* chooser = dynamic_cast<ChoosePlaneLayer*>(getChildByTag(kChooserTag))) {
        chooser->refreshPlaneIcon(planeStates);
    }
}
