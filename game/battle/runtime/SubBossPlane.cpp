/*
 * Runs a destructible part of a boss through a list of forms, each with its own health share,
 * place, movements and barrage waves. The part is built hidden; initWithHp lists it among the
 * enemies and gives it health, and startLauchBullet sets off its volleys. Damage goes through
 * subLive to the part and on to the boss. When a form's health is gone, planeDie moves to the next
 * form through enterForm, or ends the part through burnOut.
 */
#include "game/battle/runtime/SubBossPlane.h"

#include <algorithm>
#include <numeric>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/data/ParticleModel.h"

namespace {

constexpr int kMarkerZ = 500;
constexpr uint8_t kMarkerOpacity = 190;
constexpr float kMarkerBob = 10;
constexpr int kPartExplosion = 3;
// The shortest wait between volleys, so that a form without an interval cannot spin a frame.
constexpr float kShortestVolleyGap = 1.0f / 60;
const char* const kMarkerFrame = "war_key1.png";

}  // namespace

SubBossPlane* SubBossPlane::createSubBossPlane(const std::vector<WuQiHz>& forms,
                                               const std::string& armatureName, BossPlane* boss,
                                               PlaneLayer* layer) {
    auto* part = new SubBossPlane();
    if (!part->initSubBoss(forms, armatureName, boss, layer)) {
        part->release();
        return nullptr;
    }
    part->autorelease();
    return part;
}

bool SubBossPlane::initSubBoss(const std::vector<WuQiHz>& partForms,
                               const std::string& armatureName, BossPlane* owner,
                               PlaneLayer* layer) {
    // At least one form is required, since setup and initWithHp read the first without asking
    // again.
    if (partForms.empty() || owner == nullptr || !EnemyPlane::init()) {
        return false;
    }
    boss = owner;
    forms = partForms;
    formIndex = 0;
    const WuQiHz& first = forms.front();
    engine::Armature* visual = engine::Armature::create(armatureName);
    visual->getAnimation()->play(first.a2);
    showNode = visual;
    addChild(showNode);
    pointWavesAt(first);
    waveLimit = kGone;
    hpBarShown = true;
    formChanged = true;
    formAnimation = kNoSecondForm;
    attackedPriority = first.priority;
    planeType = ENEMY_BOSS_PART;
    // The scale must be set before placeAndMirror, which multiplies the form's position by it.
    showNode->setScale(boss->showNode != nullptr ? boss->showNode->getScale() : 1.0f);
    pLayer = layer;
    fireStarted = false;
    setVisible(false);
    refreshCollisionRect();
    explosionType = kPartExplosion;
    paused = false;
    placeAndMirror(first);
    // This hidden marker serves until initWithHp replaces it with one attached to the boss.
    marker = FrameSprite::orEmpty(kMarkerFrame);
    marker->setVisible(false);
    addChild(marker, kMarkerZ);
    makeFlames();
    return true;
}

void SubBossPlane::makeFlames() {
    // The first form alone decides the flames. They are prepared here but join the scene only in
    // burnOut; a fires value of 0 or an unknown particle leaves the part without them.
    const int fire = forms.front().fires;
    const ParticleModel* model = fire != 0 ? MyUtil::getParticleModelById(fire) : nullptr;
    if (model == nullptr) {
        return;
    }
    flames = engine::ParticleSystem::create("animation/particle/" + model->info);
    if (flames != nullptr) {
        flames->setScale(model->ratio);
    }
}

// Null once burnOut has dropped the show node, so callers check the answer.
engine::Armature* SubBossPlane::armature() {
    return dynamic_cast<engine::Armature*>(showNode);
}

float SubBossPlane::formHp(const WuQiHz& form) const {
    // A form with 25 percent of a boss health of 8000 has 2000.
    return static_cast<float>(form.hpPercent) * bossHp / 100;
}

void SubBossPlane::pointWavesAt(const WuQiHz& form) {
    // These are borrowed pointers into the form's own data, so the form has to outlive their use.
    // Counting restarts at the first wave.
    waveBarrages = form.waveBarrageIds.get();
    waveDelays = form.waveDelays.get();
    waveAttacks = form.waveAttacks.get();
    waveCount = static_cast<int>(form.waveBarrageIds->size());
    waveCounter = 0;
}

void SubBossPlane::placeAndMirror(const WuQiHz& form) {
    const float scale = showNode != nullptr ? showNode->getScale() : 1.0f;
    // At scale 0.5 a form placed at (100, -40) puts the part at (50, -20).
    setPosition(engine::Vec2(form.x, form.y) * scale);
    if (showNode != nullptr) {
        showNode->setRotation3D(form.flip == 1 ? engine::Vec3(0, 180, 0) : engine::Vec3(0, 0, 0));
    }
}

