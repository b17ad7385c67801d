#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/RefCounted.h"

namespace engine {

class Node;

// A listener belongs to one node (scene-graph priority) or has a fixed priority. The dispatcher
// keeps it while it is registered.
class EventListener : public RefCounted {
  public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registered; }
    Node* getSceneGraphPriority() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

  protected:
    explicit EventListener(Type type) : _type(type) {}

  private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    // The dispatcher's books: where the listener sits in its list, when it was added (ties in
    // the order go to the earlier one), and its neighbours among the listeners of its node.
    std::size_t _index = 0;
    uint64_t _registration = 0;
    EventListener* _previousOnNode = nullptr;
    EventListener* _nextOnNode = nullptr;
};

}  // namespace engine
