/*
 * Takes a body skill through its whole life: entry, wait for the right animation, timed hold and
 * return to ordinary flight. absoluteField picks the skill by the host's fid, and its steps go
 * through runSkillStep and waitForSkillPose until onSkillPose starts the clock. endAbsoluteField
 * closes a skill that runs its full time, while endAb can break one off at any stage. They share
 * planeState, which tells whether a skill is on, and skillFinished, which keeps finishAb from
 * running twice.
 */
#include "game/battle/player/MyPlane.h"

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/core/Scheduler.h"
#include "game/app/AudioUtil.h"
#include "game/battle/player/Equipment.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlaneSkills.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/Flight.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/hangar/PlaneDisplayLayer.h"

namespace {

// Marks the queued step, so endAb can stop it without touching the sprite's other actions.
constexpr int kSkillStepTag = 0x5c11;
// An early end before this much of the clock gives the skill back at the next cooldown tick.
constexpr double kRefundSeconds = 8.0 / 3.0;
constexpr int kTrailingWingman = 201;
constexpr int kFadingWingman = 203;
constexpr int kBehindBodyZ = -5;

// The damage counter's fly-out.
constexpr int kCounterFlashDigit = 4;
constexpr int kCounterFlashZ = 9;
constexpr float kCounterFlySeconds = 0.2f;
constexpr float kCounterWaitSeconds = 2.5f;

}  // namespace

// Null in the preview and also under a parent of another type, so callers use it as their test for
// battle-only work.
PlaneLayer* MyPlane::battleLayer() const {
    return inBattle ? dynamic_cast<PlaneLayer*>(getParent()) : nullptr;
}

// The counterpart of battleLayer: inBattle decides between them, so at most one of the two is
// non-null.
PlaneDisplayLayer* MyPlane::previewLayer() const {
    return inBattle ? nullptr : dynamic_cast<PlaneDisplayLayer*>(getParent());
}

// Gives clockwise degrees from upright: up (0, 1) gives 0, right (1, 0) gives 90 and left (-1, 0)
// gives -90.
float MyPlane::rotationAlong(engine::Vec2 direction) {
    return -std::atan2(direction.y, direction.x) * flight::kDegreesPerRadian + 90;
}

void MyPlane::absoluteField() {
    hitInvulnerable = false;
    // Cleared before the skill starts; a leftover true would make endAb believe the clock had
    // already cleaned up.
    skillFinished = false;
    switch (host->getFid()) {
        case skill::kBombBody:
            absolute100();
            break;
        case skill::kPuppetBody:
            absolute101();
            break;
        case skill::kCatchBody:
            absolute102();
            break;
        case skill::kArmourBody:
            absolute103();
            break;
        default:
            break;
    }
    if (PlaneLayer* layer = battleLayer()) {
        layer->playJueShaBg(host->getFid());
    }
}

// Must come before runSkillStep and any piece movement, because in battle it stops all actions on
// the pieces and would cancel them.
void MyPlane::enterSkillState() {
    planeState = skill::kSkillState;
    // The follow schedule sets wingman positions and would fight the moves the skill is about to
    // run.
    followWingmen(false);
    if (battleLayer() != nullptr) {
        for (Equipment* piece : pieces()) {
            piece->getShowSprite()->stopAllActions();
            // An action stopped halfway through a fade would leave the piece partly transparent.
            piece->getShowSprite()->setOpacity(255);
        }
    } else if (PlaneDisplayLayer* preview = previewLayer()) {
        setFireRating(1);
        preview->CloseAtk();
    }
}

// The schedule belongs to the layer, not to this node, so it is switched on whichever layer is the
// parent; with neither, nothing happens.
void MyPlane::followWingmen(bool on) {
    if (PlaneLayer* layer = battleLayer()) {
        const engine::SEL_SCHEDULE follow = schedule_selector(PlaneLayer::updateWingPlanePosition);
        on ? layer->schedule(follow) : layer->unschedule(follow);
    } else if (PlaneDisplayLayer* preview = previewLayer()) {
        const engine::SEL_SCHEDULE follow =
            schedule_selector(PlaneDisplayLayer::updateWingPlanePosition);
        on ? preview->schedule(follow) : preview->unschedule(follow);
    }
}

// Queues the next stage as a member function, after the given action or alone when that is null.
// The tag sits on the whole sequence, so stopping it drops both the wait and the call.
void MyPlane::runSkillStep(engine::FiniteTimeAction* before, Step step) {
    engine::FiniteTimeAction* call = engine::CallFunc::create([this, step] { (this->*step)(); });
    engine::Action* sequence =
        before != nullptr ? engine::Sequence::create(before, call) : engine::Sequence::create(call);
    sequence->setTag(kSkillStepTag);
    host->getShowSprite()->runAction(sequence);
}

