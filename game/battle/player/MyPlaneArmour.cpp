/*
 * Puts the staged armour on the body, counts its stages and takes it off again. absolute103 leads
 * through absoluting103 to the wait for the body's cycle; thorUp flies in five stages, and
 * thorStage rises as each one's last plate lands. When thorEnd's clock runs out, upAbsFire removes
 * the stages from the top down, while takeOffArmor drops a single one. Both lead to
 * onLastPlateGone once stage 1 is off, and from there to finishAb. The steps share thorStage and
 * find the plates by name on the body's visual.
 */
#include "game/battle/player/MyPlane.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/MovementEventType.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlaneSkills.h"

namespace {

// The staged armour's plates, children of the body's visual found by name.
struct Plate {
    const char* name;
    int stage;
    const char* movement;
    // Where the plate starts its fly-in towards (0, 0) on the body. upAbsFire uses the same pair
    // as the distance to fly off, so the plate leaves the way it came.
    float x;
    float y;
    bool mirrored;
    float delay;
    // Set on exactly one plate per stage: its landing sets thorStage, and its removal in upAbsFire
    // lowers the count or ends the armour.
    bool last;
};
// The rows of a stage share one delay, the stage minus 1 in seconds. Stage 3 sets off at 2 s and,
// after half a second of flight, counts from 2.5 s; the full armour stands at 4.5 s.
constexpr Plate kPlates[] = {
    {"thor1_1", 1, "anin_10_1", 0, 400, false, 0, false},
    {"thor1_2", 1, "anin_10_2", -400, 0, false, 0, false},
    {"thor1_3", 1, "anin_10_2", 400, 0, true, 0, false},
    {"thor1_4", 1, "anin_10_3", 0, -400, false, 0, true},
    {"thor2_1", 2, "anin_11_1", -400, 0, false, 1, false},
    {"thor2_2", 2, "anin_11_1", 400, 0, true, 1, true},
    {"thor3_1", 3, "anin_12_1", -400, 0, false, 2, false},
    {"thor3_2", 3, "anin_12_1", 400, 0, true, 2, true},
    {"thor4_1", 4, "anin_13_1", 0, 400, false, 3, true},
    {"thor5_1", 5, "anin_14_1", -400, -400, false, 4, false},
    {"thor5_2", 5, "anin_14_1", 400, -400, true, 4, false},
    {"thor5_3", 5, "anin_14_2", -400, 0, false, 4, false},
    {"thor5_4", 5, "anin_14_2", 400, 0, true, 4, true},
};
constexpr const char* kBackPlates[] = {"thor6_1", "thor6_2"};
constexpr const char* kArmourExport = "fighter1_4";
constexpr int kLastStage = 5;
constexpr float kPlateSeconds = 0.5f;
constexpr float kBackPlatesStart = 4;
constexpr float kBackPlatesApart = 30;

// The back plates part when stage 2 comes off.
void moveBackPlatesApart(engine::Node* body, float delay) {
    for (int k = 0; k < 2; ++k) {
        if (engine::Node* back = body->getChildByName(kBackPlates[k])) {
            const float dx = k == 0 ? kBackPlatesApart : -kBackPlatesApart;
            back->runAction(engine::Sequence::create(
                engine::DelayTime::create(delay),
                engine::MoveBy::create(kPlateSeconds, engine::Vec2(dx, 0))));
        }
    }
}

engine::FiniteTimeAction* plateFlyIn() {
    // Built anew for each plate, because a running action belongs to one node. The fade starts
    // from the opacity of 0 that thorUp sets.
    return engine::Spawn::create(
        engine::EaseExponentialOut::create(engine::MoveTo::create(kPlateSeconds, engine::Vec2())),
        engine::FadeIn::create(kPlateSeconds));
}

}  // namespace

void MyPlane::absolute103() {
    enterSkillState();
    // In a battle the step has no delay before it; a preview waits kPieceMoveSeconds first.
    runSkillStep(inBattle ? nullptr : engine::DelayTime::create(skill::kPieceMoveSeconds),
                 &MyPlane::absoluting103);
}

void MyPlane::absoluting103() {
    wingAniLeave();
    scalePieces(skill::kSkillScale);
    waitForSkillPose(true);
}

