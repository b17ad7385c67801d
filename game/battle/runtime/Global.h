#pragma once

#include <map>

#include "MyParticleSystem.h"
#include "engine/base/RefVector.h"

// The battle's object pools and live lists, shared by everything that fires or collides.
class Global {
  public:
    // Created on the first call, never destroyed.
    static Global* getInstance();

    // Loads the particle table and gives every particle id an empty free list (entries already
    // there are released).
    void initPar();

    // Free particle projectiles by particle id.
    std::map<int, engine::RefVector<MyParticleSystem>> freeParticles;

  private:
    Global() = default;

    static Global* m_instance;
};
