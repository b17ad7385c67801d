/*
 * Works out, frame by frame, what the fighter's fire hits and what follows from it. Beam lengths
 * are fixed first, then shots, damaging particles and guided shots are walked against the enemies,
 * and a hit goes through happenCollision, which takes life, plays the effects and may start an
 * enemy's second form. That change empties the shot lists being walked, so its result is passed up
 * to stop the walks. Shots, enemies and particles live in the shared pools of Global. The rest
 * stocks those pools before they are needed, restarts the wingmen's lasers and builds damage
 * numbers.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "game/battle/player/DeputyWeapons.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/runtime/MyParticleSystem.h"
#include "game/battle/runtime/NewLaser.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/battle/scene/PlaneLayerCollide.h"
#include "game/battle/scene/PlaneLayerNodes.h"
#include "game/data/FighterModel.h"
#include "game/data/MyUtil.h"
#include "game/data/ParticleModel.h"

namespace {

constexpr int kNoBlend = 0;
constexpr int kLoopOnce = engine::ArmatureAnimation::kLoopOnce;
constexpr int kLooped = 1;
constexpr float kSparkScale = 0.8f;
constexpr int kFirstOwnParticleTag = 306;
constexpr int kLastOwnParticleTag = 308;
// Turns a shot's tag into a particle model id: 306 to 308 become 250 to 252.
constexpr int kOwnParticleIdOffset = 56;
// Hit particles that one enemy shows at once: a hit's particle outlives the next hit or two.
constexpr std::size_t kHitParticlesPerEnemy = 2;
// Doubles as the number of barrages a weapon record must hold before the lasers are refreshed.
constexpr int kLaserRating = 5;
constexpr float kLaserFireInterval = 1.0f;
constexpr float kLaserFireDelay = 6.0f;

// The piece that fires the beams of the tag: body 300, wingmen 301 and 302; null for any other.
Equipment* beamPiece(MyPlane& plane, int tag) {
    switch (tag) {
        case MyPlane::kHostTag:
            return plane.host;
        case MyPlane::kLeftWingmanTag:
            return plane.leftWingman;
        case MyPlane::kRightWingmanTag:
            return plane.rightWingman;
        default:
            return nullptr;
    }
}

// The beam drawn to the length of the piece whose visual carries it.
void drawBeam(Bullet* beam, engine::Node* visual, float length) {
    auto* laser = dynamic_cast<NewLaser*>(beam);
    // The beam's length at full scale. Setting a share of it gives the wanted length: 800 high at
    // scale 0.5 is 400, so a length of 200 sets 0.5. A height of 0 is skipped to avoid the
    // division.
    const float full = visual->getScale() * (laser != nullptr ? laser->getContentSize().height : 0);
    if (laser != nullptr && full > 0) {
        laser->setBLi(length / full);
    }
}

// Shortens the beam to the nearest of the targets under it.
template <typename T>
void shortenBeam(PlaneLayer& layer, Bullet* beam, engine::Node* visual, float& length,
                 const PoolList<T>& targets) {
    for (T* target : targets) {
        const float d = layer.needHeight(beam->getRect(), target->getRect());
        // needHeight gives -1 for no overlap, which the first test drops. Starting at 900, targets
        // at 600 and 700 leave 600, because the second is farther than the length already found.
        if (d > 0 && d <= length) {
            length = d;
            drawBeam(beam, visual, length);
        }
    }
}

// The effect names and particle ids of the barrage the shot's piece fired last.
struct PieceEffects {
    const std::vector<std::string>* names = nullptr;
    const std::vector<int>* particles = nullptr;
};

// The two wingmen share one pair of lists. An unknown tag or a missing plane gives null pointers,
// which the players below take as no effect.
PieceEffects effectsOfTag(const MyPlane* plane, int tag) {
    if (plane == nullptr) {
        return {};
    }
    switch (tag) {
        case MyPlane::kHostTag:
            return {plane->hostMuzzleNames, plane->hostMuzzleParticles};
        case MyPlane::kLeftWingmanTag:
        case MyPlane::kRightWingmanTag:
            return {plane->wingMuzzleNames, plane->wingMuzzleParticles};
        case MyPlane::kDeputyTag:
            return {plane->deputyMuzzleNames, plane->deputyMuzzleParticles};
        default:
            return {};
    }
}

void playHitSpark(PlaneLayer& layer, const PieceEffects& effects, engine::Vec2 point) {
    // The hit effect is the second name of the list, and the text 0 stands for none.
    if (effects.names == nullptr || effects.names->size() < 2 || (*effects.names)[1] == "0") {
        return;
    }
    engine::Armature* spark = layer.getArmatureFromExsit();
    if (spark == nullptr) {
        return;
    }
    battle_nodes::addFreshChild(&layer, spark, collide::kHitEffectZ);
    spark->setPosition(point);
    spark->setScale(kSparkScale);
    PlaneLayer* owner = &layer;
    spark->getAnimation()->setMovementEventCallFunc(
        [owner](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            // Leaving the layer drops the layer's reference; this one keeps the armature alive
            // until the pool has it.
            const engine::RefPtr<engine::Armature> held(armature);
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
            armature->removeFromParent();
            // Guards against the same armature being pooled twice, which would hand it out for two
            // sparks at once.
            if (!owner->hitSparkPool.contains(armature)) {
                owner->hitSparkPool.pushBack(armature);
            }
            owner->hitSparksInUse.eraseObject(armature);
        });
    // Played once and not looped, so that the completion event comes and the armature finds its
    // way back to the pool.
    spark->getAnimation()->play((*effects.names)[1], kNoBlend, kLoopOnce);
}

// A pooled particle of the model at the point, ending after its own duration.
MyParticleSystem* playHitParticle(PlaneLayer& layer, int modelId, engine::Vec2 point) {
    const ParticleModel* model = MyUtil::getParticleModelById(modelId);
    // An unknown model or no free particle yields null; the hit still counts and merely shows
    // less.
    if (model == nullptr) {
        return nullptr;
    }
    MyParticleSystem* particle = Global::getInstance()->getParticleFromFreeVectorById(model->id);
    if (particle == nullptr) {
        return nullptr;
    }
    particle->endPar(particle->getDuration());
    particle->resetSystem();
    particle->setPosition(point);
    battle_nodes::addFreshChild(&layer, particle, collide::kHitEffectZ);
    return particle;
}

// The hit particle of the piece's barrage; 0 when it has none. The barrage data give every piece
// two effect entries; a shorter list plays nothing.
int hitParticleOf(const PieceEffects& effects) {
    return effects.particles != nullptr && effects.particles->size() >= 2 ? (*effects.particles)[1]
                                                                          : 0;
}

// The hit particle of the piece's barrage, when it has one.
MyParticleSystem* playPieceParticle(PlaneLayer& layer, const PieceEffects& effects,
                                    engine::Vec2 point) {
    const int modelId = hitParticleOf(effects);
    return modelId != 0 ? playHitParticle(layer, modelId, point) : nullptr;
}

// The most enemies one group of the script brings, its entries and its fleets' together: as many
// as the script can put on screen at once.
// Parts of bosses, which the script does not list, counted among the enemies made ahead for.
constexpr std::size_t kBossPartsAhead = 8;

std::size_t enemiesOfLargestGroup(const StageList& groups) {
    std::size_t most = 0;
    for (const auto& group : groups) {
        std::size_t count = group->entries != nullptr ? group->entries->size() : 0;
        // All fleets of the group are added up although sendFleet picks one at a time, so this is
        // an upper bound: 6 entries with fleets of 4 and 5 make 15.
        if (group->fleetIds != nullptr) {
            for (int fleet : *group->fleetIds) {
                const PassInfoList* entries = MyUtil::getFleetById(fleet);
                count += entries != nullptr ? entries->size() : 0;
            }
        }
        most = std::max(most, count);
    }
    return most;
}

// The enemy at half its hit points takes its second form, once.
bool startsSecondForm(PlaneLayer& layer, EnemyPlane* enemy) {
    // Exactly half already counts: of 100 points, 50 triggers the change and 51 does not. An
    // animation name of -1 marks an enemy without a second form.
    if (enemy->hp > enemy->maxHp * 0.5f || enemy->formChanged || enemy->formAnimation == "-1") {
        return false;
    }
    layer.enemyHappenChange(enemy);
    return true;
}

// The hit of a laser, a piercing shot or a beam: each enemy once per hit-list period.
bool firstHitInPeriod(Bullet* shot, EnemyPlane* enemy) {
    if (shot->hasHit(enemy)) {
        return false;
    }
    shot->addHitEnemy(enemy);
    return true;
}

// What one overlap of a shot with an enemy did to the walk.
enum class ShotOutcome { FliesOn, Consumed, FormChanged };

// Decides by the shot's type whether an overlap becomes a hit and whether the shot survives it. A
// form change outranks being consumed, because the walk has to end then.
ShotOutcome hitOnOverlap(PlaneLayer& layer, Bullet* shot, const std::vector<engine::Rect>& rects,
                         EnemyPlane* enemy, engine::Vec2 point) {
    const BulletStatus type = shot->getBulletType();
    const auto hit = [&](engine::Vec2 at) {
        return layer.happenCollision(shot, enemy, at) ? ShotOutcome::FormChanged
                                                      : ShotOutcome::FliesOn;
    };
    switch (type) {
        case BULLET_LASER:
            // canHit is asked first, so that a laser that cannot hit at the moment does not use up
            // its turn with this enemy.
            return shot->canHit && firstHitInPeriod(shot, enemy) ? hit(point)
                                                                 : ShotOutcome::FliesOn;
        case BULLET_BEAM: {
            const int tag = shot->getTag();
            // The range is checked because beamLengthOf falls back to the body's beam for a tag it
            // does not know.
            if (tag < MyPlane::kHostTag || tag > MyPlane::kRightWingmanTag || shot->hasHit(enemy)) {
                return ShotOutcome::FliesOn;
            }
            const float length = collide::beamLengthOf(layer, tag);
            // Only the enemy at which the beam ends.
            if (layer.needHeight(rects, enemy->getRect()) != length) {
                return ShotOutcome::FliesOn;
            }
            shot->addHitEnemy(enemy);
            const engine::Rect& base = rects.front();
            // The hit is shown at the tip of the beam, in the middle of its width: with its base
            // at 100 and a length of 600, at height 700.
            return hit(engine::Vec2(base.getMinX() + base.size.width / 2, base.getMinY() + length));
        }
        case BULLET_PIERCING:
        case BULLET_ZIGZAG:
        // These fly on through their targets, so the hit list is what keeps them from doing damage
        // on every frame of overlap.
        case BULLET_BLAST_FRAGMENT:
            return firstHitInPeriod(shot, enemy) ? hit(point) : ShotOutcome::FliesOn;
        case BULLET_BOUNCE:
            // While bounces remain, the shot goes on after a hit; once they are spent, the next
            // hit consumes it.
            if (!shot->bounceSpent) {
                return firstHitInPeriod(shot, enemy) ? hit(point) : ShotOutcome::FliesOn;
            }
            return hit(point) == ShotOutcome::FormChanged ? ShotOutcome::FormChanged
                                                          : ShotOutcome::Consumed;
        case BULLET_IMPACT: {
            const ShotOutcome outcome = hit(point);
            if (layer.myPlane != nullptr) {
                // Launched after the hit and regardless of its outcome, so the impact also follows
                // when the enemy changes form.
                Tools::launchImpactParticle(shot, layer.myPlane, shot->hitInterval);
            }
            return outcome == ShotOutcome::FormChanged ? outcome : ShotOutcome::Consumed;
        }
        default:
            break;
    }
    if (!collide::consumedOnHit(type) && type != BULLET_FOLLOW_BEZIER) {
        return ShotOutcome::FliesOn;
    }
    // Taken off this list before the hit, because CheckDenfenseBullets runs later in the same
    // frame and must not meet a spent shot.
    Global::getInstance()->denfenseBullets.eraseObject(shot);
    const ShotOutcome outcome = hit(point);
    // These two types keep their trail particle in the target field; it goes back to its pool
    // before the shot does.
    if (type == BULLET_BEZIER || type == BULLET_BEZIER2) {
        collide::returnTrail(shot);
    }
    return outcome == ShotOutcome::FormChanged ? outcome : ShotOutcome::Consumed;
}

// Whether the shot's type is tested against enemies here at all.
bool hitsEnemies(BulletStatus type) {
    switch (type) {
        case BULLET_LASER:
        case BULLET_BEAM:
        case BULLET_PIERCING:
        case BULLET_ZIGZAG:
        case BULLET_BLAST_FRAGMENT:
        case BULLET_BOUNCE:
        case BULLET_IMPACT:
        case BULLET_FOLLOW_BEZIER:
            return true;
        default:
            return collide::consumedOnHit(type);
    }
}

// Where the rectangles meet an enemy that can be attacked; no hit on one that cannot.
HitPoint hitOnEnemy(PlaneLayer& layer, const std::vector<engine::Rect>& rects, EnemyPlane* enemy) {
    if (!enemy->getAttacked()) {
        return HitPoint();
    }
    return layer.collsionPosition(rects, enemy->getRect());
}

// The shots of the plane; true when a hit changed an enemy's form and the walk must end.
bool shotsAgainstEnemies(PlaneLayer& layer) {
    Global* pools = Global::getInstance();
    return collide::walkOverlaps(
        pools->myPlaneBullets, pools->enemyPlanes,
        [](Bullet* shot) { return hitsEnemies(shot->getBulletType()); },
        [&layer](Bullet* shot, const std::vector<engine::Rect>& rects, EnemyPlane* enemy) {
            const HitPoint hit = hitOnEnemy(layer, rects, enemy);
            if (!hit.hit) {
                return collide::Walk::Next;
            }
            switch (hitOnOverlap(layer, shot, rects, enemy, hit.point)) {
                case ShotOutcome::FormChanged:
                    // The hit has emptied the lists of shots, so going on with this walk would
                    // read entries that are gone.
                    return collide::Walk::Stop;
                case ShotOutcome::Consumed:
                    collide::consumeShot(shot);
                    // A consumed shot is done after one enemy; the walk goes on with the next
                    // shot.
                    return collide::Walk::NextOuter;
                default:
                    return collide::Walk::Next;
            }
        });
}

bool particlesAgainstEnemies(PlaneLayer& layer) {
    Global* pools = Global::getInstance();
    return collide::walkOverlaps(
        pools->collisionParticles, pools->enemyPlanes, collide::everyEntry,
        [&layer](MyParticleSystem* particle, const std::vector<engine::Rect>& rects,
                 EnemyPlane* enemy) {
            // Cheap tests come before the geometry. A particle is not consumed by a hit, so its
            // hit list alone limits it to one hit per enemy.
            if (!particle->canHit || particle->hasHit(enemy)) {
                return collide::Walk::Next;
            }
            const HitPoint hit = hitOnEnemy(layer, rects, enemy);
            if (!hit.hit) {
                return collide::Walk::Next;
            }
            particle->addHitEnemy(enemy);
            return layer.happenCollision(particle, enemy, hit.point) ? collide::Walk::Stop
                                                                     : collide::Walk::Next;
        });
}

void guidedAgainstEnemies(PlaneLayer& layer) {
    Global* pools = Global::getInstance();
    collide::walkOverlaps(
        pools->runningGDBullets, pools->enemyPlanes, collide::everyEntry,
        [&layer](Bullet* shot, const std::vector<engine::Rect>& rects, EnemyPlane* enemy) {
            const HitPoint hit = hitOnEnemy(layer, rects, enemy);
            if (!hit.hit) {
                return collide::Walk::Next;
            }
            // Slowed on every frame of overlap, hit or not.
            shot->setSPEED2(shot->getSPEED() * 0.5f);
            // The action runs on the shot itself, so the captured pointer is valid whenever the
            // callback fires.
            shot->runAction(engine::Sequence::create(
                engine::DelayTime::create(shot->hitInterval),
                engine::CallFunc::create([shot] { shot->setSPEED2(shot->getSPEED()); })));
            // Damage, unlike the slowing, is limited by the hit list.
            return firstHitInPeriod(shot, enemy) && layer.happenCollision(shot, enemy, hit.point)
                       ? collide::Walk::Stop
                       : collide::Walk::Next;
        });
}

}  // namespace

void PlaneLayer::checkPlayerFire() {
    // Must run first: the beam hits tested in the next call compare against the lengths set here.
    initNonpeHeight();
    checkMyBulletWithEnemy();
    checkMyBulletWithLifeMissile();
    CheckDenfenseBullets();
    checkTempMissileWithEnemy();
}

void PlaneLayer::collisionDetection(float /*dt*/) {
    if (myPlane == nullptr || !myPlane->alive) {
        return;
    }
    // Contact with enemies is tested even when the fighter's fire is off, unlike the fire on
    // either side below.
    checkMyPlaneWithEnemy();
    // While captured or spun the plane neither fires nor can be hit by fire.
    if (!myPlane->getLauchBullet() && myPlane->planeState != collide::kSkillState) {
        return;
    }
    checkPlayerFire();
    // With the enemies' fire off, their bullets are not tested against the fighter or its helpers.
    if (!EnemyPlane::isLauchEnemyBullet) {
        return;
    }
    collisionDetectionMyPlane();
    if (Tools::getInstance()->getAngelTimes() > 0) {
        puppetCollisionEnemyBullet();
    }
}

