/*
 * Tracks how long an emitter stays active, without producing particles. Creation takes the
 * duration from the property list, through a map shared by all emitters, and gives null if the
 * file can't be used. Once the node is entered, scheduled update() calls add up time and switch
 * the emitter off when the duration is reached; resetSystem() starts the count again.
 */
#include "engine/scene/ParticleSystem.h"

#include <optional>
#include <unordered_map>

#include "engine/base/DumpFields.h"
#include "engine/base/ResetRegistry.h"
#include "engine/core/Scheduler.h"
#include "engine/resources/MissingAssets.h"
#include "engine/resources/PropertyList.h"

namespace engine {

namespace {

// Runs after the game's own per-frame updates, as an emitter's step does.
constexpr int kUpdatePriority = 1;

// Each definition is read and parsed once: the battle makes an emitter for every hit and blast.
std::unordered_map<std::string, float>& durations() {
    static std::unordered_map<std::string, float> byFile;
    return byFile;
}

void forgetDefinitions() {
    durations().clear();
}

// The file's duration; false when it is missing or not a property list.
bool readDuration(const std::string& plistFile, float& duration) {
    auto& known = durations();
    const auto found = known.find(plistFile);
    if (found != known.end()) {
        duration = found->second;
        return true;
    }
    const std::optional<PlistValue> definition = PropertyList::readFile(plistFile);
    // A failed read is not stored, so the next emitter for this file tries the disk again.
    if (!definition || !definition->isDict()) {
        return false;
    }
    // The map is empty before its first entry and again after forgetDefinitions(), so the clearing
    // function is registered anew in both cases.
    if (known.empty()) {
        ResetRegistry::add(&forgetDefinitions);
    }
    duration =
        static_cast<float>((*definition)["duration"].asDouble(ParticleSystem::DURATION_INFINITY));
    known.emplace(plistFile, duration);
    return true;
}

const char* positionTypeName(ParticleSystem::PositionType type) {
    switch (type) {
        case ParticleSystem::PositionType::RELATIVE:
            return "relative";
        case ParticleSystem::PositionType::GROUPED:
            return "grouped";
        default:
            return "free";
    }
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    float duration = DURATION_INFINITY;
    if (!readDuration(plistFile, duration)) {
        MissingAssets::getInstance()->record(plistFile, "ParticleSystem::initWithFile");
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    file_ = plistFile;
    duration_ = duration;
    positionType_ = PositionType::FREE;
    elapsed_ = 0.0;
    active_ = true;
    return true;
}

// Only the state changes here: the emitter counts time again only while its update is scheduled,
// between onEnter() and onExit().
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(kUpdatePriority);
}

// The elapsed time and active flag are kept, so an emitter that is entered again resumes its
// count.
void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (!active_ || duration_ < 0.0f) {
        return;
    }
    elapsed_ += dt;
    // The tolerance lets steps whose sum falls just short of the duration still end it. With a
    // duration of 0.5 and steps of 0.25, the second step stops the emitter; a duration of 0 ends
    // on the first.
    if (elapsed_ >= duration_ - Scheduler::kEpsilon) {
        stopSystem();
    }
}

void ParticleSystem::describeFields(DumpFields& fields) const {
    fields.add("file", file_);
    fields.add("duration", duration_);
    fields.add("active", active_);
    fields.add("positionType", positionTypeName(positionType_));
}

}  // namespace engine
