/*
 * Runs the timed effects of the player's super skills on the battle layer: a full-screen bomb, a
 * shield, a pair of aiming turrets, a formation of firing escorts and the marking and hitting of
 * enemies one at a time, with a backdrop to show behind a skill. Opening a skill adds nodes to the
 * layer, then action sequences, scheduled ticks or a movement callback carry it on until its slot
 * is released. The ticks find turrets by tag and escorts by name, and share the targets, budget
 * and turretSkillId kept in the layer. turretSkillId must be set before the turrets open, because
 * movement names, fire rate and bullet ids are computed from it. Turret and escort shots come from
 * the player's host plane through getSkillBulletById.
 */
#include "game/battle/scene/PlaneLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/base/Color4B.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "game/app/AudioUtil.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

#include "game/battle/runtime/Flight.h"
#include "game/battle/scene/PlaneLayerNodes.h"

namespace {

constexpr int kJueShaShadeZ = -50;
constexpr int kJueShaZ = -20;
constexpr int kHornetMarkZ = 1000;
// The planeState value that keeps the marking ticks alive: they unschedule themselves on any other
// value. It also lets turrets and escorts fire while lauchBullet is off.
constexpr int kSkillRunning = 4;

constexpr int kBombFlashZ = 999;
constexpr int kBombShake = 5;
constexpr float kSecondSweepSeconds = 0.4f;
constexpr float kShieldSeconds = 5;

// The turret ticks look their nodes up by these tags instead of keeping pointers, so a node that
// is gone reads as null and is skipped. The four values must stay distinct from the tags of the
// layer's other children.
constexpr int kLeftTurretTag = 757;
constexpr int kRightTurretTag = 758;
constexpr int kLeftBaseTag = 759;
constexpr int kRightBaseTag = 760;
constexpr int kTurretZ = 1;
constexpr int kBaseZ = 0;
// Seconds between aiming ticks. At one degree a tick a turret turns about 20 degrees a second. The
// fire interval in openSkill103 is built on the same value.
constexpr float kAimInterval = 0.05f;
constexpr int kHeavyTurret = 102;
constexpr int kRapidTurret = 103;

constexpr int kEscorts = 5;
constexpr int kEscortZ = 7;
constexpr float kVolleyInterval = 0.15f;
// openSkillFire recognises the escorts by this name among all the layer's children, so no other
// child may carry it.
const char* const kEscortName = "escort104";
constexpr int kEscortBullet = 902;

constexpr int kShotZ = -10;
constexpr float kShotSpeed = 1000;
constexpr int kHeavyBullet = 900;
constexpr int kBulletTagBase = 594;

// The skill export's armature playing the movement; a blank node when the export is missing, so
// that every timed step of a skill still runs.
engine::Node* skillNode(const std::string& movement) {
    engine::Armature* armature = engine::Armature::create("skill_a");
    if (armature == nullptr) {
        return engine::Node::create();
    }
    armature->getAnimation()->play(movement);
    return armature;
}

void playOn(engine::Node* node, const std::string& movement) {
    if (auto* armature = dynamic_cast<engine::Armature*>(node)) {
        armature->getAnimation()->play(movement);
    }
}

// True also proves that the node is an Armature, which the static_cast in openSkill100 depends on.
bool hasMovement(engine::Node* node, const std::string& movement) {
    auto* armature = dynamic_cast<engine::Armature*>(node);
    if (armature == nullptr) {
        return false;
    }
    const std::vector<std::string>& names = armature->getAnimation()->getMovementNames();
    return std::find(names.begin(), names.end(), movement) != names.end();
}

bool fires(const MyPlane* plane) {
    return plane->lauchBullet || plane->planeState == kSkillRunning;
}

// Builds names such as "skill102_1". The turrets play pose 1 while idle, rising or leaving, and
// pose 2 while aiming.
std::string turretMovement(int skillId, int pose) {
    return "skill" + std::to_string(skillId) + "_" + std::to_string(pose);
}

// Every hittable enemy: bosses and their parts take the bomb, the others die at once.
void bombSweep(PlaneLayer& layer) {
    forEachStillListed(Global::getInstance()->enemyPlanes, [&layer](EnemyPlane* enemy) {
        if (!enemy->getAttacked()) {
            return;
        }
        const EnemyPlaneType type = enemy->getPlaneType();
        if (type == ENEMY_BOSS || type == ENEMY_BOSS_PART) {
            // openSkill100 sweeps twice, so a boss or part that is hittable both times takes this
            // damage twice.
            enemy->subLive(enemy->getHeDanATK(layer.playerAtk));
        } else {
            enemy->planeDie();
        }
    });
}

// A uniform pick among the live enemies that can be hit; null when none can.
EnemyPlane* randomHittableEnemy() {
    // Reused: the turrets aim twenty times a second.
    static std::vector<EnemyPlane*> hittable;
    // The static vector keeps its capacity between calls but not its meaning: pointers left from
    // the last call are dropped here before anything reads them.
    hittable.clear();
    for (EnemyPlane* enemy : Global::getInstance()->enemyPlanes) {
        if (enemy->getAttacked()) {
            hittable.push_back(enemy);
        }
    }
    if (hittable.empty()) {
        return nullptr;
    }
    // The cast truncates, so with 4 candidates a roll of 0.6 gives 2.4 and picks index 2. The
    // index stays in range as long as unitRandom returns less than 1.
    const auto index =
        static_cast<std::size_t>(unitRandom() * static_cast<double>(hittable.size()));
    return hittable[index];
}

// Turns the turret a degree a tick toward its target, keeping a target while it lives.
void aimTurret(engine::Node* turret, engine::RefPtr<EnemyPlane>& target) {
    if (turret == nullptr) {
        return;
    }
    // The RefPtr keeps the enemy object valid after it has left the battle, so the pointer can
    // still be checked here. A new target is drawn only once the old one is rejected, which stops
    // the turret from swinging between enemies every tick.
    if (!Global::getInstance()->isEnemyLive(target)) {
        target = randomHittableEnemy();
    }
    if (target == nullptr) {
        return;
    }
    const engine::Vec2 toward = target->getPosition() - turret->getPosition();
    // Converts a counter-clockwise angle from the x axis into a clockwise rotation from straight
    // up. A target directly above has atan2 at 90 degrees and gives 0; one directly to the right
    // has 0 and gives 90.
    float wanted = std::atan2(toward.y, toward.x) * -flight::kDegreesPerRadian + 90;
    // The line above yields -90 to 270, and this folds it into the range up to 180. A target to
    // the lower left at -135 degrees gives 225, which becomes -135.
    if (wanted > 180) {
        wanted -= 360;
    }
    const float current = turret->getRotation();
    // Within one degree the turret snaps to the exact angle; stepping a full degree there would
    // make it jitter around the target.
    if (std::abs(wanted - current) <= 1) {
        turret->setRotation(wanted);
    } else {
        turret->setRotation(current + (wanted > current ? 1.0f : -1.0f));
    }
}

}  // namespace

