#include "engine/scene/ParticleSystem.h"

#include "engine/base/DumpFields.h"
#include "engine/core/Scheduler.h"
#include "engine/resources/MissingAssets.h"
#include "engine/resources/PropertyList.h"

namespace engine {

namespace {

// Runs after the game's own per-frame updates, as an emitter's step does.
constexpr int kUpdatePriority = 1;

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
    std::optional<PlistValue> definition = PropertyList::readFile(plistFile);
    if (!definition || !definition->isDict()) {
        MissingAssets::getInstance()->record(plistFile, "ParticleSystem::initWithFile");
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    file_ = plistFile;
    duration_ = static_cast<float>((*definition)["duration"].asDouble(DURATION_INFINITY));
    positionType_ = PositionType::FREE;
    elapsed_ = 0.0;
    active_ = true;
    return true;
}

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

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (!active_ || duration_ < 0.0f) {
        return;
    }
    elapsed_ += dt;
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