void MyPlane::thorUp() {
    host->openSpecialShoot();
    engine::Node* body = host->getShowSprite();
    for (const Plate& plate : kPlates) {
        engine::Armature* armature = engine::Armature::create(kArmourExport);
        if (armature == nullptr) {
            continue;
        }
        armature->getAnimation()->play(plate.movement);
        armature->setPosition(plate.x, plate.y);
        if (plate.mirrored) {
            armature->setRotationSkewY(180);
        }
        body->addChild(armature, 0);
        armature->setName(plate.name);
        // Hidden until its delay is over; otherwise the plates of stage 5 would hang beside the
        // body for 4 seconds.
        armature->setOpacity(0);
        engine::ActionSteps steps;
        if (plate.delay > 0) {
            steps.push_back(engine::DelayTime::create(plate.delay));
        }
        steps.push_back(plateFlyIn());
        if (plate.last) {
            const int stage = plate.stage;
            steps.push_back(engine::CallFunc::create([this, stage] { thorStage = stage; }));
        }
        armature->runAction(engine::Sequence::create(steps));
    }
    engine::Armature* back[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
        back[k] = engine::Armature::create(kArmourExport);
        if (back[k] == nullptr) {
            return;
        }
        back[k]->setPosition(0, 0);
        if (k == 1) {
            back[k]->setRotationSkewY(180);
        }
        body->addChild(back[k], -1);
        back[k]->setName(kBackPlates[k]);
    }
    engine::Armature* first = back[0];
    engine::Armature* second = back[1];
    // One timer on the second plate starts both, so the two halves stay in step. It fires at 4 s,
    // just as stage 5 sets off.
    second->runAction(engine::Sequence::create(engine::DelayTime::create(kBackPlatesStart),
                                               engine::CallFunc::create([first, second] {
                                                   first->getAnimation()->play("anin_15_1");
                                                   second->getAnimation()->play("anin_15_1");
                                               })));
    first->getAnimation()->setMovementEventCallFunc([second](engine::Armature* armature,
                                                             engine::MovementEventType type,
                                                             const std::string& movement) {
        if (type != engine::MovementEventType::COMPLETE || movement != "anin_15_1") {
            return;
        }
        armature->getAnimation()->setMovementEventCallFunc(nullptr);
        armature->getAnimation()->play("anin_15_2");
        second->getAnimation()->play("anin_15_2");
    });
}

void MyPlane::thorEnd(float dt) {
    // Frame times add up until the first frame past kSkillSeconds. The sum is then cleared so that
    // the next count starts from 0, and removal begins at the stage reached.
    skillTime += dt;
    if (static_cast<double>(skillTime) <= skill::kSkillSeconds) {
        return;
    }
    skillTime = 0;
    unschedule(schedule_selector(MyPlane::thorEnd));
    upAbsFire(thorStage, false);
}

void MyPlane::takeOffPlate(engine::Node* plate, engine::Vec2 flyBy, int stage, bool last,
                           float delay) {
    plate->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(
            engine::EaseExponentialIn::create(engine::MoveBy::create(kPlateSeconds, flyBy)),
            engine::FadeOut::create(kPlateSeconds)),
        engine::CallFunc::create([this, plate, stage, last] {
            // Keeps the plate alive to the end of this step, since removeFromParent may drop the
            // last other reference to the node whose action is running.
            const engine::RefPtr<engine::Node> held(plate);
            plate->removeFromParent();
            if (!last) {
                return;
            }
            // Losing stage 4 leaves thorStage at 3. Losing stage 1 closes the back plates, and
            // finish103 sets the count to 0.
            if (stage >= 2) {
                thorStage = stage - 1;
            } else {
                onLastPlateGone();
            }
        })));
}

