/*
 * Fires the enemies' armature lasers and the bursts that start from a marker on the screen. Both
 * entry points first show an armature and hang the next stage on the completion of its movement.
 * For a laser that stage is a head and a column of body segments, which ride the enemy until their
 * own movement ends. For a marker it is a set of delayed shots, run as actions of the enemy but
 * flying from the marker's point. The enemy's state is tested again at each later stage, since it
 * may have died in between.
 */
#include "game/battle/runtime/EnemyLaserPatterns.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/base/RefPtr.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/EnemyShot.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace {

constexpr int kWarmUpZ = 200;
constexpr int kBodySegments = 7;
constexpr float kMarkerSlide = 0.1f;
const char* const kLaserArmature = "pb_class_b";
const char* const kMarkerMovement = "d8_1_1";

// Null when the bullet has no visual or one that is not an armature.
engine::Armature* armatureOf(Bullet* bullet) {
    return dynamic_cast<engine::Armature*>(bullet->getShowSprite());
}

// A free enemy armature shot turned into the record, or a new one.
Bullet* takeSegment(BulletModel* model) {
    Global* pools = Global::getInstance();
    return Bullet::reuseOrMake(
        pools->getAvailableBulletSingle2(), model,
        [] { return Bullet::createWithArmatureName(kLaserArmature); },
        [pools](Bullet* made) { pools->addUnAvailableBullet2(made); });
}

// Plays the segment's movement once and gives the segment back when it completes.
void playAndRecycle(Bullet* segment, EnemyPlane* enemy, const std::string& movement) {
    engine::Armature* armature = armatureOf(segment);
    if (armature == nullptr) {
        return;
    }
    armature->getAnimation()->setMovementEventCallFunc(
        [segment, enemy, movement](engine::Armature* shown, engine::MovementEventType type,
                                   const std::string& id) {
            // Other events, and the completion of another movement, must not give the segment back
            // early.
            if (type != engine::MovementEventType::COMPLETE || id != movement) {
                return;
            }
            shown->getAnimation()->setMovementEventCallFunc(nullptr);
            // The enemy keeps the segment in its list while it lives: drop the ride first.
            segment->target = nullptr;
            enemy_shot::recycle(segment, enemy);
        });
    // Played only once the callback is in place, so that its completion cannot be missed.
    armature->getAnimation()->play(movement);
}

// The movement drives the animation, while the name is only stored on the bullet; the two may
// differ. The segment lasts as long as one run of its movement, because playAndRecycle gives it
// back on completion.
Bullet* addSegment(EnemyPlane& enemy, BulletModel* model, const std::string& movement,
                   const std::string& name, float attack, bool upright) {
    Bullet* segment = takeSegment(model);
    if (segment == nullptr) {
        return nullptr;
    }
    playAndRecycle(segment, &enemy, movement);
    segment->setMName(name);
    segment->setAtk(attack);
    segment->setBulletType(BULLET_ENEMY_LASER);
    segment->setTag(enemy_shot::kEnemyShotTag);
    if (upright) {
        segment->setRotation(0);
    }
    // The segment is a child of the upper layer and not of the enemy, so it does not move with the
    // enemy by itself; rideEnemy has to link the two.
    enemy.getPLayer()->upperLayer->addChild(segment);
    return segment;
}

// Sets the position at once, so that the segment is right from its first frame, and then registers
// the enemy and the same offset for following. The enemy's list takes the segment too.
void rideEnemy(Bullet* segment, EnemyPlane& enemy, const engine::Vec2& offset) {
    segment->setPosition(enemy.getPosition() + offset);
    segment->addTargetAndOffset(&enemy, offset);
    enemy.bullets.pushBack(segment);
}