HitPoint PlaneLayer::collsionPosition(const std::vector<engine::Rect>& a,
                                      const std::vector<engine::Rect>& b) {
    return Tools::collsionPosition(a, b);
}

// Gives the distance between the lower edges of the first overlapping pair, in list order and not
// by nearness. Lower edges at 100 and 650 give 550; without an overlap the result is -1, which no
// real distance can be.
float PlaneLayer::needHeight(const std::vector<engine::Rect>& a,
                             const std::vector<engine::Rect>& b) {
    for (const engine::Rect& p : a) {
        for (const engine::Rect& q : b) {
            if (p.intersectsRect(q)) {
                return std::abs(p.getMinY() - q.getMinY());
            }
        }
    }
    return -1;
}

void PlaneLayer::initNonpeHeight() {
    if (myPlane == nullptr) {
        return;
    }
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    // Every frame starts from full length, from the piece to the top of the screen: 1280 high with
    // the piece at 200 gives 1080. Without this reset a beam would stay short after its target is
    // gone. The loop relies on the three tags being consecutive.
    for (int tag = MyPlane::kHostTag; tag <= MyPlane::kRightWingmanTag; ++tag) {
        if (Equipment* piece = beamPiece(*myPlane, tag); piece && piece->getShowSprite()) {
            collide::beamLengthOf(*this, tag) =
                visibleHeight - piece->getShowSprite()->getPositionY();
        }
    }
    Global* pools = Global::getInstance();
    for (Bullet* beam : pools->myPlaneBullets) {
        if (beam->getBulletType() != BULLET_BEAM) {
            continue;
        }
        Equipment* piece = beamPiece(*myPlane, beam->getTag());
        if (piece == nullptr || piece->getShowSprite() == nullptr) {
            continue;
        }
        engine::Node* visual = piece->getShowSprite();
        // A reference, so that the shortening below is written back to the layer.
        float& length = collide::beamLengthOf(*this, beam->getTag());
        drawBeam(beam, visual, length);
        shortenBeam(*this, beam, visual, length, pools->enemyPlanes);
        // The length left by the enemies is carried into this pass, so the beam ends at the
        // nearest of enemies and missiles together.
        shortenBeam(*this, beam, visual, length, pools->flyingLifeMissiles);
    }
}

