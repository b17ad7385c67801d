#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/PointerMap.h"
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
// during a dispatch is safe. The order is worked out from the listeners' nodes alone and kept
// until the tree, the running scene or the listeners change.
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
    // Moved, ended and cancelled go to every claimant.
    void dispatchTouchEvent(EventTouch::EventCode code, Touch* touch);
    void dispatchKeyboardEvent(EventKeyboard::KeyCode keyCode, bool pressed);

  private:
    // One level of a node's place in the draw order, from the scene down: which side of its
    // parent it draws on (0 before, 2 after; 1 marks the node itself), then its z and arrival.
    struct DrawStep {
        int side;
        int z;
        unsigned long arrival;
        bool operator<(const DrawStep& other) const;
    };
    struct RankKey {
        EventListener* listener;
        int group;
        int fixedPriority;
        std::size_t firstStep;
        std::size_t endStep;
    };
    // The dispatch order of one type of listener, valid while nothing it depends on changes.
    struct Ranking {
        std::vector<EventListener*> order;
        bool valid = false;
        unsigned long treeVersion = 0;
        const Node* scene = nullptr;
    };
    // Buffers reused from one dispatch to the next, so that steady input allocates nothing.
    struct Scratch {
        std::vector<EventListener*> order;
    };

    void add(EventListener* listener, Node* node, int fixedPriority);
    // Takes the listener off every list and releases it.
    void remove(EventListener* listener);
    void linkToNode(EventListener* listener);
    void unlinkFromNode(EventListener* listener);
    void unregister(EventListener* listener);
    bool owns(const EventListener* listener) const;
    void invalidateRankings();
    const std::vector<EventListener*>& rankedListeners(EventListener::Type type);
    void rank(EventListener::Type type, const Node* scene, Ranking& ranking);
    // Appends the node's draw steps; false when the node is not in the given scene.
    bool appendDrawSteps(const Node* node, const Node* scene);
    bool drawsBefore(const RankKey& a, const RankKey& b) const;
    // Fills scratch.order with retained listeners of the given type in dispatch order.
    void collect(EventListener::Type type, Scratch& scratch);
    void releaseCollected(Scratch& scratch);
    void forgetTouch(const Touch* touch);
    Scratch& acquireScratch();
    static bool isActive(const EventListener* listener);

    // Each entry holds one reference.
    std::vector<EventListener*> _listeners;
    PointerMap<EventListener*> _firstListenerOfNode;
    uint64_t _registrations = 0;
    Ranking _touchRanking;
    Ranking _keyRanking;
    std::vector<DrawStep> _drawSteps;
    std::vector<RankKey> _rankKeys;
    std::vector<std::unique_ptr<Scratch>> _scratch;
    std::size_t _depth = 0;
    bool _enabled = true;
};

}  // namespace engine
