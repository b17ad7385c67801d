#pragma once

#include <functional>

namespace engine {

// Every engine singleton registers, when it is created, a function that destroys it; the test
// host runs them all so that each test starts from nothing without knowing any singleton by name.
// Functions run newest first; a singleton brought back while the others are reset is reset in a
// further round, so that nothing survives a reset.
class ResetRegistry {
  public:
    using ResetFunction = std::function<void()>;

    static void add(ResetFunction function);
    static void resetAll();
};

}  // namespace engine