// Runs beside the tagged step and carries no tag, so endAb's stop by tag leaves the scaling to
// finish.
void MyPlane::scalePieces(float factor) {
    for (Equipment* piece : pieces()) {
        piece->getShowSprite()->runAction(
            engine::ScaleTo::create(skill::kPieceMoveSeconds, factor));
    }
}

// Installs a handler that leads the body to the end of an ordinary pass and, for skills other than
// armour, on to the skill pose. A body in anin_2, for example, goes through anin_3 and anin_4 to
// anin_1, and the end of that pass calls onOrdinaryCycleEnd.
void MyPlane::waitForSkillPose(bool armour) {
    engine::Armature* body = skill::armatureOf(host->getShowSprite());
    if (body == nullptr) {
        return;
    }
    // Read once, before anything is replayed, so the handler keeps judging by where the body stood
    // when the wait began.
    const std::string current = body->getAnimation()->getCurrentMovementID();
    // In its ordinary loop the body moves on at the end of the pass; anywhere else it first
    // plays its way back to one ordinary pass, which ends the wait when it completes.
    const bool looping = current == "anin_1";
    skill::setHandler(
        body, [this, armour, looping](engine::Armature* visual, engine::MovementEventType type,
                                      const std::string& movement) {
            const bool complete = type == engine::MovementEventType::COMPLETE;
            const bool loopEnd = type == engine::MovementEventType::LOOP_COMPLETE;
            // A body already looping reports the end of a pass as LOOP_COMPLETE, while a pass
            // played once reports COMPLETE.
            if (movement == "anin_1" && ((looping && loopEnd) || (!looping && complete))) {
                onOrdinaryCycleEnd(armour);
            } else if (!looping && complete && movement == "anin_2") {
                visual->getAnimation()->playWithNames({"anin_3", "anin_4", "anin_1"}, -1, false);
            } else if (!looping && loopEnd && movement == "anin_3") {
                visual->getAnimation()->playWithNames({"anin_4", "anin_1"}, -1, false);
            } else if (!looping && complete && movement == "anin_4") {
                visual->getAnimation()->play("anin_1", -1, engine::ArmatureAnimation::kLoopOnce);
            } else if (!armour && complete && movement == "anin_10") {
                onSkillPose();
            }
        });
    // The handler has no way on from any other movement, so the ordinary pass is started here
    // directly.
    if (current != "anin_1" && current != "anin_2" && current != "anin_3" && current != "anin_4") {
        body->getAnimation()->play("anin_1", -1, engine::ArmatureAnimation::kLoopOnce);
    }
}

void MyPlane::onOrdinaryCycleEnd(bool armour) {
    // The handler is left in place on this path, because it still has to hear the end of anin_10.
    if (!armour) {
        host->OrdinaryToAbsolute();
        return;
    }
    thorUp();
    // Armour is timed by thorEnd instead of endAbsoluteField, which is why endAb unschedules both.
    schedule(schedule_selector(MyPlane::thorEnd));
    // Last on purpose: it replaces the handler this call came from.
    skill::setHandler(host->getShowSprite(), nullptr);
}

// The skill clock starts here, so the entry moves and the wait for the pose do not count towards
// the skill's time.
void MyPlane::onSkillPose() {
    if (host->getFid() == skill::kCatchBody) {
        // The catching timer and the drawing need a battle layer, but the special shot opens in
        // the preview too.
        if (PlaneLayer* layer = battleLayer()) {
            schedule(schedule_selector(MyPlane::checkAndCatchEnemy), skill::kCatchTick);
            layer->openDraw(skill::kDrawSeconds);
        }
        host->openSpecialShoot();
    }
    host->Absoluting();
    schedule(schedule_selector(MyPlane::endAbsoluteField));
    skill::setHandler(host->getShowSprite(), nullptr);
}

// Adds up frame times until the skill's length is reached, then cleans up and starts the closing
// animation.
void MyPlane::endAbsoluteField(float dt) {
    skillTime += dt;
    if (skillTime < skill::kSkillSeconds) {
        return;
    }
    skillTime = 0;
    // From here until the closing animation ends, endAb knows that finishAb has already run.
    skillFinished = true;
    unschedule(schedule_selector(MyPlane::endAbsoluteField));
    finishAb();
    host->AbsolutingToOrdinary();
    // planeState stays at the skill value until anin_12 completes, so endAb can still break in
    // during the closing animation.
    skill::setHandler(
        host->getShowSprite(),
        [this](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            if (movement == "anin_12") {
                host->Ordinary();
                leftWingman->Ordinary();
                rightWingman->Ordinary();
                planeState = 0;
                skillFinished = false;
                host->setStateChaining();
            } else if (movement == "anin_2") {
                host->Erupting();
            } else if (movement == "anin_4") {
                host->Ordinary();
            }
        });
}