void SubBossPlane::initWithHp(float fullHp) {
    Global* pools = Global::getInstance();
    pools->enemyPlanes.pushBack(this);
    bullets.clear();
    lifeMissiles.clear();
    hpBarShown = true;
    // Has to come before formHp, which takes its percentage of this value.
    bossHp = fullHp;
    score = 0;
    maxHp = formHp(forms.front());
    hp = maxHp;
    hpBarCount = 0;
    setVisible(true);
    if (marker != nullptr) {
        marker->removeFromParent();
    }
    marker = FrameSprite::orEmpty(kMarkerFrame);
    marker->setVisible(getAttacked());
    marker->setOpacity(kMarkerOpacity);
    // The base class's getPosition gives the part's own offset, which is what a child of the boss
    // needs; the override would add the boss's position a second time.
    marker->setPosition(engine::Node::getPosition());
    boss->addChild(marker, kMarkerZ);
    // Ten units down and ten back up, so the marker does not wander however long it bobs.
    marker->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(1, engine::Vec2(0, -kMarkerBob)),
                                 engine::MoveBy::create(1, engine::Vec2(0, kMarkerBob)))));
}

void SubBossPlane::showMarker(bool shown) {
    if (marker != nullptr) {
        marker->setVisible(shown);
    }
}

void SubBossPlane::startLauchBullet() {
    // A second call would stack another endless volley loop on the first. Later forms call
    // updateLauchBullet directly, after planeDie has stopped the old loop.
    if (fireStarted) {
        return;
    }
    fireStarted = true;
    updateLauchBullet();
}

void SubBossPlane::updateLauchBullet() {
    if (attackedPriority == kGone || paused ||
        static_cast<std::size_t>(formIndex) >= forms.size()) {
        return;
    }
    const WuQiHz& form = forms[static_cast<std::size_t>(formIndex)];
    // The volley comes before the wait, so a form opens fire without first sitting out its
    // interval. The turning below is a separate action and runs alongside.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([this] { lauchBullet(); }),
        engine::DelayTime::create(std::max(form.fireInterval, kShortestVolleyGap)))));
    if (form.rotateTimes == 0) {
        return;
    }
    // Durations and angles are paired by index, and a surplus in the longer list is ignored.
    const std::size_t steps = std::min(form.rotateDurations.size(), form.rotateAngles.size());
    const float turnSeconds =
        std::accumulate(form.rotateDurations.begin(), form.rotateDurations.begin() + steps, 0.0f);
    // A turn that takes no time cannot be repeated without end.
    if (steps == 0 || turnSeconds <= 0) {
        return;
    }
    engine::ActionSteps turns;
    for (std::size_t step = 0; step < steps; ++step) {
        turns.push_back(engine::RotateBy::create(form.rotateDurations[step],
                                                 static_cast<float>(form.rotateAngles[step])));
    }
    // A negative count means turning practically without end, by way of a very large repeat count.
    const unsigned int times =
        form.rotateTimes < 0 ? 2147483647u : static_cast<unsigned int>(form.rotateTimes);
    runAction(engine::Repeat::create(engine::Sequence::create(turns), times));
}

void SubBossPlane::lauchBullet() {
    if (static_cast<std::size_t>(formIndex) >= forms.size() || waveCount <= 0 ||
        waveDelays == nullptr) {
        return;
    }
    // Waves come round again: with 3 waves, a counter of 4 picks wave 1. The delay list may be
    // shorter than the barrage list, hence the check that follows.
    const auto wave = static_cast<std::size_t>(waveCounter % waveCount);
    if (wave >= waveDelays->size()) {
        return;
    }
    const std::vector<float>& delays = (*waveDelays)[wave];
    if (waveCounter >= waveLimit || delays.empty()) {
        return;
    }
    const WuQiHz& form = forms[static_cast<std::size_t>(formIndex)];
    // The names are copied because the callbacks run after this method has returned.
    const std::string attackMovement = form.awp;
    const std::string mainMovement = form.a2;
    // Delays of 0.5, 0.2 and 0.3 start the attack movement at 0.5 seconds; the main one returns 1
    // + 0.5 seconds later, at 2. The check for an empty list above makes it valid to skip the
    // first entry.
    const float rest = std::accumulate(delays.begin() + 1, delays.end(), 0.0f);
    runAction(engine::Sequence::create(engine::DelayTime::create(std::max(delays.front(), 0.0f)),
                                       engine::CallFunc::create([this, attackMovement] {
                                           if (engine::Armature* shown = armature()) {
                                               shown->getAnimation()->play(attackMovement);
                                           }
                                       }),
                                       engine::DelayTime::create(std::max(1 + rest, 0.0f)),
                                       engine::CallFunc::create([this, mainMovement] {
                                           if (engine::Armature* shown = armature()) {
                                               shown->getAnimation()->play(mainMovement);
                                           }
                                       })));
    EnemyPlane::lauchBullet(nullptr);
}

