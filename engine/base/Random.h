#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's seedable random engine. One shared instance serves the engine and the game; the
// host seeds it so that runs repeat exactly.
class Random {
  public:
    static constexpr uint32_t kDefaultSeed = std::mt19937::default_seed;

    explicit Random(uint32_t seed = kDefaultSeed);

    void seed(uint32_t value);

    // Uniform in [0, 1); never returns 1.
    float nextFloat();

    // Uniform over [low, high], both ends included; the bounds may come in either order.
    int nextInt(int low, int high);

    static Random& getInstance();
    // Reseeds the shared engine with the default seed.
    static void reset();

  private:
    std::mt19937 _engine;
};

}  // namespace engine
