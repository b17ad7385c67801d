/*
 * Runs the sky interlude between two stretches of ground, and the chests that bosses drop.
 * addSkyBackground starts the sky; updateSkyBackground then lowers it step by step, stops the old
 * ground and starts the sprint. When the sprint has nothing left to send, addRandomProp builds the
 * new ground and lets passSuccess2 resume the battle. The flags sprintRunning and sprintSlowing
 * tell the first fall of the clouds from the second, and changingBackground ties the new ground to
 * the sky's speed until the clouds have passed.
 */
#include "engine/actions/FadeOut.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/DigitRow.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/PropSprite.h"
#include "game/battle/scene/PlaneLayerEndless.h"
#include "game/data/RandomPick.h"

#include "game/battle/scene/PlaneLayerNodes.h"
#include "game/battle/scene/SkySprint.h"

using namespace sky_sprint;

namespace {

constexpr int kBehindEverything = -100000000;
constexpr float kGroundStopY = -100;
constexpr float kSkyDoneY = -200;
constexpr float kNewGroundY = 1200;
constexpr int kChestZ = 15;
constexpr float kChestScale = 1.2f;
constexpr float kChestDelay = 1;
constexpr int kChestChanceStep = 20;
constexpr int kMostChests = 4;
constexpr int kCounterZ = 1000;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

}  // namespace

// ---- The sky phase ----

void PlaneLayerEndless::addSkyBackground() {
    skySpeed = kSkySpeedFactor * slowestLayerSpeed();
    for (engine::Layer* strip : {skyStripA, skyStripB}) {
        if (strip != nullptr) {
            strip->setLocalZOrder(kSkyZ);
        }
    }
    groundStopped = false;
    startSkyPhase();
}

void PlaneLayerEndless::updateSkyBackground(float) {
    const float x = moveSkyStrips();
    if (skyCloudGroup != nullptr) {
        const float y = skyCloudGroup->getPositionY() - skySpeed;
        skyCloudGroup->setPosition(x + kCloudOffsetX, y);
        // This happens once per sky phase: changeBackground sends the clouds back to their start
        // without clearing groundStopped, so their second fall does not halt the newly scheduled
        // ground.
        if (y < kGroundStopY && !groundStopped) {
            groundStopped = true;
            unschedule(schedule_selector(PlaneLayer::backgroundMove));
        }
        if (y < kCloudSprintStartY && !sprintRunning && !sprintSlowing) {
            beginSprintFormations();
            // A start or final sprint already shows its effects.
            if (!sprintRuns()) {
                addChongChiEff();
            }
        } else if (y < kCloudSprintStartY && !sprintRunning && sprintSlowing && y < kSkyDoneY) {
            // Clearing the flag hands the ground back to PlaneLayer::backgroundMove, and the
            // return keeps the speed step from running on a finished phase.
            changingBackground = false;
            unschedule(schedule_selector(PlaneLayer::updateSkyBackground));
            return;
        }
    }
    // A start or final sprint holds its top speed.
    stepSprintSpeed(!sprintRuns());
    if (sprintRuns()) {
        skySpeed = kTopSprintSpeed;
    }
}

void PlaneLayerEndless::addRandomProp(float dt) {
    // Jewels and formations must both run out before the sprint ends; until then the call is
    // passed on to the base class.
    if (sprintJewelsLeft != 0 || sprintFormationsLeft >= 1) {
        PlaneLayer::addRandomProp(dt);
        return;
    }
    unschedule(schedule_selector(PlaneLayer::addRandomProp));
    refreshData();
    changeBackground();
    sprintRunning = false;
    // With these two values updateSkyBackground takes its closing branch instead of starting
    // another sprint.
    sprintSlowing = true;
    // Fixed now and captured below, so that the removal after the fade follows the same answer as
    // the fade itself, even if sprintRuns() changes meanwhile.
    const bool sprintAtEnd = sprintRuns();
    if (!sprintAtEnd) {
        for (engine::Node* effect : sprintEffects()) {
            effect->runAction(engine::FadeOut::create(kSprintEffectFadeSeconds));
        }
    }
    battle_nodes::runAfter(this, kSprintEffectFadeSeconds, [this, sprintAtEnd] {
        passSuccess2();
        if (!sprintAtEnd) {
            for (engine::Node* effect : sprintEffects()) {
                effect->removeFromParent();
            }
        }
    });
}

