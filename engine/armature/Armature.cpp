/*
 * Builds a node around shared armature data and keeps its bounds in step with the movement being
 * played. Init looks the data up by name and creates the player; entering the scene schedules the
 * per-frame update, which passes the time on to that player. The player calls showMovementBounds
 * whenever it starts a movement.
 */
#include "engine/armature/Armature.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/DumpFields.h"
#include "engine/resources/MissingAssets.h"

namespace engine {

Armature* Armature::create(const std::string& name) {
    Armature* armature = new Armature();
    if (armature->init(name)) {
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

Armature::~Armature() = default;

bool Armature::init(const std::string& name) {
    if (!Node::init()) {
        return false;
    }
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (data_ == nullptr) {
        // An empty data object keeps data_ non-null after init, since the getters read it
        // unchecked.
        MissingAssets::getInstance()->record(name, "Armature::create");
        auto empty = std::make_shared<ArmatureData>();
        empty->name = name;
        data_ = std::move(empty);
    }
    animation_ = std::make_unique<ArmatureAnimation>(this, data_);
    bounds_ = data_->bounds;
    setContentSize(bounds_.size);
    return true;
}

Rect Armature::getBoundingBox() const {
    return getNodeToParentTransform().apply(bounds_);
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::update(float dt) {
    animation_->update(dt);
}

void Armature::describeFields(DumpFields& fields) const {
    fields.add("armature", data_->name);
    fields.add("movement", animation_->getCurrentMovementID());
}

void Armature::showMovementBounds(const MovementData& movement) {
    // Falls back to the export's bounds, so those of an earlier movement don't linger.
    bounds_ = movement.bounds.value_or(data_->bounds);
    setContentSize(bounds_.size);
}

}  // namespace engine
