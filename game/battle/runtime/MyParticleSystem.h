#pragma once

#include "engine/scene/ParticleSystemQuad.h"

// A particle effect the battle treats as a projectile, pooled per particle id.
class MyParticleSystem : public engine::ParticleSystemQuad {
  protected:
    MyParticleSystem() = default;
};