void PlaneLayer::stockHitParticles() {
    if (stageData == nullptr) {
        return;
    }
    // With 15 enemies in the largest group, 30 particles of each model are asked for.
    const std::size_t count = kHitParticlesPerEnemy * enemiesOfLargestGroup(*stageData);
    const auto stock = [count](int modelId) {
        if (const ParticleModel* model = MyUtil::getParticleModelById(modelId)) {
            Global::getInstance()->stockParticles(model->id, count);
        }
    };
    // The right wingman is left out because effectsOfTag gives it the same lists as the left one.
    for (const int tag : {MyPlane::kHostTag, MyPlane::kLeftWingmanTag, MyPlane::kDeputyTag}) {
        if (const int modelId = hitParticleOf(effectsOfTag(myPlane, tag))) {
            stock(modelId);
        }
    }
    // The models tied to the shots' own tags are stocked whatever the pieces fire, since their ids
    // follow from the tag alone.
    for (int tag = kFirstOwnParticleTag; tag <= kLastOwnParticleTag; ++tag) {
        stock(tag - kOwnParticleIdOffset);
    }
}

// Goes through the whole script once, loads the pictures of its enemies and gathers the counts
// that size the lists below, so that this work does not fall into the battle.
void PlaneLayer::prepareEnemies() {
    if (stageData == nullptr) {
        return;
    }
    std::size_t enemies = 0;
    std::size_t mostColliders = 0;
    const auto prepare = [&](const PassInfoList* entries) {
        if (entries == nullptr) {
            return;
        }
        for (const auto& entry : *entries) {
            // Entries without a plane record are neither loaded nor counted.
            if (const GPlane* record = entry ? MyUtil::getPlaneById(entry->pid) : nullptr) {
                EnemyPlane::loadPicture(*record);
                mostColliders = std::max(mostColliders, EnemyPlane::collidersOf(*record));
                ++enemies;
            }
        }
    };
    std::size_t largestFleet = 0;
    for (const auto& group : *stageData) {
        prepare(group->entries.get());
        if (group->fleetIds != nullptr) {
            for (const int fleet : *group->fleetIds) {
                const PassInfoList* entries = MyUtil::getFleetById(fleet);
                // A fleet named by several groups is counted each time, so the total is a generous
                // upper bound.
                prepare(entries);
                largestFleet = std::max(largestFleet, entries != nullptr ? entries->size() : 0);
            }
        }
    }
    // Two lists an enemy, and room for the parts a boss brings with it.
    EnemyPlane::stockRectLists(2 * (enemies + kBossPartsAhead), mostColliders);
    // A wave and the fleets it calls in never wait with more than the script's enemies, nor are
    // there more bosses.
    pendingSpawns.reserve(enemies);
    bosses.reserve(enemies);
    // sendFleet clears the list before filling it, so it holds one fleet at a time and the largest
    // is enough.
    fleetSpawns.reserve(largestFleet);
}