// Builds the backdrop hidden. The shade lies below the armature, and both lie below children added
// at zero or above. When the armature can't be created the shade works alone.
void PlaneLayer::initJueShaBg() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    jueShaShade =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visible.width, visible.height);
    jueShaShade->setPosition(0, 0);
    jueShaShade->setVisible(false);
    addChild(jueShaShade, kJueShaShadeZ);
    jueShaArmature = engine::Armature::create("war_eff_b");
    if (jueShaArmature != nullptr) {
        jueShaArmature->setPosition(visible.width / 2, visible.height / 2);
        jueShaArmature->setVisible(false);
        addChild(jueShaArmature, kJueShaZ);
    }
}

void PlaneLayer::playJueShaBg(int n) {
    // The nodes are built on first use and kept. The test is on the shade, which init always
    // assigns, so a missing armature is not looked for again on each call.
    if (jueShaShade == nullptr) {
        initJueShaBg();
    }
    jueShaShade->setVisible(true);
    if (jueShaArmature != nullptr) {
        jueShaArmature->setVisible(true);
        // The last two digits of n choose the movement, counted from 1: 100 plays "anin_1" and 103
        // plays "anin_4".
        jueShaArmature->getAnimation()->play("anin_" + std::to_string(n % 100 + 1));
    }
}

// Hides the nodes without removing them, so the next playJueShaBg reuses them. Calling it before
// any play is harmless because both pointers are tested.
void PlaneLayer::stopJueShaBg() {
    if (jueShaShade != nullptr) {
        jueShaShade->setVisible(false);
    }
    if (jueShaArmature != nullptr) {
        jueShaArmature->setVisible(false);
    }
}

