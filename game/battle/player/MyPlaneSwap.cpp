/*
 * Plays the change of one piece of the plane when a new record id is chosen. refreshByFidAndTag
 * stores the id, then either flies the old visual away or, on the first swap of that kind, goes
 * straight to addMyPlaneByTag, which rebuilds the visual, brings it in and restarts the fire on
 * arrival. Deputy and armor swaps have no flight and restart the fire after a fixed delay. The
 * first-swap flags are statics of PlaneDisplayLayer, copied to the settings store as they are set.
 */
#include "game/battle/player/MyPlane.h"

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/DeputyWeapons.h"
#include "game/battle/player/Equipment.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlaneSkills.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/Shake.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneDisplayLayer.h"

namespace {

// Swap kinds of the hangar.
constexpr int kSwapBody = 1;
constexpr int kSwapWingmen = 2;
constexpr int kSwapDeputy = 3;
constexpr int kSwapArmor = 4;
constexpr float kSwapShakeTime = 0.1f;
constexpr float kSwapShakeStrength = 10.0f;
constexpr int kArrivalParticleZOrder = 210;

void playSwapSound() {
    AudioUtil::playEffect("shit", false, 1, 0, 1);
}

// A short burst on the visual that removes itself after a second.
void playArrivalBurst(engine::Node* visual) {
    engine::ParticleSystemQuad* burst =
        engine::ParticleSystemQuad::create("animation/ui/respop1_tx.plist");
    // Without the particle effect the swap still goes on; just the burst is left out.
    if (burst == nullptr) {
        return;
    }
    burst->setPosition(0, 0);
    visual->addChild(burst, kArrivalParticleZOrder);
    burst->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::RemoveSelf::create()));
}

}  // namespace

// Tells whether this kind was swapped before: the first call returns false and later ones true.
// Only the step from 0 to 1 writes and flushes the settings, so repeated swaps cost no storage
// access.
bool MyPlane::markSwapKind(int& flag, const char* key) {
    if (flag != 0) {
        return true;
    }
    flag = 1;
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setIntegerForKey(key, 1);
    settings->flush();
    return false;
}

// Shakes the node three levels above the plane. If an ancestor on the way is absent, nothing is
// shaken.
void MyPlane::shakeHolder() {
    engine::Node* preview = getParent();
    engine::Node* holder = preview != nullptr && preview->getParent() != nullptr
                               ? preview->getParent()->getParent()
                               : nullptr;
    if (holder != nullptr) {
        holder->runAction(Shake::create(kSwapShakeTime, kSwapShakeStrength));
    }
}

void MyPlane::refreshByFidAndTag(int fid, int kind) {
    switch (kind) {
        case kSwapBody:
            // Set before either path runs, because addMyPlaneByTag reads this id back to look up
            // the wingmen's offsets.
            host->setFid(fid);
            if (markSwapKind(PlaneDisplayLayer::s_planeM, "s_m")) {
                AudioUtil::playEffect("flyaway", false, 1, 0, 1);
                host->runAction(engine::Sequence::create(
                    engine::MoveBy::create(0.5f, engine::Vec2(0, 888)),
                    engine::CallFunc::create([this] { addMyPlaneByTag(kSwapBody); })));
            } else {
                addMyPlaneByTag(kSwapBody);
            }
            break;
        case kSwapWingmen:
            leftWingman->setFid(fid);
            rightWingman->setFid(fid);
            if (markSwapKind(PlaneDisplayLayer::s_planeLJ, "s_lj")) {
                // Only the left wingman carries the callback. It rebuilds both sides, and both
                // flights last 0.4 seconds, so a second callback would do the work twice.
                leftWingman->runAction(engine::Sequence::create(
                    engine::MoveBy::create(0.4f, engine::Vec2(-600, 0)),
                    engine::CallFunc::create([this] { addMyPlaneByTag(kSwapWingmen); })));
                rightWingman->runAction(engine::MoveBy::create(0.4f, engine::Vec2(600, 0)));
            } else {
                addMyPlaneByTag(kSwapWingmen);
            }
            break;
        case kSwapDeputy:
        case kSwapArmor:
            (kind == kSwapDeputy ? static_cast<Equipment*>(deputy) : armor)->setFid(fid);
            // The result is ignored, since these two kinds look the same on a first and a later
            // swap; the call is made for the stored flag.
            markSwapKind(
                kind == kSwapDeputy ? PlaneDisplayLayer::s_planeSW : PlaneDisplayLayer::s_planeGD,
                kind == kSwapDeputy ? "s_sw" : "s_gd");
            playSwapSound();
            shakeHolder();
            runAction(engine::Sequence::create(
                engine::DelayTime::create(0.8f),
                engine::CallFunc::create([this] { startFireForParent(); })));
            break;
        default:
            break;
    }
}

void MyPlane::addMyPlaneByTag(int kind) {
    if (kind == kSwapBody) {
        host->refresh();
        host->setVisible(true);
        // An absolute position, so it also wipes out the 888 units the departing flight added. The
        // body then rises 500 units to its resting place at the origin.
        host->setPosition(0, -500);
        host->runAction(engine::Sequence::create(engine::MoveTo::create(0.35f, engine::Vec2()),
                                                 engine::CallFunc::create([this] {
                                                     playSwapSound();
                                                     shakeHolder();
                                                     startFireForParent();
                                                 })));
    } else if (kind == kSwapWingmen) {
        leftWingman->refresh();
        rightWingman->refresh();
        leftWingman->setVisible(true);
        rightWingman->setVisible(true);
        leftWingman->setPosition(-250, 0);
        rightWingman->setPosition(250, 0);
        // The left side's callback does what the pair shares, so the sound, the shake and the
        // restart of fire come once; the right side adds just its own burst.
        leftWingman->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.1f, engine::Vec2()), engine::CallFunc::create([this] {
                playSwapSound();
                shakeHolder();
                playArrivalBurst(leftWingman->getShowSprite());
                startFireForParent();
            })));
        rightWingman->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.1f, engine::Vec2()),
            engine::CallFunc::create([this] { playArrivalBurst(rightWingman->getShowSprite()); })));
    }
    // Reached for body and wingmen swaps alike, as the offsets come from the body's record. An lgx
    // of 120 or -120 with an lgy of 30 puts the left wingman at (-120, -30) and the right one at
    // (120, -30). An unknown body id leaves the former offsets in place.
    const FighterModel* body = MyUtil::getWPById(host->getFid());
    if (body == nullptr) {
        return;
    }
    const float lgx = std::fabs(static_cast<float>(body->lgx));
    const float lgy = static_cast<float>(body->lgy);
    leftWingman->setOffset(engine::Vec2(-lgx, -lgy));
    rightWingman->setOffset(engine::Vec2(lgx, -lgy));
}