void PlaneLayer::stockMuzzleParticles() {
    if (myPlane == nullptr) {
        return;
    }
    Global* pools = Global::getInstance();
    // A particle's life is its file's: the first one made ahead tells it.
    const auto lifeOf = [pools](int id) {
        pools->stockParticles(id, 1);
        const engine::RefVector<MyParticleSystem>& stock = pools->particleStock[id];
        return stock.empty() ? 0.0f : stock.back()->getDuration();
    };
    // Collected over all pieces before stocking, so that two pieces using the same particle add
    // their needs together.
    std::map<int, std::size_t> muzzles;
    for (const Equipment* piece : std::initializer_list<const Equipment*>{
             myPlane->host, myPlane->leftWingman, myPlane->rightWingman, myPlane->deputy}) {
        if (piece != nullptr) {
            piece->addMuzzlesInFlight(muzzles, lifeOf);
        }
    }
    // On top of the hit particles of the same id.
    for (const auto& [id, count] : muzzles) {
        // The number passed includes what the stock holds now: 30 in stock and 6 in flight ask for
        // 36.
        pools->stockParticles(id, pools->particleStock[id].size() + count);
    }
}

void PlaneLayer::stockFighterShots() {
    if (myPlane != nullptr) {
        myPlane->stockShots();
    }
}

