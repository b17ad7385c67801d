/*
 * Builds a turning ring of guard planes for the puppet skill, closes it up as guards are lost and
 * folds it away at the end. The guards are children of puppetRing, so they are placed around its
 * centre and turn with it, while puppets lists those still present. setPuppet fills both, and
 * upPuppet lays the ring out again from the list's size. finish101 starts the folding, and
 * endPuppetRing clears up once enough guards have folded.
 */
#include "game/battle/player/MyPlane.h"

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/MovementEventType.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlaneSkills.h"
#include "game/battle/runtime/Flight.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/GPlane.h"

namespace {

// The puppet ring.
constexpr int kGuards = 5;
// Small enough for a float to hold exactly, so the cast to int in makeGuard loses nothing.
constexpr float kGuardHp = 999999;
constexpr int kRingEffectFrontZ = 6;
constexpr int kRingEffectBackZ = 4;
// Above both effect layers, so the guards draw over the front effect as well as the back one.
constexpr int kRingZ = 7;
// Time for one full turn, which makes 36 degrees a second.
constexpr float kRingSeconds = 10;
constexpr float kRelayoutSeconds = 0.3f;

const engine::Vec2 kRingCentre(240, 600);

}  // namespace

void MyPlane::absolute101() {
    enterSkillState();
    // In battle there is no lead-in, and the null makes runSkillStep queue the call alone.
    runSkillStep(inBattle ? nullptr : engine::DelayTime::create(skill::kPieceMoveSeconds),
                 &MyPlane::absoluting101);
}

void MyPlane::absoluting101() {
    wingAniLeave();
    scalePieces(skill::kSkillScale);
    if (battleLayer() != nullptr) {
        setPuppet(kGuards);
    }
    waitForSkillPose(false);
}

EnemyPlane* MyPlane::makeGuard() {
    // Built once and shared by all guards. Being static, it outlives them, so the address passed
    // to createEnemy stays valid.
    static GPlane record = [] {
        GPlane guard;
        guard.planeid = 0;
        guard.img = "fighter1_2";
        guard.dir = 2;
        guard.ratio = 1.0f;
        guard.bomb = 3;
        guard.folder = "fighter";
        guard.extension = ".ExportJson";
        guard.anin = "hot1_3";
        guard.hp = static_cast<int>(kGuardHp);
        return guard;
    }();
    EnemyPlane* guard = EnemyPlane::createEnemy(&record, battleLayer());
    if (guard == nullptr) {
        return nullptr;
    }
    // Set after creation, so these values replace whatever createEnemy took from the record.
    guard->hpBarCount = 0;
    guard->maxHp = kGuardHp;
    guard->hp = kGuardHp;
    guard->propId = 0;
    guard->jewelCount6 = 0;
    guard->jewelCount7 = 0;
    guard->jewelCount8 = 0;
    guard->score = 0;
    guard->waveCounter = 0;
    guard->waveCount = 0;
    guard->formAnimation = "-1";
    guard->formChanged = true;
    guard->hpBarShown = false;
    guard->playerGuard = true;
    guard->setPlaneType(ENEMY_STONE);
    return guard;
}

// Place 0 is at the top and the rest follow anticlockwise, each turned to point outwards. With
// five guards and radius 180, place 1 stands at 72 degrees, about (-171, 56), with rotation -72.
// The count must not be zero.
void MyPlane::placeGuard(EnemyPlane* guard, int place, int count, int radius) {
    // Whole degrees only: seven guards get 51 each, and the three left over widen the last gap.
    const int degrees = place * (360 / count);
    const float radians = static_cast<float>(degrees) / flight::kDegreesPerRadian;
    const auto r = static_cast<float>(radius);
    guard->setPosition(-r * std::sin(radians), r * std::cos(radians));
    // Keeps the rotation within half a turn either way: place 3 of five is at 216 degrees and gets
    // 144, the same heading as -216.
    guard->setRotation(static_cast<float>(degrees <= 180 ? -degrees : 360 - degrees));
}

