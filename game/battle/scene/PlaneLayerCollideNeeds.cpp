// Operations of other subjects that the collision pass calls, in the smallest form that lets the
// pass run; each subject's own file brings the whole operation.
#include <string>

#include "PlaneLayer.h"
#include "engine/armature/Armature.h"

namespace {

// The first free armature of the pool (a new one of the name when there is none), in use.
engine::Armature* takeArmature(engine::RefVector<engine::Armature>& free,
                               engine::RefVector<engine::Armature>& used, const std::string& name) {
    engine::Armature* armature = free.empty() ? engine::Armature::create(name) : free.front();
    if (armature == nullptr) {
        return nullptr;
    }
    if (!used.contains(armature)) {
        used.pushBack(armature);
    }
    free.eraseObject(armature);
    return armature;
}

}  // namespace

engine::Armature* PlaneLayer::getArmatureFromExsit() {
    return takeArmature(hitSparkPool, hitSparksInUse, "barrage_tx_a");
}

engine::Armature* PlaneLayer::getArmatureFromExsit2() {
    return takeArmature(missileHitPool, missileHitsInUse, "pb_class_a");
}

