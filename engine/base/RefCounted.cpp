/*
 * Hands an object to the shared autorelease pool and returns it for chaining.
 */
#include "engine/base/RefCounted.h"

#include "engine/base/AutoreleasePool.h"

namespace engine {

RefCounted::~RefCounted() = default;

RefCounted* RefCounted::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
