/*
 * Draws floats and integers from a Mersenne Twister and keeps one shared instance, built on first
 * use. getInstance registers reset with the ResetRegistry, and reset reseeds in place.
 */
#include "engine/base/Random.h"

#include "engine/base/ResetRegistry.h"

#include <utility>

namespace engine {

Random::Random(uint32_t seed) : _engine(seed) {}

void Random::seed(uint32_t value) {
    _engine.seed(value);
}

float Random::nextFloat() {
    // The top 24 bits fill a float's mantissa exactly, so the result can never round up to 1.
    constexpr float kScale = 1.0f / 16777216.0f;
    // The shift leaves 0 to 16777215; an engine value of 0x80000000 becomes 8388608 and gives 0.5.
    return static_cast<float>(_engine() >> 8) * kScale;
}

int Random::nextInt(int low, int high) {
    if (low > high) {
        // The distribution requires low <= high, so nextInt(5, 2) draws from 2 to 5.
        std::swap(low, high);
    }
    std::uniform_int_distribution<int> distribution(low, high);
    return distribution(_engine);
}

namespace {

struct SharedRandom {
    Random random{Random::kDefaultSeed};
    bool registered = false;
};

SharedRandom& shared() {
    static SharedRandom instance;
    return instance;
}

}  // namespace

Random& Random::getInstance() {
    SharedRandom& s = shared();
    if (!s.registered) {
        s.registered = true;
        ResetRegistry::add(&Random::reset);
    }
    return s.random;
}

void Random::reset() {
    SharedRandom& s = shared();
    s.random.seed(Random::kDefaultSeed);
    // resetAll drops each function it runs, so the next getInstance must register again.
    s.registered = false;
}

}  // namespace engine