// The walks run in turn, and a form change in one cancels those after it, since the shots they
// would test have been cleared.
void PlaneLayer::checkMyBulletWithEnemy() {
    if (shotsAgainstEnemies(*this) || particlesAgainstEnemies(*this)) {
        return;
    }
    guidedAgainstEnemies(*this);
}

// Returns whether the enemy changed form; callers must then stop walking the shot lists.
bool PlaneLayer::happenCollision(Bullet* bullet, EnemyPlane* enemy, engine::Vec2 point) {
    // Taking life can remove the enemy, and the clearing at the end can remove the shot. Both are
    // held so that they stay valid to the last line.
    const engine::RefPtr<Bullet> heldShot(bullet);
    const engine::RefPtr<EnemyPlane> heldEnemy(enemy);
    float damage = bullet->getAtk();
    // A guided shot does half damage to the enemy it is aimed at, 40 instead of 80, and full
    // damage to others it meets on the way.
    if (bullet->getBulletType() == BULLET_GUIDED && bullet->target == enemy) {
        damage *= 0.5f;
    }
    enemy->subLive(damage);
    const bool changed = startsSecondForm(*this, enemy);
    if (Global::getInstance()->myPlaneBullets.empty()) {
        return false;
    }
    const int tag = bullet->getTag();
    const PieceEffects effects = effectsOfTag(myPlane, tag);
    playHitSpark(*this, effects, point);
    MyParticleSystem* particle = playPieceParticle(*this, effects, point);
    if (particle != nullptr && tag == MyPlane::kDeputyTag &&
        bullet->getBulletType() == BULLET_GUIDED) {
        // For the deputy's guided shots the particle travels with the shot and does not stay at
        // the point of the hit.
        particle->followBullet(bullet);
    }
    // Comes on top of the piece's own effects: a shot tagged 307 plays model 251.
    if (tag >= kFirstOwnParticleTag && tag <= kLastOwnParticleTag) {
        playHitParticle(*this, tag - kOwnParticleIdOffset, point);
    }
    if (changed) {
        // Left until the effects are set up, because those still read the shot's tag and type.
        clearMyAllBullet();
        clearAllBullet();
    }
    return changed;
}

