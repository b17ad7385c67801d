// Armature exports: the input is the export of the armature "fuzz"; when it loads, every movement
// is played on the scene for a few frames, once, looping and as a list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

namespace {

constexpr int kFramesPerMovement = 3;
// Enough to reach every branch; a long export would only repeat them.
constexpr int kMovementsPlayed = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::testing::Host host;
    FuzzFolder::startInput();
    FuzzFolder::writeResource("animation/fuzz.ExportJson", text);
    if (!engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "animation/fuzz.ExportJson")) {
        return 0;
    }
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Armature* armature = engine::Armature::create("fuzz");
    scene->addChild(armature);
    engine::ArmatureAnimation* animation = armature->getAnimation();
    int events = 0;
    animation->setMovementEventCallFunc(
        [&events](engine::Armature*, engine::MovementEventType, const std::string&) { ++events; });
    armature->getBoundingBox();
    const int played = std::min(animation->getMovementCount(), kMovementsPlayed);
    int frames = 0;
    for (int index = 0; index < played; ++index) {
        for (const int loop : {engine::ArmatureAnimation::kLoopAsExported,
                               engine::ArmatureAnimation::kLoopOnce, 1}) {
            animation->playWithIndex(index, -1, loop);
            host.step(kFramesPerMovement);
            frames += kFramesPerMovement;
            armature->getBoundingBox();
        }
    }
    animation->playWithNames(animation->getMovementNames(), -1, true);
    host.step(kFramesPerMovement);
    frames += kFramesPerMovement;
    // However short the movements, a frame brings at most a start and one completion.
    if (events > 2 * frames) {
        __builtin_trap();
    }
    return 0;
}