// Takes a mark from the pool, or creates one when the pool is empty. Either way it is listed in
// huangFengInUse before it is returned; null means the armature could not be created.
engine::Armature* PlaneLayer::getHuangFengAni() {
    if (!huangFengPool.empty()) {
        engine::Armature* mark = huangFengPool.front();
        // The mark joins the in-use list before it leaves the pool, so at least one list holds it
        // throughout. In the opposite order the pool could release its last reference.
        huangFengInUse.pushBack(mark);
        huangFengPool.eraseObject(mark);
        return mark;
    }
    engine::Armature* mark = engine::Armature::create("war_eff_a");
    if (mark != nullptr) {
        huangFengInUse.pushBack(mark);
    }
    return mark;
}

// Each tick marks at most one new enemy, the first in list order that is hittable, carries no mark
// and is not yet a target. Marks therefore spread over the enemies tick by tick, while
// huangFengShoot2 does the hitting.
void PlaneLayer::huangFengShoot(float) {
    if (myPlane == nullptr || myPlane->planeState != kSkillRunning) {
        unschedule(schedule_selector(PlaneLayer::huangFengShoot));
        return;
    }
    Global* pools = Global::getInstance();
    for (EnemyPlane* enemy : pools->enemyPlanes) {
        if (enemy == nullptr || !enemy->getAttacked() || enemy->getHfClickAni() != nullptr ||
            pools->huangFengTargets.contains(enemy)) {
            continue;
        }
        engine::Armature* mark = getHuangFengAni();
        // Ends the tick instead of trying the next enemy, which would need the same armature. The
        // enemy has not been listed as a target yet, so a later tick can try it again.
        if (mark == nullptr) {
            return;
        }
        pools->huangFengTargets.pushBack(enemy);
        // A reused mark may still hang on its previous enemy, and it has to be detached before it
        // can be added to another parent.
        mark->removeFromParent();
        mark->getAnimation()->play("weff_fd1_1");
        // The first movement plays through once, and its completion switches the mark to the
        // second. The name test ignores completions of any other movement.
        mark->getAnimation()->setMovementEventCallFunc([](engine::Armature* armature,
                                                          engine::MovementEventType type,
                                                          const std::string& movement) {
            if (type == engine::MovementEventType::COMPLETE && movement == "weff_fd1_1") {
                armature->getAnimation()->setMovementEventCallFunc(nullptr);
                armature->getAnimation()->play("weff_fd1_2");
            }
        });
        mark->setPosition(0, 0);
        enemy->addChild(mark, kHornetMarkZ);
        enemy->setHfClickAni(mark);
        return;
    }
}

void PlaneLayer::huangFengShoot2(float) {
    if (myPlane == nullptr || myPlane->planeState != kSkillRunning) {
        unschedule(schedule_selector(PlaneLayer::huangFengShoot2));
        return;
    }
    Global* pools = Global::getInstance();
    // The callback erases from the very list being walked, which a plain range loop could not
    // survive. Pruning first means the loop below touches only targets that are still live.
    forEachStillListed(pools->huangFengTargets, [pools](EnemyPlane* target) {
        if (!pools->isEnemyLive(target)) {
            pools->huangFengTargets.eraseObject(target);
        }
    });
    // Hits one target per tick, the earliest marked that is hittable now. Returning straight after
    // BombTouch also means the iterator is not used again if the hit changes the list.
    for (EnemyPlane* target : pools->huangFengTargets) {
        if (target->getAttacked()) {
            myPlane->BombTouch(target);
            return;
        }
    }
}

