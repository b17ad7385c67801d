#pragma once

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

// A window of `viewSize` onto a container that scrolls under it. Children added to the view go
// into the container; the content size is the container's size; the content offset is the
// container's position. Dragging a claimed touch moves the content along the view's direction,
// kept inside the content. Nothing is drawn, so the view clips nothing.
class ScrollView : public Layer {
  public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL, BOTH };

    // How long setContentOffset(offset, true) animates.
    static constexpr float kAnimatedOffsetDuration = 0.15f;
    static constexpr int kScrollActionTag = 0x5C011;

    // A view of 200 x 200.
    static ScrollView* create();
    // A null container gives the default one: a layer with its anchor at the bottom left.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setViewSize(const Size& viewSize);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    // Replaces the container; the old one is removed with its content.
    void setContainer(Node* container);

    // The container's size (the view's own node size is the view size).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // Off: the view claims no touch (it only shows its content).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }

    // Not animated, the offset is taken at once and any running offset animation stops.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    // Moves the content to the offset over the duration, telling the delegate every frame.
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    // The content's lowest and highest offsets: with content smaller than the view the lowest
    // lies above the highest, and then the content rests at the top left.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    bool isDragging() const { return dragging_; }
    // True once the claimed touch has left its start location.
    bool isTouchMoved() const { return touchMoved_; }
    // The view's rect in world space.
    Rect getViewRect() const;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void describeFields(DumpFields& fields) const override;

  protected:
    ScrollView() = default;
    ~ScrollView() override = default;

    // Called after every change of the offset and every frame of an animation; tells the
    // delegate. A table view lays out its cells here first.
    virtual void onScroll();
    // The offset moved inside the content along the view's direction.
    Vec2 clampOffset(const Vec2& offset) const;

  private:
    static constexpr const char* kAnimationTickKey = "ScrollView::animationTick";

    void animationTick();
    void stopAnimatedScroll();
    void finishAnimatedScroll();

    Size viewSize_;
    Node* container_ = nullptr;  // a child of this view
    Direction direction_ = Direction::BOTH;
    ScrollViewDelegate* delegate_ = nullptr;
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    bool animating_ = false;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 lastTouchPoint_;
};

}  // namespace engine