void PlaneLayerEndless::changeBackground() {
    changingBackground = true;
    if (skyCloudGroup != nullptr) {
        skyCloudGroup->setPosition(visibleSize().width / 2, kCloudStartY);
    }
    for (engine::Layer* strip : {skyStripA, skyStripB}) {
        if (strip != nullptr) {
            strip->setLocalZOrder(kBehindEverything);
        }
    }
    for (engine::RefVector<engine::Sprite>* pool : {&decorPool1, &decorPool2}) {
        for (engine::Sprite* decoration : *pool) {
            decoration->removeFromParent();
        }
        pool->clear();
    }
    for (engine::RefVector<engine::Layer>* halves : {&bgLowerHalves, &bgUpperHalves}) {
        for (engine::Layer* half : *halves) {
            half->removeFromParent();
        }
        halves->clear();
    }
    bgImageSprites.clear();
    bgRepeatsLeft.clear();
    decor1 = nullptr;
    decor2 = nullptr;
    addBackGround();
    schedule(schedule_selector(PlaneLayer::backgroundMove));
    // Both halves start at the same height; the next backgroundMove step sets the upper one on top
    // of the lower.
    for (engine::RefVector<engine::Layer>* halves : {&bgLowerHalves, &bgUpperHalves}) {
        for (engine::Layer* half : *halves) {
            half->setPosition(0, kNewGroundY);
        }
    }
}

void PlaneLayerEndless::backgroundMove(float dt) {
    if (!changingBackground) {
        PlaneLayer::backgroundMove(dt);
        return;
    }
    // The new ground falls in with the sky; the decorations wait.
    for (size_t i = 0; i < bgLowerHalves.size() && i < bgUpperHalves.size(); ++i) {
        engine::Layer* lower = bgLowerHalves.at(i);
        lower->setPositionY(lower->getPositionY() - skySpeed);
        // Placed from the lower half rather than moved by itself, so no gap can build up: a lower
        // half 1000 high that falls from 1200 to 1190 puts the upper one at 2190.
        bgUpperHalves.at(i)->setPositionY(lower->getPositionY() + lower->getContentSize().height);
    }
}

void PlaneLayerEndless::passSuccess2() {
    stageCleared = false;
    battleFrozen = false;
    unschedule(schedule_selector(PlaneLayer::propMove2));
    schedule(schedule_selector(PlaneLayer::propMove));
    if (myPlane != nullptr) {
        myPlane->OpenAtk();
    }
    // During a start or final sprint collisions and shooting are not switched on here, though the
    // enemies are.
    if (!sprintRuns()) {
        schedule(schedule_selector(PlaneLayer::collisionDetection));
        if (myPlane != nullptr) {
            myPlane->setLauchBullet(true);
        }
    }
    schedule(schedule_selector(PlaneLayer::addEnemyPlane), 0.5f);
    schedule(schedule_selector(PlaneLayer::updateMyPlaneState));
    schedule(schedule_selector(PlaneLayer::updateStageGroup), 0.5f);
    EnemyPlane::isLauchEnemyBullet = true;
}

// ---- Chests ----

void PlaneLayerEndless::addBaoXiangUI() {
    if (engine::Armature* icon = engine::Armature::create("prop_1")) {
        icon->getAnimation()->play("anin_88");
        icon->setScale(0.8f);
        icon->setPosition(419, 795);
        addChild(icon, kCounterZ);
    }
    // An empty sprite that only carries the sign and the digits; it must exist before the first
    // redraw, which returns on null.
    chestDigits = engine::Sprite::create();
    chestDigits->setPosition(445, 793);
    addChild(chestDigits, kCounterZ);
    chestCount = 0;
    updateBaoXiangNumSpriteByNum();
}

void PlaneLayerEndless::updateBaoXiangNumSpriteByNum() {
    if (chestDigits == nullptr) {
        return;
    }
    // The row is rebuilt whole, since the number of digits may change. The digits start at the
    // right edge of the sign, or at 0 without it.
    chestDigits->removeAllChildren();
    float x = 0;
    if (engine::Sprite* sign = engine::Sprite::createWithSpriteFrameName("num4_x.png")) {
        sign->setAnchorPoint(engine::Vec2(0, 0.5f));
        chestDigits->addChild(sign);
        x = sign->getContentSize().width;
    }
    DigitRow::addLeftToRight(chestDigits, "num4_", chestCount, x);
}

void PlaneLayerEndless::addBaoXiangNum(int n) {
    chestCount += n;
    updateBaoXiangNumSpriteByNum();
}

// The chance grows by 20 before the comparison and returns to 0 only when a drop is granted. From
// 0, the first call passes on a roll up to 20 and, if that fails, the second on one up to 40.
// Calls turned away by the chest count or an empty boss list still add to the chance.
void PlaneLayerEndless::baoXiangDiaoluo() {
    const int roll = static_cast<int>(RandomPick::pick(100));
    chestChance += kChestChanceStep;
    if (chestChance < roll || chestCount > kMostChests || bosses.empty()) {
        return;
    }
    chestChance = 0;
    // Copied by value, as the boss may be gone when the chest appears a second later.
    const engine::Vec2 at = bosses.at(0)->getPosition();
    battle_nodes::runAfter(this, kChestDelay, [this, at] {
        PropSprite* chest = Global::getInstance()->getPropSpriteFormFree();
        if (chest == nullptr) {
            return;
        }
        PropSprite::createPropWithData(at, PROP_CHEST, chest, false, 0);
        battle_nodes::addFreshChild(this, chest, kChestZ);
        if (chest->armature != nullptr) {
            chest->armature->setScale(kChestScale);
        }
    });
}