// Undoes what the chosen skill set up. Both endings come through here, so each finish routine must
// also cope with a skill that never reached its pose.
void MyPlane::finishAb() {
    switch (host->getFid()) {
        case skill::kBombBody:
            finish100();
            break;
        case skill::kPuppetBody:
            finish101();
            break;
        case skill::kCatchBody:
            finish102();
            break;
        case skill::kArmourBody:
            finish103();
            break;
        default:
            break;
    }
    if (PlaneLayer* layer = battleLayer()) {
        layer->stopJueShaBg();
        flyOutDamageCounter(layer);
    }
}

// Throws the damage digits and their title up and to the left, holds them for 2.5 seconds and
// parks them at (-100, -100), below and left of the layer's origin.
void MyPlane::flyOutDamageCounter(PlaneLayer* layer) {
    const engine::Vec2 flyBy(-150, 350);
    const engine::Vec2 parked(-100, -100);
    engine::FiniteTimeAction* fly =
        engine::Spawn::create(engine::MoveBy::create(kCounterFlySeconds, flyBy),
                              engine::ScaleTo::create(kCounterFlySeconds, 2));
    engine::FiniteTimeAction* wait = engine::DelayTime::create(kCounterWaitSeconds);
    engine::FiniteTimeAction* park = engine::Place::create(parked);
    const int digits = static_cast<int>(layer->zshDigits.size());
    // Digits are keyed from 0, and the lookup passes over a missing key or an empty slot without
    // adding an entry.
    for (int key = 0; key < digits; ++key) {
        const auto found = layer->zshDigits.find(key);
        if (found != layer->zshDigits.end() && found->second != nullptr) {
            // A running action keeps its own progress and target, so each digit needs its own
            // clones.
            found->second->runAction(
                engine::Sequence::create(fly->clone(), wait->clone(), park->clone()));
        }
    }
    engine::Node* title = layer->getChildByName("jssh");
    if (title == nullptr) {
        return;
    }
    // The flash and the sound hang on the title's flight, so they come as the digits land and are
    // left out when there is no title.
    title->runAction(engine::Sequence::create(
        engine::MoveBy::create(kCounterFlySeconds, flyBy), engine::CallFunc::create([layer] {
            engine::Armature* flash = engine::Armature::create("war_eff_a");
            const auto digit = layer->zshDigits.find(kCounterFlashDigit);
            if (flash != nullptr) {
                if (digit != layer->zshDigits.end() && digit->second != nullptr) {
                    flash->setPosition(digit->second->getPosition());
                }
                layer->addChild(flash, kCounterFlashZ);
                flash->getAnimation()->play("weff2_1");
                flash->getAnimation()->setMovementEventCallFunc([](engine::Armature* armature,
                                                                   engine::MovementEventType type,
                                                                   const std::string& movement) {
                    if (type == engine::MovementEventType::COMPLETE && movement == "weff2_1") {
                        // The handler is dropped before the flash leaves the layer, since leaving
                        // may free it.
                        armature->getAnimation()->setMovementEventCallFunc(nullptr);
                        armature->removeFromParent();
                    }
                });
            }
            layer->zhengdong(1);
            AudioUtil::playEffect("skill_eff2", false, 1, 0, 1);
        }),
        wait->clone(), park->clone()));
}

// Ends the skill at whatever stage it has reached; outside the skill state it does nothing, so
// repeated calls do no harm.
void MyPlane::endAb() {
    if (planeState != skill::kSkillState) {
        return;
    }
    // Saved before the flag is cleared, because the cleanup and the refund below both depend on
    // it.
    const bool clockEnded = skillFinished;
    skillFinished = false;
    // Without this a queued step could fire after the end and start the skill's second half in
    // ordinary flight.
    host->getShowSprite()->stopActionByTag(kSkillStepTag);
    // When the clock ran out, endAbsoluteField has already called finishAb, and a second call
    // would fly the wingmen in and the counter out again.
    if (!clockEnded) {
        finishAb();
    }
    if (host->getFid() == skill::kArmourBody) {
        unschedule(schedule_selector(MyPlane::thorEnd));
        removeThorArmor();
    }
    host->setStateChaining();
    host->Ordinary();
    leftWingman->Ordinary();
    rightWingman->Ordinary();
    planeState = 0;
    unschedule(schedule_selector(MyPlane::endAbsoluteField));
    // A skill broken off at 2.5 seconds, or before its pose with the clock at 0, clears the
    // cooldown; at 3 seconds it does not. The clock is also 0 after a full run, hence the
    // clockEnded test.
    if (!clockEnded && static_cast<double>(skillTime) < kRefundSeconds) {
        if (PlaneLayer* layer = battleLayer()) {
            layer->superSkillCooldownLeft = 0;
        }
    }
    // Reset only now, because the refund test above still reads it.
    skillTime = 0;
}

