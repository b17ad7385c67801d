/*
 * Gives the armature tests a running scene, fixture exports and a log of movement events. An
 * armature made by addArmature carries a callback that appends to the log the host's frame at the
 * moment of the event, so a test plays a movement, steps the host and compares the log with a
 * literal list. The comparison and stream operators let Google Test compare such lists and print
 * them readably.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/MovementEventType.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

namespace armature_test {

struct MovementEvent {
    uint64_t frame;
    engine::MovementEventType type;
    std::string movement;

    bool operator==(const MovementEvent& other) const {
        return frame == other.frame && type == other.type && movement == other.movement;
    }
};

inline std::ostream& operator<<(std::ostream& out, const MovementEvent& event) {
    // Indexed by the enum's value, so the names must keep the enum's order, and a new event type
    // needs a name here.
    static const char* const kNames[] = {"START", "COMPLETE", "LOOP_COMPLETE"};
    return out << "{frame " << event.frame << ", " << kNames[static_cast<int>(event.type)] << ", "
               << event.movement << "}";
}

constexpr auto START = engine::MovementEventType::START;
constexpr auto COMPLETE = engine::MovementEventType::COMPLETE;
constexpr auto LOOP_COMPLETE = engine::MovementEventType::LOOP_COMPLETE;

// A running scene, the fixture exports on the resource root and a log of movement events with
// the frame each came in.
class ArmatureFixture : public ::testing::Test {
  protected:
    // The root comes first because exportPath gives paths relative to it.
    void SetUp() override {
        engine::FileUtils::getInstance()->setResourceRoot(FIXTURES_DIR);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }

    static std::string exportPath(const std::string& name) {
        return "armatures/" + name + ".ExportJson";
    }

    // A new armature of a fixture export, on the scene, recording its events.
    engine::Armature* addArmature(const std::string& name) {
        // The export must be loaded before create, which looks the name up and gives an empty
        // armature if it is unknown. Repeating the load for a second armature does no harm.
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(exportPath(name));
        engine::Armature* armature = engine::Armature::create(name);
        record(armature);
        scene->addChild(armature);
        return armature;
    }

    // An armature has a single callback, so this replaces the one set before.
    void record(engine::Armature* armature) {
        armature->getAnimation()->setMovementEventCallFunc(recorder());
    }

    engine::ArmatureAnimation::MovementEventCallback recorder() {
        // Captures the fixture by pointer, so the callback must not be called after the test has
        // ended.
        return [this](engine::Armature*, engine::MovementEventType type, const std::string& id) {
            events.push_back({host.getFrame(), type, id});
        };
    }

    engine::testing::Host host;
    engine::Scene* scene = nullptr;
    std::vector<MovementEvent> events;
};

}  // namespace armature_test
