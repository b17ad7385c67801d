/*
 * Scrolls by moving one container node, whose position is the only record of the offset. Drags,
 * direct sets and animations all move that node and then call onScroll, which tells the delegate.
 * Drags are clamped to the content, while setContentOffset takes any offset as given. An animation
 * has two halves, an action that moves the container and a scheduled tick on the view that reports
 * each frame, and animating_ marks that both are running. Child and content size calls are passed
 * on to the container, so code that means the view itself has to name Layer or Node.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/DumpFields.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchForwarding.h"

namespace engine {

namespace {

constexpr float kDefaultViewSide = 200.0f;

EventDispatcher* eventDispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace

ScrollView* ScrollView::create() {
    ScrollView* view = new ScrollView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    ScrollView* view = new ScrollView();
    if (view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ScrollView::init() {
    return initWithViewSize(Size(kDefaultViewSide, kDefaultViewSide));
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) {
        return false;
    }
    if (container == nullptr) {
        container = Layer::create();
        // With the anchor honoured and at zero, the offset is the position of the content's bottom
        // left corner, and its upper limit is 0 at any scale.
        container->setIgnoreAnchorPointForPosition(false);
        container->setAnchorPoint(Vec2::ZERO);
    }
    setContainer(container);
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& viewSize) {
    viewSize_ = viewSize;
    // Qualified because this class's own setContentSize would resize the container instead.
    Node::setContentSize(viewSize);
}

void ScrollView::setContainer(Node* container) {
    if (container == nullptr || container == container_) {
        return;
    }
    if (container_ != nullptr) {
        // Must run while container_ still points to the old node, since the action to stop belongs
        // to that node. The removal is qualified because the view's own removeChild refuses the
        // container.
        stopAnimatedScroll();
        Layer::removeChild(container_, true);
    }
    // Assigned before the add, because the addChild overrides recognise the container by comparing
    // with this pointer and would otherwise try to put the new node inside the old one.
    container_ = container;
    container_->setPosition(Vec2::ZERO);
    Layer::addChild(container_);
}

void ScrollView::setContentSize(const Size& size) {
    // Layer::init sets the node's size before the container exists.
    if (container_ == nullptr) {
        Node::setContentSize(size);
        return;
    }
    container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return container_->getContentSize();
}

void ScrollView::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) {
        return;
    }
    if (!enabled) {
        eventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
        // The removed listener can no longer end the drag, and a flag left set would make
        // onTouchBegan refuse every later touch.
        dragging_ = false;
        touchMoved_ = false;
        return;
    }
    touchListener_ = TouchForwarding::listenFor(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetDuration);
        return;
    }
    // A move still running would overwrite the new position on its next frame.
    stopAnimatedScroll();
    container_->setPosition(offset);
    onScroll();
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    stopAnimatedScroll();
    // The callback runs after the move has reached its end, so the last report carries the final
    // offset. The tag lets the tick and stopAnimatedScroll find the action again.
    Action* scroll =
        Sequence::create(MoveTo::create(duration, offset),
                         CallFunc::create([this] { finishAnimatedScroll(); }), nullptr);
    scroll->setTag(kScrollActionTag);
    container_->runAction(scroll);
    schedule([this](float) { animationTick(); }, kAnimationTickKey);
    animating_ = true;
}

void ScrollView::animationTick() {
    // Someone stopped the container's actions: the animation is over without its last call.
    if (container_->getActionByTag(kScrollActionTag) == nullptr) {
        unschedule(kAnimationTickKey);
        animating_ = false;
        return;
    }
    onScroll();
}

// Ends both halves of the animation without a report, leaving the content wherever the last frame
// put it.
void ScrollView::stopAnimatedScroll() {
    if (!animating_) {
        return;
    }
    container_->stopActionByTag(kScrollActionTag);
    unschedule(kAnimationTickKey);
    animating_ = false;
}

void ScrollView::finishAnimatedScroll() {
    unschedule(kAnimationTickKey);
    // Cleared before onScroll, so a delegate can start the next animation from that call without
    // its state being wiped afterwards.
    animating_ = false;
    onScroll();
}

Vec2 ScrollView::minContainerOffset() const {
    const Vec2 anchor =
        container_->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : container_->getAnchorPoint();
    const Size& content = container_->getContentSize();
    // The offset at which the content's top right corner meets the view's. For a view side of 200
    // and content of 500 at scale 1, anchor 0 gives 200 - 500 = -300 and anchor 0.5 gives 200 -
    // 250 = -50.
    return Vec2(viewSize_.width - (1.0f - anchor.x) * content.width * container_->getScaleX(),
                viewSize_.height - (1.0f - anchor.y) * content.height * container_->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const {
    const Vec2 anchor =
        container_->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : container_->getAnchorPoint();
    const Size& content = container_->getContentSize();
    // The offset at which the content's bottom left corner meets the view's: 0 for anchor 0, and
    // 250 for anchor 0.5 with content of 500.
    return Vec2(anchor.x * content.width * container_->getScaleX(),
                anchor.y * content.height * container_->getScaleY());
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    Vec2 clamped = offset;
    if (direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH) {
        // The order of min and max differs between the axes on purpose, as the outer one wins when
        // the content is smaller than the view. With a view side of 200, content of 120 and anchor
        // 0, low is 80 and high is 0: x becomes 0, the left edge, and y becomes 80, the top.
        clamped.x = std::min(std::max(clamped.x, low.x), high.x);
    }
    if (direction_ == Direction::VERTICAL || direction_ == Direction::BOTH) {
        clamped.y = std::max(std::min(clamped.y, high.y), low.y);
    }
    return clamped;
}

Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().apply(Rect(Vec2::ZERO, viewSize_));
}

void ScrollView::onScroll() {
    if (delegate_ != nullptr) {
        delegate_->scrollViewDidScroll(this);
    }
}

// Node's shorter forms forward to the longer ones, so the container itself arrives here too.
void ScrollView::addChild(Node* child) {
    if (child == container_) {
        Layer::addChild(child);
        return;
    }
    container_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    if (child == container_) {
        Layer::addChild(child, localZOrder);
        return;
    }
    container_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (child == container_) {
        Layer::addChild(child, localZOrder, tag);
        return;
    }
    container_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == container_) {
        Layer::addChild(child, localZOrder, name);
        return;
    }
    container_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container cannot be taken out this way, because the other methods use it without a null
    // check; setContainer swaps it.
    if (child == container_) {
        return;
    }
    container_->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren() {
    container_->removeAllChildren();
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    container_->removeAllChildrenWithCleanup(cleanup);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // One touch drags at a time: while it is held, a second finger is refused.
    if (dragging_ || !TouchForwarding::isShownWithAncestors(this) ||
        !getViewRect().containsPoint(touch->getLocation())) {
        return false;
    }
    dragging_ = true;
    touchMoved_ = false;
    // Measured in the view's space, not the container's, because the container moves during the
    // drag and would distort the next delta.
    lastTouchPoint_ = convertTouchToNodeSpace(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!dragging_) {
        return;
    }
    // Stays set even if the finger returns to its start, and is set before the direction filter,
    // so a sideways move over a vertical view counts as moved though nothing scrolls.
    if (touch->getLocation() != touch->getStartLocation()) {
        touchMoved_ = true;
    }
    const Vec2 point = convertTouchToNodeSpace(touch);
    Vec2 delta = point - lastTouchPoint_;
    // Updated before the delta is filtered and clamped, so movement past the content's edge is not
    // stored up and turning back scrolls at once.
    lastTouchPoint_ = point;
    if (direction_ == Direction::NONE || direction_ == Direction::VERTICAL) {
        delta.x = 0.0f;
    }
    if (direction_ == Direction::NONE || direction_ == Direction::HORIZONTAL) {
        delta.y = 0.0f;
    }
    if (delta == Vec2::ZERO) {
        return;
    }
    // With limits of -300 and 0, an offset of -290 and a delta of -20 give -310, which is clamped
    // to -300. This call also stops a running animation.
    setContentOffset(clampOffset(getContentOffset() + delta));
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    dragging_ = false;
    // Subclasses that need to know whether the touch moved must read the flag before calling this.
    touchMoved_ = false;
}

void ScrollView::onTouchCancelled(Touch*, Event*) {
    dragging_ = false;
    touchMoved_ = false;
}

void ScrollView::describeFields(DumpFields& fields) const {
    fields.add("viewSize", viewSize_);
    fields.add("offset", getContentOffset());
}

}  // namespace engine