engine::Vec2 SubBossPlane::getPosition() {
    const engine::Vec2 own = engine::Node::getPosition();
    // Adds the boss's position to the part's own offset, so callers get the place in the boss's
    // frame of reference.
    return boss != nullptr ? own + boss->getPosition() : own;
}

float SubBossPlane::getHeDanATK(float bombPower) {
    // Counting at least one bar avoids a division by zero. With a bomb power of 1000, a boss
    // health of 9000, 3 bars and a count of 2, the result is (300 + 600) / 2 * 0.5 = 225.
    const float bars = static_cast<float>(std::max(boss->hpBarCount, 1));
    return (bombPower * 0.3f + bossHp / bars * 0.2f) / static_cast<float>(boss->getAttkedCount()) *
           0.5f;
}

bool SubBossPlane::subLive(float damage) {
    // A form change or the part's end may drop the last references to it.
    const engine::RefPtr<SubBossPlane> self(this);
    const engine::RefPtr<BossPlane> owner(boss);
    // Kept because planeDie may refill hp for the next form.
    const float before = hp;
    hp -= damage * puppetFactor();
    if (hp <= 0) {
        planeDie();
    }
    // The boss loses no more than the part had left: a hit of 80 on a part with 50 costs the boss
    // 50.
    return owner->subLive(std::min(before, damage));
}

void SubBossPlane::planeDie() {
    const engine::RefPtr<SubBossPlane> self(this);
    AudioUtil::playEffect("bomb1", false, 1, 0, 1);
    if (pLayer != nullptr) {
        // Played before the form changes, while the part still stands where the old form was.
        pLayer->playBaoZa(explosionType, getPosition());
    }
    // Ends the old form's volleys and turns, which would otherwise run on beside the next form's.
    // The angle they left is cleared too.
    stopAllActions();
    setRotation(0);
    ++formIndex;
    // With three forms, the third defeat raises the index to 3 and the part burns out.
    if (static_cast<std::size_t>(formIndex) < forms.size()) {
        enterForm(forms[static_cast<std::size_t>(formIndex)]);
    } else {
        burnOut();
    }
    // The boss is told at the end of each form, not just the last.
    boss->subBossDie();
}

void SubBossPlane::enterForm(const WuQiHz& form) {
    engine::Armature* shown = armature();
    // Equal names mean there is no transition, so firing resumes at once. Otherwise the first
    // movement plays once, and its completion starts the main movement and the volleys.
    if (form.a1 == form.a2) {
        if (shown != nullptr) {
            shown->getAnimation()->play(form.a2);
        }
        updateLauchBullet();
    } else if (shown != nullptr) {
        const std::string transition = form.a1;
        const std::string main = form.a2;
        // Hooked up before the transition plays, so that its completion is not missed.
        shown->getAnimation()->setMovementEventCallFunc(
            [this, transition, main](engine::Armature* armature, engine::MovementEventType type,
                                     const std::string& id) {
                if (type != engine::MovementEventType::COMPLETE || id != transition) {
                    return;
                }
                armature->getAnimation()->play(main, -1, 1);
                refreshCollisionRect();
                updateLauchBullet();
                // Unhooked last, because replacing the callback can end the life of the names it
                // captured.
                armature->getAnimation()->setMovementEventCallFunc(nullptr);
            });
        shown->getAnimation()->play(transition, -1, engine::ArmatureAnimation::kLoopOnce);
    }
    refreshCollisionRect();
    placeAndMirror(form);
    // The new priority and full health count at once, even while a transition is still playing.
    // The boss is asked to update only after the part's own priority is in place.
    attackedPriority = form.priority;
    maxHp = formHp(form);
    hp = maxHp;
    pointWavesAt(form);
    boss->updateAttackedPriority();
}

void SubBossPlane::burnOut() {
    setAttacked(false);
    // This mark also keeps updateLauchBullet from starting any more volleys.
    attackedPriority = kGone;
    boss->updateAttackedPriority();
    Global::getInstance()->enemyPlanes.eraseObject(this);
    if (flames != nullptr && showNode != nullptr) {
        // The flames take their place from the show node, so this has to happen before it is
        // removed.
        flames->setPosition(showNode->getPosition() * showNode->getScale());
        addChild(flames);
    }
    if (showNode != nullptr) {
        showNode->removeFromParent();
        showNode = nullptr;
    }
    // Leaving the boss's list may give up the last outside reference; the one planeDie holds keeps
    // the part alive until that call ends.
    boss->parts.eraseObject(this);
}
