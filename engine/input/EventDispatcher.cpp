/*
 * Keeps the registered listeners and calls them for touches and keys in a ranked order. Adding or
 * removing a listener marks both rankings stale; the next dispatch rebuilds the one it needs,
 * copies it with a reference on each listener, and walks the copy. Handlers can therefore add,
 * remove or dispatch again in the middle of a walk, and each listener's state is checked just
 * before its call. A claim made at began lasts until the touch ends or is cancelled, or the
 * listener is removed.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Keeps the listener's node alive while its handler runs: the handler may remove it.
class NodeGuard {
  public:
    // A listener with a fixed priority has no node, so null is accepted and nothing is held.
    explicit NodeGuard(Node* node) : _node(node) {
        if (_node != nullptr) {
            _node->retain();
        }
    }
    ~NodeGuard() {
        if (_node != nullptr) {
            _node->release();
        }
    }
    NodeGuard(const NodeGuard&) = delete;
    NodeGuard& operator=(const NodeGuard&) = delete;

  private:
    Node* _node;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // Refused here because add takes a null node to mean a fixed priority.
    if (node == nullptr) {
        return;
    }
    add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    add(listener, nullptr, fixedPriority);
}

void EventDispatcher::add(EventListener* listener, Node* node, int fixedPriority) {
    // A listener serves one registration; adding it again would deliver every event twice.
    if (listener == nullptr || listener->_registered) {
        return;
    }
    // Paired with the release in remove or removeAllEventListeners. The registration number only
    // grows, so a listener that is removed and added again ranks behind its equals.
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    listener->_registration = ++_registrations;
    listener->_index = _listeners.size();
    _listeners.push_back(listener);
    linkToNode(listener);
    invalidateRankings();
}

// A pointer match at the listener's own index answers in constant time. The index can be stale
// after a removal or belong to another dispatcher, so it is range-checked and the entry there must
// be this very listener.
bool EventDispatcher::owns(const EventListener* listener) const {
    return listener->_index < _listeners.size() && _listeners[listener->_index] == listener;
}

// A new listener becomes the head of its node's chain. The chain serves removal by node alone, so
// its order has no effect on dispatch.
void EventDispatcher::linkToNode(EventListener* listener) {
    if (listener->_node == nullptr) {
        return;
    }
    if (EventListener* first = _firstListenerOfNode.find(listener->_node)) {
        listener->_nextOnNode = first;
        first->_previousOnNode = listener;
    }
    _firstListenerOfNode.set(listener->_node, listener);
}

void EventDispatcher::unlinkFromNode(EventListener* listener) {
    if (listener->_node == nullptr) {
        return;
    }
    EventListener* previous = listener->_previousOnNode;
    EventListener* next = listener->_nextOnNode;
    if (next != nullptr) {
        next->_previousOnNode = previous;
    }
    // Without a previous neighbour the listener is the head, so the map must move on to the next
    // one, or lose the node's entry once the chain is empty.
    if (previous != nullptr) {
        previous->_nextOnNode = next;
    } else if (next != nullptr) {
        _firstListenerOfNode.set(listener->_node, next);
    } else {
        _firstListenerOfNode.erase(listener->_node);
    }
    listener->_previousOnNode = nullptr;
    listener->_nextOnNode = nullptr;
}

// A dispatch under way may still hold the listener in its copy; the cleared flag and claims make
// isActive and hasClaimed skip it there.
void EventDispatcher::unregister(EventListener* listener) {
    listener->_registered = false;
    listener->_node = nullptr;
    if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
    }
}

// The order matters: unlinkFromNode needs the node that unregister clears, and the release comes
// last because it may destroy the listener.
void EventDispatcher::remove(EventListener* listener) {
    unlinkFromNode(listener);
    // The list's order means nothing (the ranking has its own), so the last entry fills the gap.
    EventListener* last = _listeners.back();
    // With A, B, C in the list, removing A puts C at index 0 and leaves C, B. When the listener is
    // itself the last entry, the two assignments change nothing.
    _listeners[listener->_index] = last;
    last->_index = listener->_index;
    _listeners.pop_back();
    unregister(listener);
    invalidateRankings();
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr || !owns(listener)) {
        return;
    }
    remove(listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* target, bool recursive) {
    if (target == nullptr) {
        return;
    }
    // Looked up afresh each time: a release may take other listeners of the node off.
    while (EventListener* first = _firstListenerOfNode.find(target)) {
        remove(first);
    }
    if (recursive) {
        for (const Node* child : target->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    // The list is emptied and every listener unregistered before the first release, so code that a
    // release runs finds no half-removed entry.
    std::vector<EventListener*> removed;
    removed.swap(_listeners);
    _firstListenerOfNode.clear();
    invalidateRankings();
    for (EventListener* listener : removed) {
        listener->_previousOnNode = nullptr;
        listener->_nextOnNode = nullptr;
        unregister(listener);
    }
    for (EventListener* listener : removed) {
        listener->release();
    }
}

// A fixed-priority listener depends on its own two flags alone. Enabling, disabling and pausing
// are not part of the ranking, so the dispatch asks this anew for each listener.
bool EventDispatcher::isActive(const EventListener* listener) {
    if (!listener->_registered || !listener->_enabled) {
        return false;
    }
    const Node* node = listener->_node;
    return node == nullptr || (node->isRunning() && !node->isPaused());
}

EventDispatcher::Scratch& EventDispatcher::acquireScratch() {
    // One set of buffers per nesting level.
    if (_scratch.size() <= _depth) {
        // Each Scratch is its own heap object, so growing the vector for a nested dispatch leaves
        // the outer dispatch's reference valid.
        _scratch.push_back(std::make_unique<Scratch>());
    }
    return *_scratch[_depth];
}

void EventDispatcher::invalidateRankings() {
    _touchRanking.valid = false;
    _keyRanking.valid = false;
}

// The side decides first: a child with z -1 (side 0) sorts before its parent's own step (side 1),
// and a child with z 0 (side 2) after it. On one side, lower z and then earlier arrival draw
// first.
bool EventDispatcher::DrawStep::operator<(const DrawStep& other) const {
    if (side != other.side) {
        return side < other.side;
    }
    if (z != other.z) {
        return z < other.z;
    }
    return arrival < other.arrival;
}

// Climbs from the node to its root, then reverses the new steps so that they read from the top
// down. Leaving out arrivals, a node with z 3 under a child of the scene with z -1 gives (0, -1),
// (2, 3), (1, 0); the scene itself gives just (1, 0).
bool EventDispatcher::appendDrawSteps(const Node* node, const Node* scene) {
    const std::size_t first = _drawSteps.size();
    const Node* top = node;
    for (; top->getParent() != nullptr; top = top->getParent()) {
        const int z = top->getLocalZOrder();
        _drawSteps.push_back({z < 0 ? 0 : 2, z, top->getOrderOfArrival()});
    }
    // The node hangs under another root, so its steps are taken back off the shared buffer.
    if (top != scene) {
        _drawSteps.resize(first);
        return false;
    }
    std::reverse(_drawSteps.begin() + static_cast<std::ptrdiff_t>(first), _drawSteps.end());
    _drawSteps.push_back({1, 0, 0});
    return true;
}

bool EventDispatcher::drawsBefore(const RankKey& a, const RankKey& b) const {
    const auto steps = _drawSteps.begin();
    return std::lexicographical_compare(steps + static_cast<std::ptrdiff_t>(a.firstStep),
                                        steps + static_cast<std::ptrdiff_t>(a.endStep),
                                        steps + static_cast<std::ptrdiff_t>(b.firstStep),
                                        steps + static_cast<std::ptrdiff_t>(b.endStep));
}

// Listeners whose node is outside the scene are left out of the order; with no scene, just the
// fixed priorities remain.
void EventDispatcher::rank(EventListener::Type type, const Node* scene, Ranking& ranking) {
    _drawSteps.clear();
    _rankKeys.clear();
    for (EventListener* listener : _listeners) {
        if (listener->_type != type) {
            continue;
        }
        if (listener->_node == nullptr) {
            // Priorities -5, 0 and 3 get groups 0, 2 and 2, so the order is -5, the scene-graph
            // listeners (group 1), 0, 3.
            const int group = listener->_fixedPriority < 0 ? 0 : 2;
            _rankKeys.push_back({listener, group, listener->_fixedPriority, 0, 0});
            continue;
        }
        // Kept as an index, since later appends may reallocate _drawSteps.
        const std::size_t first = _drawSteps.size();
        if (scene != nullptr && appendDrawSteps(listener->_node, scene)) {
            _rankKeys.push_back({listener, 1, 0, first, _drawSteps.size()});
        }
    }
    // Negative fixed priorities, the scene graph front-most first, then the others; the earlier
    // registration breaks ties.
    std::sort(_rankKeys.begin(), _rankKeys.end(), [this](const RankKey& a, const RankKey& b) {
        if (a.group != b.group) {
            return a.group < b.group;
        }
        if (a.group == 1) {
            // The arguments are swapped because what is drawn last lies in front and must hear
            // first. Two listeners on one node have equal steps and fall through to the
            // registration number.
            if (drawsBefore(b, a)) {
                return true;
            }
            if (drawsBefore(a, b)) {
                return false;
            }
        } else if (a.fixedPriority != b.fixedPriority) {
            return a.fixedPriority < b.fixedPriority;
        }
        return a.listener->_registration < b.listener->_registration;
    });
    ranking.order.clear();
    for (const RankKey& key : _rankKeys) {
        ranking.order.push_back(key.listener);
    }
    ranking.valid = true;
    ranking.treeVersion = Node::getTreeVersion();
    ranking.scene = scene;
}

// The tree and the running scene can change without a call to invalidateRankings, so both are
// compared with what the ranking was made from.
const std::vector<EventListener*>& EventDispatcher::rankedListeners(EventListener::Type type) {
    Director* director = Director::peekInstance();
    const Node* scene = director != nullptr ? director->getRunningScene() : nullptr;
    Ranking& ranking = type == EventListener::Type::KEYBOARD ? _keyRanking : _touchRanking;
    if (!ranking.valid || ranking.treeVersion != Node::getTreeVersion() || ranking.scene != scene) {
        rank(type, scene, ranking);
    }
    return ranking.order;
}

// A handler that changes the listeners and then dispatches would rebuild the ranking under the
// walk, hence the copy. The references keep removed listeners alive until releaseCollected.
void EventDispatcher::collect(EventListener::Type type, Scratch& scratch) {
    scratch.order.clear();
    for (EventListener* listener : rankedListeners(type)) {
        listener->retain();
        scratch.order.push_back(listener);
    }
}

void EventDispatcher::releaseCollected(Scratch& scratch) {
    for (EventListener* listener : scratch.order) {
        listener->release();
    }
    scratch.order.clear();
}

void EventDispatcher::dispatchTouchEvent(EventTouch::EventCode code, Touch* touch) {
    if (!_enabled || touch == nullptr) {
        return;
    }
    Scratch& scratch = acquireScratch();
    ++_depth;
    collect(EventListener::Type::TOUCH_ONE_BY_ONE, scratch);
    EventTouch event(code, touch);
    for (EventListener* base : scratch.order) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        // Null for a fixed priority, and also for a listener that an earlier handler has removed.
        Node* node = listener->_node;
        event.setCurrentTarget(node);
        if (code == EventTouch::EventCode::BEGAN) {
            if (!isActive(listener) || !listener->onTouchBegan) {
                continue;
            }
            NodeGuard guard(node);
            const bool claimed = listener->onTouchBegan(touch, &event);
            // The handler may have removed its own listener, whose claims are already cleared; a
            // new one must not be added then.
            if (claimed && listener->_registered) {
                listener->claim(touch);
            }
            // A claim without swallowing lets later listeners claim the same touch, while a
            // stopped event ends the walk even if nobody claimed.
            if ((claimed && listener->_swallowTouches) || event.isStopped()) {
                break;
            }
            continue;
        }
        if (!listener->hasClaimed(touch)) {
            continue;
        }
        // Ended and cancelled are a touch's last events, so the claim goes before the handler
        // runs, and even when the listener is paused.
        if (code != EventTouch::EventCode::MOVED) {
            listener->unclaim(touch);
        }
        if (isActive(listener)) {
            NodeGuard guard(node);
            auto& handler = code == EventTouch::EventCode::MOVED   ? listener->onTouchMoved
                            : code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                   : listener->onTouchCancelled;
            if (handler) {
                handler(touch, &event);
            }
        }
        // Swallowing decided who claims at began; every claimant hears how the touch goes on.
        if (event.isStopped()) {
            break;
        }
    }
    releaseCollected(scratch);
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        forgetTouch(touch);
    }
    // The level is given up last, so a dispatch started by one of the releases above gets buffers
    // of its own.
    --_depth;
}

void EventDispatcher::forgetTouch(const Touch* touch) {
    // Claimants that heard nothing (they left the scene, or a handler stopped the event) drop the
    // finished touch too, so that no claim outlives its touch.
    for (EventListener* listener : _listeners) {
        if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE) {
            static_cast<EventListenerTouchOneByOne*>(listener)->unclaim(touch);
        }
    }
}

// Keys have no claims: a release goes to each active listener in order, whether or not it heard
// the press, until one stops the event.
void EventDispatcher::dispatchKeyboardEvent(EventKeyboard::KeyCode keyCode, bool pressed) {
    if (!_enabled) {
        return;
    }
    Scratch& scratch = acquireScratch();
    ++_depth;
    collect(EventListener::Type::KEYBOARD, scratch);
    EventKeyboard event(keyCode, pressed);
    for (EventListener* base : scratch.order) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        if (!isActive(listener)) {
            continue;
        }
        Node* node = listener->_node;
        event.setCurrentTarget(node);
        NodeGuard guard(node);
        auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) {
            handler(keyCode, &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
    releaseCollected(scratch);
    --_depth;
}

}  // namespace engine
