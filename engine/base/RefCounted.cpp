#include "engine/base/RefCounted.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

RefCounted::~RefCounted() = default;

void RefCounted::retain() {
    assert(_referenceCount > 0);
    ++_referenceCount;
}

void RefCounted::release() {
    assert(_referenceCount > 0);
    --_referenceCount;
    if (_referenceCount == 0) {
        delete this;
    }
}

RefCounted* RefCounted::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
