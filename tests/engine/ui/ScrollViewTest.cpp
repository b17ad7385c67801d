/*
 * Tests how a scroll view moves its content, reports movement to its delegate and claims touches.
 * Children and offsets go to an inner container: the offset is the container's position, and an
 * animated offset is an action on the container, accompanied by a per-frame tick on the view that
 * does the reporting. Several tests stop one of these two halves to see how the other behaves.
 * Setting an offset directly also reports, so tests clear the log after preparing a position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Node;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;

class OffsetLog : public engine::ScrollViewDelegate {
  public:
    void scrollViewDidScroll(ScrollView* view) override {
        offsets.push_back(view->getContentOffset());
    }
    std::vector<Vec2> offsets;
};

class ScrollViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        view = ScrollView::create(Size(480, 800));
        view->setDelegate(&log);
        scene->addChild(view);
    }

    engine::testing::Host host;
    engine::Scene* scene = nullptr;
    ScrollView* view = nullptr;
    OffsetLog log;
};

TEST_F(ScrollViewTest, ContentGoesIntoTheContainer) {
    Node* page = Node::create();
    view->addChild(page, 3, 77);
    EXPECT_EQ(page->getParent(), view->getContainer());
    EXPECT_EQ(view->getContainer()->getChildByTag(77), page);

    view->setContentSize(Size(3840, 800));
    EXPECT_EQ(view->getContentSize(), Size(3840, 800));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(3840, 800));
    // ScrollView's getContentSize hides Node's instead of overriding it: through the view it gives
    // the size of the content, through a Node pointer the size of the view itself.
    EXPECT_EQ(static_cast<Node*>(view)->getContentSize(), Size(480, 800));
    EXPECT_EQ(view->getViewSize(), Size(480, 800));

    view->removeAllChildren();
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 0u);
    // Removing all children empties the container but must leave the container attached, or later
    // content would have no place to go.
    EXPECT_EQ(view->getContainer()->getParent(), view);
}

TEST_F(ScrollViewTest, OffsetSetAtOnceMovesTheContainerAndTellsTheDelegate) {
    view->setContentOffset(Vec2(-960, 0));
    EXPECT_EQ(view->getContainer()->getPosition(), Vec2(-960, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(-960, 0));
    EXPECT_EQ(log.offsets, (std::vector<Vec2>{Vec2(-960, 0)}));
}

TEST_F(ScrollViewTest, AnimatedOffsetLandsAfterItsDurationAndReportsEveryFrame) {
    struct Case {
        const char* what;
        float seconds;
        int frames;
    };
    // A negative duration is this test's own marker for the animated flag, whose default duration
    // comes to 9 frames, or 0.15 s at 60 frames a second.
    const std::vector<Case> cases = {{"0.5 s", 0.5f, 30}, {"default animation", -1.0f, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setContentOffset(Vec2::ZERO);
        log.offsets.clear();
        if (c.seconds < 0) {
            view->setContentOffset(Vec2(-480, 0), true);
        } else {
            view->setContentOffsetInDuration(Vec2(-480, 0), c.seconds);
        }
        // One frame before the end the content must still be short of its target, which pins the
        // landing to an exact frame.
        host.step(c.frames - 1);
        EXPECT_GT(view->getContentOffset().x, -480.0f);
        host.step(1);
        EXPECT_EQ(view->getContentOffset(), Vec2(-480, 0));
        // Extra frames after landing must add no reports, so the total stays at one for each
        // animated frame.
        host.step(10);
        ASSERT_EQ(log.offsets.size(), static_cast<std::size_t>(c.frames));
        EXPECT_EQ(log.offsets.back(), Vec2(-480, 0));
        EXPECT_FALSE(view->isScheduled("ScrollView::animationTick"));
    }
}

TEST_F(ScrollViewTest, LatestOffsetRequestWins) {
    view->setContentOffsetInDuration(Vec2(-480, 0), 0.5f);
    host.step(10);
    // Replaces the first animation after 10 of its 30 frames. The new one runs its full 30 frames
    // from here and ends at its own target.
    view->setContentOffsetInDuration(Vec2(-960, 0), 0.5f);
    host.step(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(-960, 0));

    view->setContentOffsetInDuration(Vec2(0, 0), 0.5f);
    host.step(10);
    // An immediate offset cancels the running animation. The log is cleared afterwards because
    // this call reports once itself, and the next 30 frames must stay silent.
    view->setContentOffset(Vec2(-1440, 0));
    log.offsets.clear();
    host.step(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(-1440, 0));
    EXPECT_TRUE(log.offsets.empty());
}

TEST_F(ScrollViewTest, StoppingTheContainersActionsEndsTheReports) {
    view->setContentOffsetInDuration(Vec2(-480, 0), 0.5f);
    host.step(5);
    // This ends only the movement; the tick on the view has to notice and stop too, leaving the
    // content part of the way.
    view->getContainer()->stopAllActions();
    const std::size_t reports = log.offsets.size();
    host.step(30);
    EXPECT_EQ(log.offsets.size(), reports);
    EXPECT_GT(view->getContentOffset().x, -480.0f);
}

TEST_F(ScrollViewTest, UnscheduledViewStillLandsWithoutPerFrameReports) {
    view->setContentOffsetInDuration(Vec2(-480, 0), 0.5f);
    // This removes the tick but not the container's action, so the content still arrives, and the
    // landing gives the single report.
    view->unscheduleAllCallbacks();
    host.step(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(-480, 0));
    EXPECT_EQ(log.offsets, (std::vector<Vec2>{Vec2(-480, 0)}));
}

// The view stands at (0, 27) on the scene; its content is 480 x 2000, scrolled to the top.
class ScrollViewTouchTest : public ScrollViewTest {
  protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        view->setPosition(0, 27);
        view->setContentSize(Size(480, 2000));
        // Offsets run from 800 - 2000 = -1200, the top of the content, up to 0, its bottom.
        view->setContentOffset(Vec2(0, -1200));
        log.offsets.clear();
    }
};

TEST_F(ScrollViewTouchTest, DragMovesTheContentAlongTheDirectionInsideItsBounds) {
    struct Case {
        const char* what;
        ScrollView::Direction direction;
        Vec2 drag;
        Vec2 expected;
    };
    // Starting from -1200, a drag of 100 gives -1100 and the sideways 30 is ignored. A drag of
    // 1500 would give 300 and stops at 0, and one of -300 would give -1500 and stops at -1200.
    const std::vector<Case> cases = {
        {"vertical takes y only", ScrollView::Direction::VERTICAL, Vec2(30, 100), Vec2(0, -1100)},
        {"stops at the bottom of the content", ScrollView::Direction::VERTICAL, Vec2(0, 1500),
         Vec2(0, 0)},
        {"stops at the top of the content", ScrollView::Direction::VERTICAL, Vec2(0, -300),
         Vec2(0, -1200)},
        {"none moves nothing", ScrollView::Direction::NONE, Vec2(0, 100), Vec2(0, -1200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setContentOffset(Vec2(0, -1200));
        view->setDirection(c.direction);
        host.touchDown(Vec2(240, 400));
        EXPECT_TRUE(view->isDragging());
        host.touchMove(Vec2(240, 400) + c.drag * 0.5f);
        host.touchMove(Vec2(240, 400) + c.drag);
        // The touch counts as moved even when the direction lets nothing scroll.
        EXPECT_TRUE(view->isTouchMoved());
        host.touchUp();
        EXPECT_FALSE(view->isDragging());
        EXPECT_EQ(view->getContentOffset(), c.expected);
    }
}

TEST_F(ScrollViewTouchTest, TouchOutsideTheViewOrWithTouchOffIsNotClaimed) {
    // A fixed-priority listener above zero hears every touch the scene graph leaves.
    int layerTouches = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&layerTouches](engine::Touch*, engine::Event*) {
        ++layerTouches;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener, 1);

    // The view begins at y = 27, so this tap falls below it and reaches the listener. The next one
    // lands inside and is claimed by the view, which leaves the count at 1.
    host.tap(Vec2(240, 10));
    EXPECT_EQ(layerTouches, 1);
    host.tap(Vec2(240, 400));
    EXPECT_EQ(layerTouches, 1);
    // With touch off, the same spot lets the touch through to the listener, and the drag moves
    // nothing.
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isTouchEnabled());
    host.touchDown(Vec2(240, 400));
    host.touchMove(Vec2(240, 500));
    host.touchUp();
    EXPECT_EQ(layerTouches, 2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -1200));
}

TEST_F(ScrollViewTouchTest, HiddenViewClaimsNoTouch) {
    view->setVisible(false);
    host.touchDown(Vec2(240, 400));
    EXPECT_FALSE(view->isDragging());
    host.touchUp();
    // The view itself is visible again, so the second half shows that a hidden parent is enough to
    // refuse the touch.
    view->setVisible(true);
    scene->setVisible(false);
    host.touchDown(Vec2(240, 400));
    EXPECT_FALSE(view->isDragging());
    host.touchUp();
}

}  // namespace