void MyPlane::scaleRingEffects(float factor, float seconds) {
    for (engine::Armature* effect : {ringEffect1.get(), ringEffect2.get()}) {
        // An effect that was never made or has already left the scene is passed over.
        if (effect != nullptr && effect->getParent() != nullptr) {
            effect->runAction(engine::ScaleTo::create(seconds, factor));
        }
    }
}

void MyPlane::setPuppet(int n) {
    PlaneLayer* layer = battleLayer();
    if (layer == nullptr || n < 1) {
        return;
    }
    // Effects start at scale zero and stay unseen until scaleRingEffects enlarges them.
    const auto makeEffect = [layer](const char* movement, int z) {
        engine::Armature* effect = engine::Armature::create("fighter1_2");
        if (effect != nullptr) {
            effect->setPosition(kRingCentre);
            effect->getAnimation()->play(movement);
            effect->setScale(0);
            layer->addChild(effect, z);
        }
        return effect;
    };
    ringEffect1 = makeEffect("hot1_1", kRingEffectFrontZ);
    ringEffect2 = makeEffect("hot1_2", kRingEffectBackZ);
    for (int i = 0; i < n; ++i) {
        EnemyPlane* guard = makeGuard();
        if (guard == nullptr) {
            continue;
        }
        // The angle comes from the slot number, so a guard that could not be made leaves its slot
        // empty. Five guards give radius 180, the same value upPuppet's formula yields for five.
        placeGuard(guard, i, n, 36 * n);
        puppetRing->addChild(guard);
        puppets.pushBack(guard);
    }
    // The ring node is reused between skills, and a node must leave its old parent before it can
    // be added again.
    if (puppetRing->getParent() != nullptr) {
        puppetRing->removeFromParent();
    }
    puppetRing->setPosition(kRingCentre);
    layer->addChild(puppetRing.get(), kRingZ);
    for (EnemyPlane* guard : puppets) {
        engine::Node* visual = guard->showNode;
        if (engine::Armature* armature = skill::armatureOf(visual)) {
            armature->getAnimation()->play("hot1_4");
        }
        // A guard plays its entrance once, then its loop. Only after one full loop do the effects
        // grow, to 2.0, which is also upPuppet's size for five guards.
        skill::setHandler(visual, [this](engine::Armature* armature, engine::MovementEventType type,
                                         const std::string& movement) {
            if (type == engine::MovementEventType::COMPLETE && movement == "hot1_4") {
                armature->getAnimation()->play("hot1_3");
            } else if (type == engine::MovementEventType::LOOP_COMPLETE && movement == "hot1_3") {
                scaleRingEffects(2.0f, skill::kPieceMoveSeconds);
                // Comes last because it drops the very handler that is running.
                armature->getAnimation()->setMovementEventCallFunc(nullptr);
            }
        });
    }
    engine::Node* ring = puppetRing.get();
    // The turn never ends, and a sequence takes only finite steps, so a callback starts it once
    // the ring is in place.
    ring->runAction(engine::Sequence::create(
        engine::Place::create(kRingCentre), engine::CallFunc::create([ring] {
            ring->runAction(
                engine::RepeatForever::create(engine::RotateBy::create(kRingSeconds, 360)));
        })));
    Tools::getInstance()->setAngelTimes(static_cast<float>(n));
}

// Empties the ring but keeps the node for the next skill. Clearing ringVanishing puts upPuppet
// back on its ordinary path.
void MyPlane::endPuppetRing() {
    const engine::RefPtr<engine::Node> ring(puppetRing);
    ring->removeFromParent();
    ring->removeAllChildren();
    puppets.clear();
    ringVanishing = false;
    Tools::getInstance()->setAngelTimes(0);
}

