#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventTouch.h"

namespace engine {

class Node;
class Touch;

// Delivers touches and keys. Order: fixed priorities below zero (ascending), then scene-graph
// listeners in reverse draw order of the running scene (draw order: children with z < 0, the
// node, children with z >= 0), then fixed priorities from zero up. Listeners of paused or
// not-running nodes get nothing. Listeners added during a dispatch miss that event; removal
// during a dispatch is safe.
class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* target, bool recursive = false);
    void removeAllEventListeners();
    std::size_t getListenerCount() const { return _listeners.size(); }

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // A began that returns true claims the touch; a swallowing claimant stops the dispatch.
    void dispatchTouchEvent(EventTouch::EventCode code, Touch* touch);
    void dispatchKeyboardEvent(EventKeyboard::KeyCode keyCode, bool pressed);

  private:
    // Buffers reused from one dispatch to the next, so that steady input allocates nothing.
    struct Ranked {
        EventListener* listener;
        int group;
        long key;
        std::size_t registration;
    };
    struct Scratch {
        std::vector<std::pair<const Node*, long>> drawIndex;
        std::vector<Ranked> ranked;
        std::vector<EventListener*> order;
    };

    void add(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    // Fills scratch.order with retained listeners of the given type in dispatch order.
    void collect(EventListener::Type type, Scratch& scratch);
    void indexDrawOrder(const Node* node, long& counter, Scratch& scratch) const;
    static bool findDrawIndex(const Scratch& scratch, const Node* node, long* index);
    void releaseCollected(Scratch& scratch);
    void forgetTouch(const Touch* touch);
    Scratch& acquireScratch();
    static bool isActive(const EventListener* listener);

    RefVector<EventListener> _listeners;
    std::vector<std::unique_ptr<Scratch>> _scratch;
    std::size_t _depth = 0;
    bool _enabled = true;
};

}  // namespace engine