// The counterpart for damaging particles: the same damage, form change and clearing, but with the
// spark as its one effect.
bool PlaneLayer::happenCollision(MyParticleSystem* particle, EnemyPlane* enemy,
                                 engine::Vec2 point) {
    const engine::RefPtr<MyParticleSystem> heldParticle(particle);
    const engine::RefPtr<EnemyPlane> heldEnemy(enemy);
    enemy->subLive(particle->getAtk());
    const bool changed = startsSecondForm(*this, enemy);
    playHitSpark(*this, effectsOfTag(myPlane, particle->getTag()), point);
    if (changed) {
        clearMyAllBullet();
        clearAllBullet();
    }
    return changed;
}

// Shows the effects of a hit without taking any life; the damage is the caller's business.
void PlaneLayer::collsionWithInformation(Bullet* bullet, engine::Vec2 point) {
    const PieceEffects effects = effectsOfTag(myPlane, bullet->getTag());
    playHitSpark(*this, effects, point);
    playPieceParticle(*this, effects, point);
}

void PlaneLayer::refreshLaser() {
    Global* pools = Global::getInstance();
    // Does nothing unless the fighter is at rating 5 and there are lasers waiting to be used.
    if (myPlane == nullptr || myPlane->getFireRating() != kLaserRating ||
        pools->unAvailableLasers.empty()) {
        return;
    }
    Wingman* left = myPlane->leftWingman;
    Wingman* right = myPlane->rightWingman;
    if (left == nullptr || right == nullptr) {
        return;
    }
    // The weapon record gives every wingman a barrage for rating 5; without one nothing changes.
    const FighterModel* weapon = MyUtil::getWPById(left->getFid());
    if (weapon == nullptr || weapon->bLv.size() < static_cast<std::size_t>(kLaserRating)) {
        return;
    }
    for (Wingman* wingman : {left, right}) {
        wingman->CloseAtk();
        // The wingmen's fire is closed first and then set going anew: the first shot after 6
        // seconds, the next ones a second apart.
        wingman->schedule(schedule_selector(Wingman::FireStarter), kLaserFireInterval,
                          engine::REPEAT_FOREVER, kLaserFireDelay);
    }
    // Half the left wingman's attack is given to every laser, those of the right one included: 120
    // makes 60.
    const float attack = left->getAtk() * 0.5f;
    for (Bullet* laser : pools->unAvailableLasers) {
        if (auto* armature = dynamic_cast<engine::Armature*>(laser->getShowSprite())) {
            armature->getAnimation()->play(laser->getMName(), kNoBlend, kLooped);
        }
        laser->setAtk(attack);
        // Old actions are ended before the new one is started, so that the two do not run on the
        // laser together.
        laser->stopAllActions();
        Tools::playAction4(laser, laser->getMName());
    }
}

