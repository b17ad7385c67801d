#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color3B.h"
#include "engine/base/FreeLists.h"
#include "engine/base/Rect.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace engine {

class Action;
class DumpFields;
class Node;
class GLProgram;
class Touch;

using SEL_SCHEDULE = void (Node::*)(float);

// Turns a member function `void Derived::f(float)` into a selector that Node::schedule accepts.
#define schedule_selector(_SELECTOR) static_cast<engine::SEL_SCHEDULE>(&_SELECTOR)

// A scene-graph node: tree, transform, colour, and the node's share of the scheduler, the action
// runner and the event dispatcher (it looks them up on the director, so a node may outlive one).
class Node : public RefCounted {
  public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();

    // Tree. Children stay sorted by (z, order of arrival).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Free-list storage: nodes gain and lose children every frame of a battle.
    using Children = RefVector<Node, FreeListAllocator<Node*>>;
    Children& getChildren() { return _children; }
    const Children& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }

    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }
    // Breaks ties between siblings of equal z: the later arrival draws later.
    unsigned long getOrderOfArrival() const { return _orderOfArrival; }
    // Changes whenever any node's list of children changes, so that whoever ranks nodes by draw
    // order can tell when to rank again.
    static unsigned long getTreeVersion();
    virtual void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    virtual void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchorPoint);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore) {
        _ignoreAnchorPointForPosition = ignore;
    }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& contentSize);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX) { _scaleX = scaleX; }
    virtual void setScaleY(float scaleY) { _scaleY = scaleY; }
    // The x scale; meaningful when both scales are equal.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotationSkewX; }
    virtual void setRotationSkewX(float degrees) { _rotationSkewX = degrees; }
    virtual void setRotationSkewY(float degrees) { _rotationSkewY = degrees; }
    float getRotationSkewX() const { return _rotationSkewX; }
    float getRotationSkewY() const { return _rotationSkewY; }
    // x and y turn the node about its own axes (seen edge-on without perspective: 180 mirrors);
    // z is the plain rotation.
    virtual void setRotation3D(const Vec3& degrees);
    Vec3 getRotation3D() const;

    // Transform from this node's space into its parent's.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // The content rect in the parent's space.
    virtual Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // Appearance.
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

    // Actions. The node is the target; actions run while the node runs and is not paused.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Timers. A repeat of r means r + 1 calls; REPEAT_FOREVER (core/Scheduler.h) never stops.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    // Called every frame once scheduleUpdate has been called.
    virtual void update(float dt);

    // Pausing stops this node's timers, actions and listeners (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }

    // Life cycle. onEnter and onExit recurse into the children and set the running flag.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of the whole subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // The shader program the node draws with; null for the default one.
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return _glProgram.get(); }

    // The host's tree dump calls this to print a subclass's own fields after the common ones.
    virtual void describeFields(DumpFields& fields) const;

  protected:
    Node();
    ~Node() override;

    // Where in the parent's list a child of this z order goes: after every sibling of lower or
    // equal z.
    std::size_t insertionIndexFor(int localZOrder) const;
    void updateCascadeOpacity();
    void updateCascadeColor();

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    // Where the child sits in the list, found by its (z, arrival) key.
    std::size_t indexOfChild(const Node* child) const;
    void childrenChanged();
    bool timersPaused() const { return !_running || _paused; }

    Node* _parent = nullptr;
    Children _children;
    // Bumped by every change to the list, so that walks that call out can tell.
    unsigned long _childrenVersion = 0;
    int _localZOrder = 0;
    unsigned long _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;

    Vec2 _position;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotationSkewX = 0.0f;
    float _rotationSkewY = 0.0f;
    float _rotation3DX = 0.0f;
    float _rotation3DY = 0.0f;

    bool _visible = true;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _realColor;
    Color3B _displayedColor;
    bool _cascadeOpacityEnabled = false;
    bool _cascadeColorEnabled = false;

    RefPtr<GLProgram> _glProgram;

    bool _running = false;
    bool _paused = false;
};

}  // namespace engine