// Expects the lost guard to be out of puppets already, since the new layout comes from the list's
// size.
void MyPlane::upPuppet() {
    const int n = static_cast<int>(puppets.size());
    if (ringVanishing) {
        // The effects are on their way out; a loss only lowers the multiplier, and the last
        // guard to go ends the ring even when it was lost rather than vanished.
        Tools::getInstance()->setAngelTimes(static_cast<float>(n));
        // If two of three guards have folded and the third is lost, n drops to 2 and the ring ends
        // here, as no further animation would report.
        if (puppetsVanished >= n) {
            endPuppetRing();
        }
        return;
    }
    // With no guards left the ring comes down at once, and finish101 then finds an empty list and
    // skips the folding.
    if (n == 0) {
        for (engine::Node* gone :
             {static_cast<engine::Node*>(ringEffect1.get()),
              static_cast<engine::Node*>(ringEffect2.get()), puppetRing.get()}) {
            if (gone != nullptr) {
                gone->removeFromParent();
            }
        }
        ringEffect1 = nullptr;
        ringEffect2 = nullptr;
        puppets.clear();
        Tools::getInstance()->setAngelTimes(0);
        return;
    }
    puppetsPlaced = 0;
    // The ring stands still while the guards turn to their new headings; the callback that
    // completes the count starts it again.
    puppetRing->pause();
    Tools::getInstance()->setAngelTimes(static_cast<float>(n));
    // Five guards give scale 2, four give 1.75 and a single one gives 1.
    scaleRingEffects(1 + 0.25f * static_cast<float>(n - 1), kRelayoutSeconds);
    // The circle tightens with each loss: 180 for five, 157 for four after the fraction is cut, 90
    // for one.
    const int radius = static_cast<int>(90 + 22.5f * static_cast<float>(n - 1));
    for (int k = 0; k < n; ++k) {
        EnemyPlane* guard = puppets.at(static_cast<std::size_t>(k));
        // Placed at once; only the turn is timed.
        const float from = guard->getRotation();
        placeGuard(guard, k, n, radius);
        const float to = guard->getRotation();
        guard->setRotation(from);
        guard->runAction(engine::Sequence::create(
            engine::RotateTo::create(kRelayoutSeconds, to), engine::CallFunc::create([this] {
                ++puppetsPlaced;
                if (puppetsPlaced == static_cast<int>(puppets.size())) {
                    puppetRing->resume();
                }
            })));
    }
}

void MyPlane::finish101() {
    // Guards still present are folded away over time; the steps after this block run at once and
    // do not wait for them.
    if (!puppets.empty()) {
        for (engine::Armature* effect : {ringEffect1.get(), ringEffect2.get()}) {
            if (effect != nullptr && effect->getParent() != nullptr) {
                effect->runAction(
                    engine::Sequence::create(engine::ScaleTo::create(skill::kPieceMoveSeconds, 0),
                                             engine::RemoveSelf::create()));
            }
        }
        // Reset before any folding animation starts, so its callback counts from zero.
        puppetsVanished = 0;
        ringVanishing = true;
        for (EnemyPlane* guard : puppets) {
            engine::Armature* armature = skill::armatureOf(guard->showNode);
            if (armature == nullptr) {
                continue;
            }
            // The entrance movement serves again as the exit. The new handler replaces the one
            // from setPuppet, which would otherwise send the guard back into its loop.
            armature->getAnimation()->play("hot1_4");
            armature->getAnimation()->setMovementEventCallFunc(
                [this](engine::Armature* visual, engine::MovementEventType type,
                       const std::string& movement) {
                    if (type != engine::MovementEventType::COMPLETE || movement != "hot1_4") {
                        return;
                    }
                    visual->getAnimation()->setMovementEventCallFunc(nullptr);
                    ++puppetsVanished;
                    // Compared with the present size, so a guard lost during the folding lowers
                    // the number needed.
                    if (puppetsVanished >= static_cast<int>(puppets.size())) {
                        endPuppetRing();
                    }
                });
        }
    }
    wingAniBack();
    if (battleLayer() != nullptr) {
        scalePieces(Equipment::kBattleScale);
    }
    setLauchBullet(true);
    host->closeSpecialShoot();
}
