/*
 * Implements the scene graph: the sorted child list, the transforms, the cascade of opacity and
 * colour, and the walks that start and stop a subtree. Additions go through insertChild and single
 * removals through detachChild, which bump the version counters and also enter or exit the child
 * when this node is running. Actions and timers are handed to the director's services with a
 * paused flag, and onEnter and onExit later resume and pause them. Opacity and colour are pushed
 * down the tree when set, while transforms are worked out afresh on each request.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/DumpFields.h"
#include "engine/base/Prefetch.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/resources/GLProgram.h"

namespace engine {

namespace {

// Shared by all nodes and raised before use, so a later insertion gets a higher number than the
// siblings already there, and 0 means never inserted.
unsigned long s_globalOrderOfArrival = 0;
unsigned long s_treeVersion = 0;

float toRadians(float degrees) {
    return degrees * 3.14159265358979323846f / 180.0f;
}

// Looked up on each call and not stored, so a node always talks to the current director's
// scheduler.
Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}

ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}

// Keeps a node alive across a call that may remove it from its parent.
class Retained {
  public:
    // The node must not be null, as it is dereferenced at once.
    explicit Retained(Node* node) : _node(node) { _node->retain(); }
    ~Retained() { _node->release(); }
    // A copy would release the node a second time without having retained it.
    Retained(const Retained&) = delete;
    Retained& operator=(const Retained&) = delete;

  private:
    Node* _node;
};

}  // namespace

Node* Node::create() {
    Node* node = new Node();
    // The node goes to the autorelease pool only after init succeeds; a failed one is deleted
    // directly and must not be in the pool by then.
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

Node::Node() = default;

Node::~Node() {
    // Nothing may call back into a dead node: drop its listeners, timers and actions. The
    // director may already be gone (host reset), and then so is everything it ran.
    if (Director* director = Director::peekInstance()) {
        director->getEventDispatcher()->removeEventListenersForTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->removeAllActionsFromTarget(this);
    }
    // A child may outlive this node if something else holds a reference, so its parent pointer is
    // cleared before it can dangle. The list itself is destroyed after this body and is still
    // valid here.
    for (Node* child : _children) {
        child->_parent = nullptr;
    }
}

bool Node::init() {
    return true;
}

void Node::addChild(Node* child) {
    // The shorter overloads pass on the z order and tag the child already has. They test for null
    // themselves because they read the child before the full overload can refuse it.
    addChild(child, child != nullptr ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child != nullptr ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A null child or one that already has a parent is refused rather than corrupting two trees.
    if (child == nullptr || child->_parent != nullptr || child == this) {
        return;
    }
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == nullptr || child->_parent != nullptr || child == this) {
        return;
    }
    // The tag is left as it was, just as the overload with a tag leaves the name alone.
    child->_name = name;
    insertChild(child, localZOrder);
}

unsigned long Node::getTreeVersion() {
    return s_treeVersion;
}

// Must follow every change to the list: the enter and exit walks compare the node's own counter,
// and outside users compare the tree-wide one.
void Node::childrenChanged() {
    ++_childrenVersion;
    ++s_treeVersion;
}

std::size_t Node::insertionIndexFor(int localZOrder) const {
    // Most children arrive with the highest z so far and go to the end.
    if (_children.empty() || _children.back()->_localZOrder <= localZOrder) {
        return _children.size();
    }
    // upper_bound finds the first sibling with a higher z, which puts the newcomer behind its
    // equals. With z orders 0, 0, 5, a new child of z 0 goes to index 2. This agrees with the
    // arrival order, because the newcomer's number is the highest.
    auto position =
        std::upper_bound(_children.begin(), _children.end(), localZOrder,
                         [](int z, const Node* sibling) { return z < sibling->_localZOrder; });
    return static_cast<std::size_t>(position - _children.begin());
}

std::size_t Node::indexOfChild(const Node* child) const {
    // Children mostly leave from either end: the oldest first, or the one just added.
    if (!_children.empty() && _children.front() == child) {
        return 0;
    }
    if (!_children.empty() && _children.back() == child) {
        return _children.size() - 1;
    }
    // The binary search relies on the list being sorted by z and then by arrival, and on the child
    // still carrying the key it was inserted with. If it does not land on the child, for instance
    // because the list was rearranged through getChildren(), the lookup by pointer below takes
    // over.
    auto position = std::lower_bound(
        _children.begin(), _children.end(), child, [](const Node* sibling, const Node* wanted) {
            return sibling->_localZOrder != wanted->_localZOrder
                       ? sibling->_localZOrder < wanted->_localZOrder
                       : sibling->_orderOfArrival < wanted->_orderOfArrival;
        });
    if (position != _children.end() && *position == child) {
        return static_cast<std::size_t>(position - _children.begin());
    }
    return static_cast<std::size_t>(_children.getIndex(child));
}

void Node::insertChild(Node* child, int localZOrder) {
    child->_localZOrder = localZOrder;
    // Both parts of the sort key are set before the child enters the list, since later searches
    // compare them.
    child->_orderOfArrival = ++s_globalOrderOfArrival;
    _children.insert(insertionIndexFor(localZOrder), child);
    childrenChanged();
    child->_parent = this;
    // Brings the child in line with the opacity and colour in force here before onEnter runs.
    if (_cascadeOpacityEnabled) {
        child->updateDisplayedOpacity(_displayedOpacity);
    }
    if (_cascadeColorEnabled) {
        child->updateDisplayedColor(_displayedColor);
    }
    if (_running) {
        // onEnter may remove the child again, and the second call still needs it alive.
        Retained keep(child);
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Taking the child out of the list may drop the last reference to it, and its fields are still
    // used until then.
    Retained keep(child);
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child's actions and timers are only paused by onExit, so they carry on
    // if the child is added to a running node again.
    if (cleanup) {
        child->cleanup();
    }
    // onExit may already have taken the child out of this list.
    if (child->_parent == this) {
        // The parent pointer can be cleared before the search, as indexOfChild goes by z and
        // arrival or by pointer and not by parent.
        child->_parent = nullptr;
        _children.erase(indexOfChild(child));
        childrenChanged();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->_parent != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is emptied first so that callbacks run by onExit see a consistent tree.
    Children removed;
    removed.swap(_children);
    childrenChanged();
    // Each child is fetched a few steps ahead: a long list then waits on memory only once.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < removed.size(); ++i) {
        // The test keeps the look-ahead inside the list. With six children, rounds 0 and 1
        // prefetch children 4 and 5, and later rounds prefetch nothing.
        if (i + kAhead < removed.size()) {
            prefetch(removed.at(i + kAhead), sizeof(Node));
        }
        Node* child = removed.at(i);
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->_parent = nullptr;
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent != nullptr) {
        _parent->removeChild(this, cleanup);
    }
}

// Moves the child without exit or enter calls, so its actions and timers are undisturbed. The
// fresh arrival number puts it behind siblings of equal z even when its own z does not change.
void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->_parent != this) {
        return;
    }
    Retained keep(child);
    // The child has to come out before its z order changes, because indexOfChild searches by the
    // old key. The reference held above keeps it alive while it is in no list.
    _children.erase(indexOfChild(child));
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++s_globalOrderOfArrival;
    _children.insert(insertionIndexFor(localZOrder), child);
    childrenChanged();
}

// Searches direct children only and returns the first match in list order, so with duplicate tags
// the lowest in draw order wins. Asking for INVALID_TAG finds the first child without a tag.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int localZOrder) {
    // A node in a tree must be moved by its parent; writing the field alone would leave the
    // sibling list out of order.
    if (_parent != nullptr) {
        _parent->reorderChild(this, localZOrder);
    } else {
        _localZOrder = localZOrder;
    }
}

void Node::setPosition(const Vec2& position) {
    _position = position;
}

void Node::getPosition(float* x, float* y) const {
    *x = _position.x;
    *y = _position.y;
}

void Node::setAnchorPoint(const Vec2& anchorPoint) {
    _anchorPoint = anchorPoint;
    // The anchor in points is derived from the size and the anchor fraction, so both setters
    // recompute it. A 200 by 100 node with anchor (0.5, 0.5) gets (100, 50).
    _anchorPointInPoints =
        Vec2(_contentSize.width * anchorPoint.x, _contentSize.height * anchorPoint.y);
}

void Node::setContentSize(const Size& contentSize) {
    _contentSize = contentSize;
    _anchorPointInPoints =
        Vec2(contentSize.width * _anchorPoint.x, contentSize.height * _anchorPoint.y);
}

void Node::setScale(float scale) {
    // Goes through the virtual per-axis setters, so a subclass that overrides those also sees
    // uniform scaling.
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setRotation(float degrees) {
    setRotationSkewX(degrees);
    setRotationSkewY(degrees);
}

void Node::setRotation3D(const Vec3& degrees) {
    _rotation3DX = degrees.x;
    _rotation3DY = degrees.y;
    setRotationSkewX(degrees.z);
    setRotationSkewY(degrees.z);
}

Vec3 Node::getRotation3D() const {
    return Vec3(_rotation3DX, _rotation3DY, _rotationSkewX);
}

// Composes scale, rotation and position so that the anchor point lands on the position. Unequal x
// and y rotation angles give a skew.
AffineTransform Node::getNodeToParentTransform() const {
    // A turn about the node's own y (x) axis, seen without perspective, shortens x (y).
    const float scaleX = _scaleX * std::cos(toRadians(_rotation3DY));
    const float scaleY = _scaleY * std::cos(toRadians(_rotation3DX));
    // Angles are clockwise in degrees, while the matrix turns counter-clockwise with y pointing
    // up, hence the minus signs. At 90 degrees the local point (1, 0) ends up at (0, -1).
    const float radiansX = -toRadians(_rotationSkewX);
    const float radiansY = -toRadians(_rotationSkewY);
    const float cx = std::cos(radiansX);
    const float sx = std::sin(radiansX);
    const float cy = std::cos(radiansY);
    const float sy = std::sin(radiansY);

    float x = _position.x;
    float y = _position.y;
    // With the flag set, the position places the unscaled, unrotated lower-left corner, while
    // scale and rotation still pivot on the anchor.
    if (_ignoreAnchorPointForPosition) {
        x += _anchorPointInPoints.x;
        y += _anchorPointInPoints.y;
    }
    const Vec2& anchor = _anchorPointInPoints;
    // Subtracts the scaled and rotated anchor. With anchor (100, 50), scale 2, no rotation and
    // position (300, 200), the origin goes to (100, 100), and the anchor itself then maps back to
    // (300, 200).
    x += cy * -anchor.x * scaleX + -sx * -anchor.y * scaleY;
    y += sy * -anchor.x * scaleX + cx * -anchor.y * scaleY;
    return AffineTransform(cy * scaleX, sy * scaleX, -sx * scaleY, cx * scaleY, x, y);
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().invert();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Works from the node upwards, applying each ancestor's transform after those below it.
    // Nothing is cached, so the cost grows with the depth of the node.
    for (const Node* ancestor = _parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        transform = transform.concat(ancestor->getNodeToParentTransform());
    }
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().invert();
}

Rect Node::getBoundingBox() const {
    // Covers this node's own content size only; children that stick out are not counted.
    return getNodeToParentTransform().apply(
        Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The AR variants measure from the anchor point instead of the local origin. With an anchor at
    // (100, 50), the local point (120, 50) becomes (20, 0).
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    // The parent's displayed value already includes its own ancestors, so one step up is enough. A
    // parent that does not cascade counts as fully opaque.
    const uint8_t parentOpacity = (_parent != nullptr && _parent->isCascadeOpacityEnabled())
                                      ? _parent->getDisplayedOpacity()
                                      : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 64. The node's own value stays in _realOpacity, so repeated
    // updates do not wear it down.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) {
        return;
    }
    _cascadeOpacityEnabled = enabled;
    // Children show their own opacity again when the cascade is switched off.
    const uint8_t passed = enabled ? _displayedOpacity : 255;
    for (Node* child : _children) {
        child->updateDisplayedOpacity(passed);
    }
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateCascadeColor();
}

void Node::updateCascadeColor() {
    const Color3B parentColor = (_parent != nullptr && _parent->isCascadeColorEnabled())
                                    ? _parent->getDisplayedColor()
                                    : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled like the opacity, with white as the neutral parent: 200 under 126
    // gives 98.
    _displayedColor = Color3B(static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<uint8_t>(_realColor.b * parentColor.b / 255));
    if (_cascadeColorEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) {
        return;
    }
    _cascadeColorEnabled = enabled;
    const Color3B passed = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) {
        child->updateDisplayedColor(passed);
    }
}

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        return nullptr;
    }
    // On a node that is paused or not yet running, the action is added in the paused state and
    // waits for resume().
    actionManager()->addAction(action, this, timersPaused());
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action != nullptr) {
        actionManager()->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(SEL_SCHEDULE selector) {
    schedule(selector, 0.0f, REPEAT_FOREVER, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, REPEAT_FOREVER, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    // The selector overloads end here, and the paused flag makes timers set up before onEnter wait
    // until the node runs.
    scheduler()->schedule(selector, this, interval, repeat, delay, timersPaused());
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // A repeat of 0 means a single call, made after the delay.
    schedule(selector, 0.0f, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    scheduler()->unschedule(selector, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return scheduler()->isScheduled(selector, this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    // Function timers are known by target and key, because two std::function objects cannot be
    // compared; unschedule needs the same key.
    scheduler()->schedule(callback, this, interval, repeat, delay, timersPaused(), key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler()->scheduleUpdate(this, priority, timersPaused());
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::update(float) {}

void Node::pause() {
    _paused = true;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resume() {
    // Before the node runs, only the flag changes; onEnter calls this again once _running is set
    // and then wakes the timers and actions.
    _paused = false;
    if (_running) {
        scheduler()->resumeTarget(this);
        actionManager()->resumeTarget(this);
    }
}

void Node::onEnter() {
    // A child's onEnter may change this list; then the walk starts over and skips the children
    // that already run.
    for (std::size_t i = 0; i < _children.size();) {
        Node* child = _children.at(i);
        if (child->_running) {
            ++i;
            continue;
        }
        // A changed version means indices may have shifted, so the walk restarts at 0. An override
        // of onEnter has to call the base version, or the child still counts as not running and is
        // entered again after a restart.
        const unsigned long version = _childrenVersion;
        Retained keep(child);
        child->onEnter();
        i = version == _childrenVersion ? i + 1 : 0;
    }
    // Set after the walk, so a child added here by another child's onEnter is not entered by
    // insertChild but picked up by the restarted walk. The flag must precede resume(), which does
    // nothing but clear _paused on a node that is not running. Entering therefore also ends an
    // earlier pause().
    _running = true;
    resume();
}

void Node::onEnterTransitionDidFinish() {
    // The size is read again each round and the walk uses an index, so a callback that changes the
    // list cannot leave an iterator dangling or run past the end.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children.at(i);
        Retained keep(child);
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (std::size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children.at(i);
        Retained keep(child);
        child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added here by one of their callbacks is not
    // entered into a node that is leaving.
    _running = false;
    for (std::size_t i = 0; i < _children.size();) {
        Node* child = _children.at(i);
        if (!child->_running) {
            ++i;
            continue;
        }
        const unsigned long version = _childrenVersion;
        Retained keep(child);
        child->onExit();
        i = version == _childrenVersion ? i + 1 : 0;
    }
}

// Removes actions and timers for good, where onExit only pauses them. It does not touch the
// running flag or the tree.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children.at(i);
        Retained keep(child);
        child->cleanup();
    }
}

void Node::setGLProgram(GLProgram* program) {
    _glProgram = program;
}

void Node::describeFields(DumpFields&) const {}

}  // namespace engine
