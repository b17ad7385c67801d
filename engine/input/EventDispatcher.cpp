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
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    _listeners.pushBack(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    listener->_registered = false;
    listener->_node = nullptr;
    if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr || !_listeners.contains(listener)) {
        return;
    }
    unregister(listener);
    _listeners.eraseObject(listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* target, bool recursive) {
    if (target == nullptr) {
        return;
    }
    for (std::size_t i = _listeners.size(); i > 0; --i) {
        EventListener* listener = _listeners.at(i - 1);
        if (listener->_node == target) {
            unregister(listener);
            _listeners.erase(i - 1);
        }
    }
    if (recursive) {
        for (const Node* child : target->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* listener : _listeners) {
        unregister(listener);
    }
    _listeners.clear();
}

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
        _scratch.push_back(std::make_unique<Scratch>());
    }
    return *_scratch[_depth];
}

void EventDispatcher::indexDrawOrder(const Node* node, long& counter, Scratch& scratch) const {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        indexDrawOrder(children.at(i), counter, scratch);
    }
    scratch.drawIndex.emplace_back(node, counter++);
    for (; i < children.size(); ++i) {
        indexDrawOrder(children.at(i), counter, scratch);
    }
}

bool EventDispatcher::findDrawIndex(const Scratch& scratch, const Node* node, long* index) {
    auto it = std::lower_bound(
        scratch.drawIndex.begin(), scratch.drawIndex.end(), node,
        [](const std::pair<const Node*, long>& entry, const Node* n) { return entry.first < n; });
    if (it == scratch.drawIndex.end() || it->first != node) {
        return false;
    }
    *index = it->second;
    return true;
}

void EventDispatcher::collect(EventListener::Type type, Scratch& scratch) {
    scratch.drawIndex.clear();
    scratch.ranked.clear();
    scratch.order.clear();
    Director* director = Director::peekInstance();
    if (director != nullptr && director->getRunningScene() != nullptr) {
        long counter = 0;
        indexDrawOrder(director->getRunningScene(), counter, scratch);
    }
    std::sort(scratch.drawIndex.begin(), scratch.drawIndex.end());
    // Rank: negative fixed priorities, the scene graph front-most first, then the others;
    // registration order breaks ties.
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
        EventListener* listener = _listeners.at(i);
        if (listener->_type != type) {
            continue;
        }
        if (listener->_node == nullptr) {
            const int group = listener->_fixedPriority < 0 ? 0 : 2;
            scratch.ranked.push_back({listener, group, listener->_fixedPriority, i});
            continue;
        }
        long drawIndex = 0;
        if (findDrawIndex(scratch, listener->_node, &drawIndex)) {
            scratch.ranked.push_back({listener, 1, -drawIndex, i});
        }
    }
    std::sort(scratch.ranked.begin(), scratch.ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.group != b.group) {
            return a.group < b.group;
        }
        if (a.key != b.key) {
            return a.key < b.key;
        }
        return a.registration < b.registration;
    });
    for (const Ranked& entry : scratch.ranked) {
        entry.listener->retain();
        scratch.order.push_back(entry.listener);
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
        Node* node = listener->_node;
        event.setCurrentTarget(node);
        if (code == EventTouch::EventCode::BEGAN) {
            if (!isActive(listener) || !listener->onTouchBegan) {
                continue;
            }
            NodeGuard guard(node);
            const bool claimed = listener->onTouchBegan(touch, &event);
            if (claimed && listener->_registered) {
                listener->claim(touch);
            }
            if ((claimed && listener->_swallowTouches) || event.isStopped()) {
                break;
            }
            continue;
        }
        if (!listener->hasClaimed(touch)) {
            continue;
        }
        const bool finishing = code != EventTouch::EventCode::MOVED;
        if (finishing) {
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
        if (listener->_swallowTouches || event.isStopped()) {
            break;
        }
    }
    releaseCollected(scratch);
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        forgetTouch(touch);
    }
    --_depth;
}

void EventDispatcher::forgetTouch(const Touch* touch) {
    // Claimants that were skipped (left the scene, or behind a swallowing one) drop the finished
    // touch too, so that no claim outlives its touch.
    for (EventListener* listener : _listeners) {
        if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE) {
            static_cast<EventListenerTouchOneByOne*>(listener)->unclaim(touch);
        }
    }
}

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