// Flies both wingmen up and outwards, then puts them back in their slots hidden. One callback on
// the left handles both, as the two moves last equally long.
void MyPlane::wingAniLeave() {
    engine::Node* left = leftWingman->getShowSprite();
    engine::Node* right = rightWingman->getShowSprite();
    left->stopAllActions();
    right->stopAllActions();
    left->runAction(engine::Sequence::create(
        engine::MoveBy::create(skill::kPieceMoveSeconds, engine::Vec2(-400, 500)),
        engine::CallFunc::create([this, left, right] {
            // Read on arrival, not at departure, so the slots match where the host is now.
            const engine::Vec2 body = host->getShowSprite()->getPosition();
            left->setPosition(body + leftWingman->getOffset());
            right->setPosition(body + rightWingman->getOffset());
            const int fid = leftWingman->getFid();
            // This wingman is hidden by opacity and the others by visibility; wingAniBack makes
            // the same choice, and the two must agree or a wingman stays hidden.
            if (fid == kFadingWingman) {
                left->setOpacity(0);
                right->setOpacity(0);
            } else {
                left->setVisible(false);
                right->setVisible(false);
            }
            // Only these two kinds go on following while hidden, placed behind the body; for the
            // others following stays off until wingAniBack.
            if (fid != kTrailingWingman && fid != kFadingWingman) {
                return;
            }
            followWingmen(true);
            leftWingman->setLocalZOrder(kBehindBodyZ);
            rightWingman->setLocalZOrder(kBehindBodyZ);
        })));
    right->runAction(engine::MoveBy::create(skill::kPieceMoveSeconds, engine::Vec2(400, 500)));
}

// Reverses wingAniLeave: the wingmen reappear 500 below their slots and 400 to the outside, then
// glide in.
void MyPlane::wingAniBack() {
    const int fid = leftWingman->getFid();
    if (fid == kTrailingWingman || fid == kFadingWingman) {
        followWingmen(false);
        leftWingman->setLocalZOrder(0);
        rightWingman->setLocalZOrder(0);
    }
    engine::Node* left = leftWingman->getShowSprite();
    engine::Node* right = rightWingman->getShowSprite();
    // Also cancels a departure still under way, whose callback would otherwise hide the wingmen
    // again.
    left->stopAllActions();
    right->stopAllActions();
    const engine::Vec2 body = host->getShowSprite()->getPosition();
    const engine::Vec2 leftTarget = body + leftWingman->getOffset();
    const engine::Vec2 rightTarget = body + rightWingman->getOffset();
    left->setPosition(leftTarget + engine::Vec2(-400, -500));
    right->setPosition(rightTarget + engine::Vec2(400, -500));
    if (fid == kFadingWingman) {
        left->setOpacity(255);
        right->setOpacity(255);
    } else {
        left->setVisible(true);
        right->setVisible(true);
    }
    left->runAction(engine::MoveTo::create(skill::kPieceMoveSeconds, leftTarget));
    right->runAction(
        engine::Sequence::create(engine::MoveTo::create(skill::kPieceMoveSeconds, rightTarget),
                                 engine::CallFunc::create([this] {
                                     // Following resumes only on arrival, since it would pull the
                                     // wingmen out of the glide; the preview's attack waits for
                                     // the same moment.
                                     followWingmen(true);
                                     if (PlaneDisplayLayer* preview = previewLayer()) {
                                         setFireRating(1);
                                         preview->OpenAtk();
                                     }
                                 })));
}

// Both schedules share one interval, but their first delays of 0.1 and 0.11 seconds set them
// slightly apart. They live on the layer, so finish100 has to remove them there.
void MyPlane::jinGanugAbAtk() {
    if (PlaneLayer* layer = battleLayer()) {
        layer->schedule(schedule_selector(PlaneLayer::huangFengShoot), skill::kCatchTick,
                        engine::REPEAT_FOREVER, 0.1f);
        layer->schedule(schedule_selector(PlaneLayer::huangFengShoot2), skill::kCatchTick,
                        engine::REPEAT_FOREVER, 0.11f);
    }
}
