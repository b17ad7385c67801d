#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class RefCounted;

// Holds one pending release per autorelease call; the director drains it at the end of every
// frame. Objects autoreleased while draining (from destructors) are drained in the same call.
class AutoreleasePool {
  public:
    static AutoreleasePool* getInstance();

    void addObject(RefCounted* object);
    bool contains(const RefCounted* object) const;
    std::size_t size() const { return _objects.size(); }
    void clear();

  private:
    AutoreleasePool();
    ~AutoreleasePool();

    std::vector<RefCounted*> _objects;
    std::vector<RefCounted*> _draining;
};

}  // namespace engine