// Enemy fire is switched off for the whole bomb and comes back in finish, so every path must reach
// finish exactly once: through the movement's completion when it exists, otherwise through the
// second sweep.
void PlaneLayer::openSkill100(int slot) {
    EnemyPlane::isLauchEnemyBullet = false;
    engine::Node* flash = skillNode("skill100_1");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    flash->setPosition(visible.width / 2, visible.height / 2);
    addChild(flash, kBombFlashZ);
    // Shared ending for both paths. Bullets are cleared before enemy fire is allowed again, and
    // the flash is removed last because the running callback belongs to it.
    const auto finish = [this, slot, flash] {
        slotActive[slot] = false;
        clearAllBullet();
        EnemyPlane::isLauchEnemyBullet = true;
        flash->removeFromParent();
    };
    // Without its movement the flash would never end: the bomb then ends with its second sweep.
    const bool flashEnds = hasMovement(flash, "skill100_1");
    if (flashEnds) {
        static_cast<engine::Armature*>(flash)->getAnimation()->setMovementEventCallFunc(
            [finish](engine::Armature* armature, engine::MovementEventType type,
                     const std::string& movement) {
                if (type == engine::MovementEventType::COMPLETE && movement == "skill100_1") {
                    armature->getAnimation()->setMovementEventCallFunc(nullptr);
                    finish();
                }
            });
    }
    zhengdong(kBombShake);
    clearAllBullet();
    bombSweep(*this);
    // The second sweep, 0.4 seconds later, catches enemies that appeared or became hittable after
    // the first. It runs as an action on the flash, so the flash has to stay in the scene until
    // then.
    flash->runAction(engine::Sequence::create(engine::DelayTime::create(kSecondSweepSeconds),
                                              engine::CallFunc::create([this, flashEnds, finish] {
                                                  clearAllBullet();
                                                  bombSweep(*this);
                                                  if (!flashEnds) {
                                                      finish();
                                                  }
                                              })));
}

// The slot is released by a separate timer node after kShieldSeconds, independently of the shield
// prop. The timer removes itself once it has fired.
void PlaneLayer::openSkill101(int slot) {
    const engine::Vec2 at = battle_nodes::planeMarker(this);
    addPropSpriteByType(PROP_SHIELD, at, false, 0);
    engine::Node* timer = engine::Node::create();
    addChild(timer);
    timer->runAction(engine::Sequence::create(
        engine::DelayTime::create(kShieldSeconds),
        engine::CallFunc::create([this, slot] { slotActive[slot] = false; }),
        engine::RemoveSelf::create()));
}

// Both turret skills share one routine; they differ through turretSkillId, not through the method
// called.
void PlaneLayer::openSkill102(int slot) {
    openSkill103(slot);
}

void PlaneLayer::openSkill103(int slot) {
    turretsAiming = false;
    // The unit depends on the skill: seconds of firing for turret 102, number of volleys for the
    // other. attackTarget subtracts accordingly.
    turretBudget = static_cast<float>(skillSlots[slot].special);
    turretTargetLeft = nullptr;
    turretTargetRight = nullptr;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    for (const bool left : {true, false}) {
        engine::Node* base = skillNode("skillbg1");
        const float half = base->getContentSize().width / 2;
        const float x = left ? half : visible.width - half;
        // Bases rise from -100 to 0 in half a second. Turrets wait that long, then climb from -150
        // to 80, so everything is in place after one second.
        base->setPosition(x, -100);
        addChild(base, kBaseZ, left ? kLeftBaseTag : kRightBaseTag);
        base->runAction(engine::MoveBy::create(0.5f, engine::Vec2(0, 100)));

        engine::Node* turret = skillNode(turretMovement(turretSkillId, 1));
        turret->setPosition(x, -150);
        addChild(turret, kTurretZ, left ? kLeftTurretTag : kRightTurretTag);
        // Only the left turret carries the arrival callback, because the ticks it schedules serve
        // both turrets. The right one rises in step with it and needs none.
        engine::FiniteTimeAction* arrived = left ? engine::CallFunc::create([this] {
            schedule(schedule_selector(PlaneLayer::findTarget), kAimInterval);
            // Turret 102 gets 0.05 + 0.3 = 0.35 seconds between volleys and turret 103 gets 0.05.
            // An id above 103 would make the interval negative.
            schedule(schedule_selector(PlaneLayer::attackTarget),
                     kAimInterval - 0.3f * static_cast<float>(turretSkillId - kRapidTurret));
        })
                                                 : nullptr;
        engine::FiniteTimeAction* rise = engine::MoveBy::create(0.5f, engine::Vec2(0, 230));
        turret->runAction(
            arrived != nullptr
                ? engine::Sequence::create(engine::DelayTime::create(0.5f), rise, arrived)
                : engine::Sequence::create(engine::DelayTime::create(0.5f), rise));
    }
}

