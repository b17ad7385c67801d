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
    // Adds the function unless one was already added for `owner` since the last reset: for a
    // cache that may be filled again before it is reset.
    static void addOnce(const void* owner, ResetFunction function);
    // Adds a function that runs first in every reset from now on: for a value that starts the
    // process with a default and must start every test with it.
    static void addLasting(ResetFunction function);
    static void resetAll();
};

}  // namespace engine