// Puts the head at the given offset and hangs the body segments below it. Losing a segment ends
// the building, and the pieces already placed stay.
void buildBeam(EnemyPlane& enemy, BulletModel* model, float attack,
               const EnemyLaserPatterns::Beam& beam, const engine::Vec2& head) {
    const std::string& image = model->image;
    Bullet* first = addSegment(enemy, model, image + "_1",
                               beam.headPlainName ? image : image + "_1", attack, beam.upright);
    if (first == nullptr) {
        return;
    }
    rideEnemy(first, enemy, head);
    for (int k = 0; k < kBodySegments; ++k) {
        Bullet* segment =
            addSegment(enemy, model, image + "_2", beam.bodyPlainName ? image : image + "_2",
                       attack, beam.upright);
        if (segment == nullptr) {
            return;
        }
        segment->clearHitEnemies();
        // The height is measured on the segment's current visual, so it is read after the movement
        // has started. Without a visual it counts as zero.
        const float height = segment->getShowSprite() != nullptr
                                 ? segment->getShowSprite()->getBoundingBox().size.height
                                 : 0;
        // The first body segment hangs firstGap below the head, and each further one a height less
        // the overlap lower. With the head at y 0, a gap of 100, a height of 60 and an overlap of
        // 1, the first three lie at -100, -159 and -218.
        const engine::Vec2 offset(
            head.x, head.y - beam.firstGap - (height - beam.overlap) * static_cast<float>(k));
        rideEnemy(segment, enemy, offset);
    }
}

// laser takes the front of all three lists, which is undefined on an empty one.
bool hasLaserData(const BarrageInfo* barrage) {
    return barrage != nullptr && barrage->basePoints != nullptr && !barrage->basePoints->empty() &&
           barrage->offsets != nullptr && !barrage->offsets->empty() &&
           barrage->bulletIds != nullptr && !barrage->bulletIds->empty();
}

}  // namespace

// With its three flags off, the normal beam names its parts after their movements, with the
// suffixes _1 and _2. The special beam has all three on: its parts carry the plain image name and
// are set upright.
const EnemyLaserPatterns::Beam EnemyLaserPatterns::kNormalBeam{false, false, false, 97, 0.5f};
const EnemyLaserPatterns::Beam EnemyLaserPatterns::kSpecialBeam{true, true, true, 144.2f, 0.1f};

// Uses only the first bullet id, offset and base point of the barrage; further entries have no
// effect.
void EnemyLaserPatterns::laser(EnemyPlane& enemy, BarrageInfo* barrage, float attack,
                               const Beam& beam) {
    if (!EnemyPlane::isLauchEnemyBullet || !hasLaserData(barrage) || enemy.getPLayer() == nullptr) {
        return;
    }
    BulletModel* model = MyUtil::getBulletById(barrage->bulletIds->front());
    if (model == nullptr) {
        return;
    }
    const engine::Vec2 offset = barrage->offsets->front();
    const engine::Vec2 base = barrage->basePoints->front();
    engine::Armature* warmUp = engine::Armature::create(kLaserArmature);
    // The warm-up is a child of the enemy and so moves with it. Its position is relative to the
    // enemy, with the base's y counting downward.
    warmUp->setPosition(engine::Vec2(offset.x + base.x, offset.y - base.y) *
                        enemy_shot::showScale(enemy));
    enemy.addChild(warmUp, kWarmUpZ);
    EnemyPlane* shooter = &enemy;
    const std::string movement = model->image;
    warmUp->getAnimation()->setMovementEventCallFunc(
        [shooter, model, attack, beam, movement](
            engine::Armature* shown, engine::MovementEventType type, const std::string& id) {
            if (type != engine::MovementEventType::COMPLETE || id != movement) {
                return;
            }
            // The warm-up's place relative to the enemy becomes the offset of the beam's head, so
            // the beam starts where the warm-up was seen.
            const engine::Vec2 head = shown->getPosition();
            shown->getAnimation()->setMovementEventCallFunc(nullptr);
            shown->removeFromParent();
            // Enemy fire may have been switched off, or the enemy killed, during the warm-up; then
            // no beam follows.
            if (EnemyPlane::isLauchEnemyBullet && Global::getInstance()->isEnemyLive(shooter)) {
                buildBeam(*shooter, model, attack, beam, head);
            }
        });
    warmUp->getAnimation()->play(movement);
}