void PlaneLayer::findTarget(float) {
    const bool works = myPlane != nullptr && myPlane->alive && fires(myPlane) &&
                       !Global::getInstance()->enemyPlanes.empty();
    engine::Node* left = getChildByTag(kLeftTurretTag);
    engine::Node* right = getChildByTag(kRightTurretTag);
    // With the plane dead or not firing, or no enemies listed, the turrets hold their angle and
    // return to pose 1. turretsAiming makes each pose change happen once, so the movement is not
    // restarted on every tick.
    if (!works) {
        if (turretsAiming) {
            turretsAiming = false;
            playOn(left, turretMovement(turretSkillId, 1));
            playOn(right, turretMovement(turretSkillId, 1));
        }
        return;
    }
    aimTurret(left, turretTargetLeft);
    aimTurret(right, turretTargetRight);
    if (!turretsAiming) {
        turretsAiming = true;
        playOn(left, turretMovement(turretSkillId, 2));
        playOn(right, turretMovement(turretSkillId, 2));
    }
}

void PlaneLayer::attackTarget(float dt) {
    // Returning here leaves the budget untouched, so pauses in firing don't use up the skill.
    if (myPlane == nullptr || !myPlane->alive || !fires(myPlane) ||
        Global::getInstance()->enemyPlanes.empty()) {
        return;
    }
    AudioUtil::playEffect("skill" + std::to_string(turretSkillId), false, 1, 0, 1);
    const bool heavy = turretSkillId == kHeavyTurret;
    // Parity of the remaining budget alternates the barrel from volley to volley: 60 fires from
    // -15, 59 from 15. The heavy turret fires from the centre and ignores this.
    const float side = static_cast<int>(turretBudget) % 2 != 0 ? 15.0f : -15.0f;
    const engine::Vec2 muzzle(heavy ? 0.0f : side, 122);
    for (const int tag : {kLeftTurretTag, kRightTurretTag}) {
        engine::Node* turret = getChildByTag(tag);
        // Maps skill to bullet: 102 gives 900, the heavy bullet, and 103 gives 901.
        Bullet* bullet = turret != nullptr ? getSkillBulletById(turretSkillId + 798) : nullptr;
        if (bullet == nullptr) {
            continue;
        }
        battle_nodes::addFreshChild(myPlane, bullet, kShotZ);
        const engine::Vec2 at = turret->getPosition();
        // The muzzle offset is for an upright turret, so it is turned about the turret's position
        // by its current rotation. The shot then starts at the barrel and flies along it.
        bullet->setPosition(getRotatePosition(at + muzzle, at, turret->getRotation()));
        Tools::playAction(bullet, turret->getRotation(), kShotSpeed);
    }
    // The budget drops even when no bullet could be obtained, so the skill still ends. A heavy
    // budget of 7 seconds at 0.35 a volley lasts about twenty volleys; for turret 103, 60 means 60
    // volleys in about three seconds.
    turretBudget -= heavy ? dt : 1.0f;
    if (turretBudget > 0) {
        return;
    }
    // Both ticks stop before the turrets leave; otherwise findTarget would keep turning them
    // against the RotateTo below. Clearing the targets lets go of the enemies they hold.
    unschedule(schedule_selector(PlaneLayer::findTarget));
    unschedule(schedule_selector(PlaneLayer::attackTarget));
    turretTargetLeft = nullptr;
    turretTargetRight = nullptr;
    for (const int tag : {kLeftTurretTag, kRightTurretTag}) {
        if (engine::Node* turret = getChildByTag(tag)) {
            playOn(turret, turretMovement(turretSkillId, 1));
            turret->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::RotateTo::create(0.3f, 0),
                                      engine::MoveBy::create(0.5f, engine::Vec2(0, -210))),
                engine::RemoveSelf::create()));
        }
    }
    engine::Node* timer = engine::Node::create();
    addChild(timer);
    // The 1.3 seconds match the bases' exit, 0.8 waiting plus 0.5 sinking, so the skill closes
    // when its last nodes go.
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(1.3f),
                                              engine::CallFunc::create([this] {
                                                  // The id is needed for closing, so it is reset to 0
                                                  // only afterwards.
                                                  closeCurrentSkillById(turretSkillId);
                                                  turretSkillId = 0;
                                              }),
                                              engine::RemoveSelf::create()));
    for (const int tag : {kLeftBaseTag, kRightBaseTag}) {
        if (engine::Node* base = getChildByTag(tag)) {
            base->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.8f),
                engine::MoveBy::create(0.5f, engine::Vec2(0, -100)), engine::RemoveSelf::create()));
        }
    }
}

