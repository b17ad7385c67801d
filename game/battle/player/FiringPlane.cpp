/*
 * Drives the state movements of a firing plane's visual and turns each tick of its fire timer into
 * queued volleys. A tick multiplies the stored attack by atk_k, lets tickBarrage choose the
 * barrage, then hands it to the subclass for muzzle effects and shots. The stored attack is a
 * snapshot, so updateAtk has to run again after the rating or level changes.
 */
#include "game/battle/player/FiringPlane.h"

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "game/data/BarrageInfo.h"

namespace {

constexpr int kOrdinary = 1;
constexpr int kOrdinaryToErupting = 2;
constexpr int kErupting = 3;
constexpr int kEruptingToOrdinary = 4;

}  // namespace

void FiringPlane::playState(int state) {
    playOn(showSprite, "anin_" + std::to_string(state));
}

void FiringPlane::Ordinary() {
    playState(kOrdinary);
}

void FiringPlane::OrdinaryToErupting() {
    playState(kOrdinaryToErupting);
}

void FiringPlane::Erupting() {
    playState(kErupting);
}

void FiringPlane::EruptingToOrdinary() {
    playState(kEruptingToOrdinary);
}

void FiringPlane::GoBallistic() {
    OrdinaryToErupting();
}

void FiringPlane::Recovery() {
    EruptingToOrdinary();
}

// The callback captures this piece, so it must be cleared from a visual that could outlive the
// piece. It completes a transition by itself: when anin_2 ends anin_3 starts, and when anin_4 ends
// anin_1 starts. Nothing follows anin_3 here, so leaving it takes a call such as Recovery.
void FiringPlane::chainStates(bool mirroredNamesToo) {
    auto* visual = dynamic_cast<engine::Armature*>(showSprite);
    if (visual == nullptr) {
        return;
    }
    visual->getAnimation()->setMovementEventCallFunc(
        [this, mirroredNamesToo](engine::Armature*, engine::MovementEventType type,
                                 const std::string& movement) {
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            if (movement == "anin_2" || (mirroredNamesToo && movement == "anin_12")) {
                Erupting();
            } else if (movement == "anin_4" || (mirroredNamesToo && movement == "anin_14")) {
                Ordinary();
            }
        });
}

void FiringPlane::CloseAtk() {
    unschedule(schedule_selector(FiringPlane::FireStarter));
}

void FiringPlane::updateAtk() {
    atk = ratedAtk();
}

void FiringPlane::FireStarter(float) {
    QueuedShot volley;
    const BarrageInfo* barrage = tickBarrage(skillBarrages(), atk * atk_k, volley);
    if (barrage == nullptr) {
        return;
    }
    showMuzzle(*barrage);
    playMuzzleParticle(*barrage, showSprite, engine::Vec2());
    queueShots(*barrage, volley);
}
