#pragma once

#include <string>

#include "engine/scene/ParticleSystem.h"

namespace engine {

// The particle system drawn as textured quads; effects with behaviour of their own derive from it.
class ParticleSystemQuad : public ParticleSystem {
  public:
    static ParticleSystemQuad* create(const std::string& plistFile);

  protected:
    ParticleSystemQuad() = default;
};

}  // namespace engine