// slotActive runs parallel to skillSlots, so the position found in one is used in the other. An id
// in no slot counts as not open.
bool PlaneLayer::isOpneSkillById(int id) {
    for (std::size_t slot = 0; slot < skillSlots.size(); ++slot) {
        if (skillSlots[slot].sid == id) {
            return slotActive[slot];
        }
    }
    return false;
}

NumberShowNode* PlaneLayer::getNumShowNodeByNumAndBaoji(int n, bool crit) {
    if (freeShowNodes.empty()) {
        return NumberShowNode::createWithNumAndBaoJi(n, crit);
    }
    const auto pick =
        static_cast<std::size_t>(unitRandom() * static_cast<double>(freeShowNodes.size()));
    // The node is refreshed in place and is not taken out of freeShowNodes here.
    NumberShowNode* node = freeShowNodes.at(pick);
    node->refreshByNumAndBaoJi(n, crit);
    return node;
}

engine::Node* PlaneLayer::getDamageNodeByNum(int n, bool crit) {
    engine::Node* node = engine::Node::create();
    int digits[10];
    int count = 0;
    // Splits the number from its last digit, so 305 is stored as 5, 0, 3. Ten places are enough
    // for the largest 32-bit int.
    for (int rest = n; rest > 0; rest /= 10) {
        digits[count++] = rest % 10;
    }
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName("hurt1_0.png");
    const float width = probe != nullptr ? probe->getContentSize().width : 0;
    // Zero and negative numbers produce no digits; the probe, which is the picture of a 0, is then
    // shown in their place.
    if (count == 0 && probe != nullptr) {
        node->addChild(probe);
    }
    const int style = crit ? 1 : 2;
    // Placing starts at the last digit and moves left, which centres the digits: three of width 20
    // sit at 20, 0 and -20.
    float x = width * static_cast<float>(count) / 2 - width / 2;
    const auto place = [&](int frame) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(
            "hurt" + std::to_string(style) + "_" + std::to_string(frame) + ".png");
        if (sprite == nullptr) {
            return;
        }
        sprite->setPositionX(x);
        node->addChild(sprite);
        x -= sprite->getContentSize().width;
    };
    for (int index = 0; index < count; ++index) {
        place(digits[index]);
    }
    // Frame 10 goes in last and so ends up to the left of the leading digit, outside the centring.
    place(10);
    Tools::changeAllCas(node);
    return node;
}

