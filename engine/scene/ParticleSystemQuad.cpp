/*
 * Builds a quad emitter through the inherited initWithFile(), giving null on failure and an
 * autoreleased object otherwise.
 */
#include "engine/scene/ParticleSystemQuad.h"

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

}  // namespace engine