// The first parameter is read later as each bullet's wait, so a barrage without parameters is
// refused here, before the marker appears.
void EnemyLaserPatterns::markerBurst(EnemyPlane& enemy, BarrageInfo* barrage, float attack) {
    if (!EnemyPlane::isLauchEnemyBullet || barrage == nullptr || barrage->basePoints == nullptr ||
        barrage->basePoints->empty() || barrage->barParams.empty() ||
        enemy.getPLayer() == nullptr) {
        return;
    }
    engine::Armature* marker = engine::Armature::create(kLaserArmature);
    marker->setPosition(enemy.getPosition());
    enemy.getPLayer()->upperLayer->addChild(marker);
    const auto across = static_cast<float>(unitRandom());
    const auto down = static_cast<float>(unitRandom());
    // Picks the burst's point in layer coordinates, whatever the enemy's place: draws of 0.5 and
    // 0.5 give (240, 307.5).
    const engine::Vec2 point(90 + 300 * across, 150 + 315 * down);
    // A nonzero z makes the marker slide from the enemy to the point; otherwise it stands there at
    // once. The shots start from the point in both cases.
    if (barrage->z != 0) {
        marker->runAction(engine::MoveTo::create(kMarkerSlide, point));
    } else {
        marker->setPosition(point);
    }
    ShotSetup setup = enemy_shot::volleySetup(barrage, attack);
    // Held: the marker outlives its shooter, whose address a new enemy may take.
    const engine::RefPtr<EnemyPlane> held(&enemy);
    // The lambda is mutable because the loop writes each index into its own setup.
    marker->getAnimation()->setMovementEventCallFunc(
        [held, setup, point](engine::Armature* shown, engine::MovementEventType type,
                             const std::string& id) mutable {
            if (type != engine::MovementEventType::COMPLETE || id != kMarkerMovement) {
                return;
            }
            shown->getAnimation()->setMovementEventCallFunc(nullptr);
            shown->removeFromParent();
            const BarrageInfo& record = *setup.barrage;
            EnemyPlane* shooter = held.get();
            if (!Global::getInstance()->isEnemyLive(shooter) || record.offsets == nullptr) {
                return;
            }
            const int shots = static_cast<int>(record.offsets->size());
            for (int index = 0; index < shots; ++index) {
                if (!enemy_shot::hasShot(record, index)) {
                    continue;
                }
                setup.index = index;
                // Every queued shot needs its own copy, since the next round of the loop
                // overwrites the index.
                const ShotSetup shot = setup;
                shooter->runAction(engine::Sequence::create(
                    engine::DelayTime::create(record.delays->at(static_cast<std::size_t>(index))),
                    engine::CallFunc::create([shooter, shot, point] {
                        // Tested once more for each shot, as the delays leave time for the enemy
                        // to die or for enemy fire to be switched off.
                        if (!EnemyPlane::isLauchEnemyBullet ||
                            !Global::getInstance()->isEnemyLive(shooter)) {
                            return;
                        }
                        Bullet* bullet = enemy_shot::fire(*shooter, shot, BULLET_PLAIN);
                        if (bullet == nullptr) {
                            return;
                        }
                        // Only the angle still depends on the shooter, through its rotation at the
                        // moment of firing; the place is the marker's point even if the enemy has
                        // moved on.
                        bullet->setPosition(point);
                        const float rotation =
                            shot.barrage->angles->at(static_cast<std::size_t>(shot.index)) +
                            shooter->getRotation();
                        bullet->setRotation(rotation);
                        // The bullet stands at the point for the first parameter's seconds, then
                        // flies and is recycled.
                        bullet->runAction(engine::Sequence::create(
                            engine::DelayTime::create(shot.barrage->barParams[0]),
                            enemy_shot::flight(rotation, shot.speed),
                            enemy_shot::recycleStep(bullet, shooter)));
                    })));
            }
        });
    marker->getAnimation()->play(kMarkerMovement);
}