namespace collide {

// Returns a reference, so callers can set the length as well as read it. Any tag other than a
// wingman's gives the body's beam, which is why callers check the tag first.
float& beamLengthOf(PlaneLayer& layer, int tag) {
    switch (tag) {
        case MyPlane::kLeftWingmanTag:
            return layer.wingLaserLength1;
        case MyPlane::kRightWingmanTag:
            return layer.wingLaserLength2;
        default:
            return layer.hostLaserLength;
    }
}

// Names the types that a single hit uses up. Spent bounces, impact shots and follow-bezier shots
// end on a hit too, but hitOnOverlap treats them on its own.
bool consumedOnHit(BulletStatus type) {
    switch (type) {
        case BULLET_PLAIN:
        case BULLET_AIMED:
        case BULLET_RANDOM_TARGET:
        case BULLET_DISTANCE:
        case BULLET_DEFENCE:
        case BULLET_BEZIER:
        case BULLET_BEZIER2:
            return true;
        default:
            return false;
    }
}

void consumeShot(Bullet* shot) {
    // Keeps the shot alive between leaving its parent and being filed away by its type.
    const engine::RefPtr<Bullet> held(shot);
    shot->removeFromParent();
    Tools::removeBulletWithType(shot, shot->getType());
}

void returnTrail(Bullet* shot) {
    // The target field can also hold an enemy or nothing; the cast then gives null and no trail is
    // returned.
    if (auto* trail = dynamic_cast<MyParticleSystem*>(shot->target.get())) {
        trail->returnToPool();
    }
}

}  // namespace collide
