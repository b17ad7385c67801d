#pragma once

#include <cassert>

#include "engine/base/FreeLists.h"

namespace engine {

// Intrusive reference count. An object starts with one reference owned by its creator; factories
// hand that reference to the autorelease pool, so a fresh object nobody retains dies when the
// frame's pool drains. Objects come from the engine's free lists.
class RefCounted : public FreeListObject {
  public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted();

    // Inline: the runners retain what they call once per call.
    void retain() {
        assert(_referenceCount > 0);
        ++_referenceCount;
    }
    void release() {
        assert(_referenceCount > 0);
        if (--_referenceCount == 0) {
            delete this;
        }
    }
    RefCounted* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

  protected:
    RefCounted() = default;

  private:
    unsigned int _referenceCount = 1;
};

}  // namespace engine