void MyPlane::onLastPlateGone() {
    engine::Node* body = host->getShowSprite();
    engine::Armature* first = skill::armatureOf(body->getChildByName(kBackPlates[0]));
    engine::Armature* second = skill::armatureOf(body->getChildByName(kBackPlates[1]));
    // The closing movement needs both back plates, since one listener removes the two. Without the
    // pair, whatever is left goes and the skill ends at once.
    if (first == nullptr || second == nullptr) {
        if (first != nullptr) {
            first->removeFromParent();
        }
        if (second != nullptr) {
            second->removeFromParent();
        }
        finishAb();
        return;
    }
    first->getAnimation()->play("anin_15_3");
    second->getAnimation()->play("anin_15_3");
    first->getAnimation()->setMovementEventCallFunc([this, second](engine::Armature* armature,
                                                                   engine::MovementEventType type,
                                                                   const std::string& movement) {
        if (type != engine::MovementEventType::COMPLETE || movement != "anin_15_3") {
            return;
        }
        armature->getAnimation()->setMovementEventCallFunc(nullptr);
        armature->removeFromParent();
        second->removeFromParent();
        finishAb();
    });
}

void MyPlane::upAbsFire(int highest, bool oneStage) {
    if (!oneStage) {
        planeState = 0;
    }
    if (highest < 1 || highest > kLastStage) {
        return;
    }
    engine::Node* body = host->getShowSprite();
    // The top stage waits 1 s and each lower one a second more: from stage 3, the stages leave at
    // 1, 2 and 3 s. A stage already gone is skipped without using up its second.
    float delay = 1;
    for (int stage = highest; stage >= 1; --stage) {
        const Plate* firstOfStage = nullptr;
        for (const Plate& plate : kPlates) {
            if (plate.stage == stage) {
                firstOfStage = &plate;
                break;
            }
        }
        if (firstOfStage == nullptr || body->getChildByName(firstOfStage->name) == nullptr) {
            continue;
        }
        for (const Plate& plate : kPlates) {
            engine::Node* node = plate.stage == stage ? body->getChildByName(plate.name) : nullptr;
            if (node != nullptr) {
                takeOffPlate(node, engine::Vec2(plate.x, plate.y), stage, plate.last, delay);
            }
        }
        if (stage == 2) {
            moveBackPlatesApart(body, delay);
        }
        if (oneStage) {
            break;
        }
        delay += 1;
    }
    // The body returns to its own chaining and ordinary state at once, while the plates are still
    // waiting out their delays.
    host->setStateChaining();
    host->Ordinary();
}

void MyPlane::finish103() {
    planeState = 0;
    thorStage = 0;
    wingAniBack();
    // Undoes the scaling of absoluting103, in a battle only; closeSpecialShoot below ends what
    // thorUp opened.
    if (battleLayer() != nullptr) {
        scalePieces(Equipment::kBattleScale);
    }
    setLauchBullet(true);
    host->closeSpecialShoot();
}

void MyPlane::removeThorArmor() {
    // No fly-out and no finishAb here: whatever plates exist go in one pass. The name tests let it
    // run at any stage, or with no armour on.
    engine::Node* body = host->getShowSprite();
    for (const Plate& plate : kPlates) {
        if (body->getChildByName(plate.name) != nullptr) {
            body->removeChildByName(plate.name);
        }
    }
    for (const char* name : kBackPlates) {
        if (body->getChildByName(name) != nullptr) {
            body->removeChildByName(name);
        }
    }
    planeState = 0;
    thorStage = 0;
}

void MyPlane::takeOffArmor() {
    // The count falls at once, not after the fly-out as in upAbsFire, so a second call during the
    // fall takes the next stage. From 4, thorStage becomes 3 and the plates of stage 4 drop.
    --thorStage;
    const int dropped = thorStage + 1;
    if (thorStage < 0 || dropped > kLastStage) {
        return;
    }
    engine::Node* body = host->getShowSprite();
    for (const Plate& plate : kPlates) {
        engine::Node* node = plate.stage == dropped ? body->getChildByName(plate.name) : nullptr;
        if (node == nullptr) {
            continue;
        }
        // Only the last plate of stage 1 leads to the common end; the plates of higher stages just
        // fall by 600 and disappear.
        const bool endsArmour = dropped == 1 && plate.last;
        node->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::EaseExponentialIn::create(
                                      engine::MoveBy::create(kPlateSeconds, engine::Vec2(0, -600))),
                                  engine::FadeOut::create(kPlateSeconds)),
            engine::CallFunc::create([this, node, endsArmour] {
                const engine::RefPtr<engine::Node> held(node);
                node->removeFromParent();
                if (endsArmour) {
                    onLastPlateGone();
                }
            })));
    }
    if (dropped == 2) {
        moveBackPlatesApart(body, 0);
    }
}