void PlaneLayer::openSkill104(int slot) {
    const float seconds = static_cast<float>(skillSlots[slot].special);
    for (int i = 0; i < kEscorts; ++i) {
        engine::Node* escort = skillNode("skill104_1");
        // Escorts stand 90 apart at x 60 to 420, with the middle one leading: y is -110, -80, -50,
        // -80, -110.
        escort->setPosition(60 + 90 * static_cast<float>(i),
                            -50 - 30 * static_cast<float>(std::abs(i - 2)));
        escort->setName(kEscortName);
        addChild(escort, kEscortZ);
        // Three legs: a one-second entry, a slow drift for the skill's duration, and a fast exit
        // of 1.5 seconds. The timer below repeats these durations, so a change to one must be made
        // in both.
        escort->runAction(engine::Sequence::create(
            engine::MoveBy::create(1, engine::Vec2(0, 300)),
            engine::MoveBy::create(seconds, engine::Vec2(0, 310)),
            engine::MoveBy::create(1.5f, engine::Vec2(0, 400)), engine::RemoveSelf::create()));
    }
    engine::Node* timer = engine::Node::create();
    addChild(timer);
    // Volleys run only during the drift. The slot is released when the escorts have left, so a
    // special of 6 keeps it busy for 8.5 seconds.
    timer->runAction(engine::Sequence::create(
        engine::DelayTime::create(1), engine::CallFunc::create([this] {
            schedule(schedule_selector(PlaneLayer::openSkillFire), kVolleyInterval);
        }),
        engine::DelayTime::create(seconds), engine::CallFunc::create([this] {
            unschedule(schedule_selector(PlaneLayer::openSkillFire));
        }),
        engine::DelayTime::create(1.5f),
        engine::CallFunc::create([this, slot] { slotActive[slot] = false; }),
        engine::RemoveSelf::create()));
}

// Fires one bullet from each escort, with a single sound for the volley. While the plane isn't
// firing the volley is skipped, but the skill's time runs on.
void PlaneLayer::openSkillFire(float) {
    if (myPlane == nullptr || !fires(myPlane)) {
        return;
    }
    AudioUtil::playEffect("skill104", false, 1, 0, 1);
    for (engine::Node* child : getChildren()) {
        if (child->getName() != kEscortName) {
            continue;
        }
        Bullet* bullet = getSkillBulletById(kEscortBullet);
        if (bullet == nullptr) {
            return;
        }
        battle_nodes::addFreshChild(myPlane, bullet, kShotZ);
        bullet->setPosition(child->getPosition() + engine::Vec2(0, 50));
        // Rotation 0 is straight up in the convention used by aimTurret; escorts don't aim.
        Tools::playAction(bullet, 0, kShotSpeed);
    }
}

// Takes a bullet from the host plane and sets it up for a skill. Null comes back when the record,
// the plane, its host or the bullet is missing, and callers must test for it.
Bullet* PlaneLayer::getSkillBulletById(int model) {
    BulletModel* record = MyUtil::getBulletById(model);
    if (record == nullptr || myPlane == nullptr || myPlane->host == nullptr) {
        return nullptr;
    }
    Bullet* bullet = myPlane->host->takeBullet(record);
    if (bullet == nullptr) {
        return nullptr;
    }
    bullet->setTag(model - kBulletTagBase);
    bullet->setName(record->image);
    // The heavy bullet hits with four times the player's attack: 50 becomes 200. Other models use
    // the plain value.
    bullet->setAtk(model == kHeavyBullet ? 4 * playerAtk : playerAtk);
    bullet->setBulletType(BULLET_PLAIN);
    return bullet;
}

// Turns point clockwise about centre, matching node rotation, hence the negative factor. A point
// 122 above the centre turned by 90 degrees ends up 122 to its right. A point equal to the centre
// has length 0 and comes back unchanged.
engine::Vec2 PlaneLayer::getRotatePosition(engine::Vec2 point, engine::Vec2 centre, float degrees) {
    const engine::Vec2 arm = point - centre;
    const float angle = std::atan2(arm.y, arm.x) + degrees * -flight::kRadiansPerDegree;
    const float length = arm.length();
    return centre + engine::Vec2(std::cos(angle) * length, std::sin(angle) * length);
}
