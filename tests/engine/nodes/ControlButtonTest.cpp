/*
 * Exercises a button by touching it through the host and checks the events it reports, its
 * highlight and zoom, and the background it shows. SetUp places the button under a holder node and
 * registers a recording handler for each of six kinds of event, so the list of events shows what
 * fired in order. The last test needs no button: it sets up its own host and checks how a
 * background sprite works out its size.
 */
#include "engine/scene/ControlButton.h"

#include <functional>
#include <vector>

#include "NodesFixture.h"
#include "engine/resources/MissingAssets.h"

using engine::ControlButton;
using engine::Node;
using engine::Scale9Sprite;
using engine::Size;
using engine::Vec2;
using Event = engine::ControlButton::EventType;

namespace {

// A 100 x 60 button centred at (240, 427): x 190..290, y 397..457.
class ControlButtonTest : public NodesFixture {
  protected:
    // Also called by a test for each of its cases after a host reset, so it builds everything anew
    // and replaces the pointers.
    void SetUp() override {
        NodesFixture::SetUp();
        holder = Node::create();
        scene->addChild(holder);
        button = ControlButton::create(Scale9Sprite::createWithSpriteFrameName("ship_a.png"));
        button->setPreferredSize(Size(100, 60));
        button->setPosition(240, 427);
        holder->addChild(button);
        const Event every[] = {Event::TOUCH_DOWN,       Event::DRAG_ENTER,
                               Event::DRAG_EXIT,        Event::TOUCH_UP_INSIDE,
                               Event::TOUCH_UP_OUTSIDE, Event::TOUCH_CANCEL};
        for (Event event : every) {
            // The scene is the target, which a later removal has to name again.
            button->addTargetWithActionForControlEvents(
                scene,
                [this](engine::RefCounted* sender, Event fired) {
                    EXPECT_EQ(sender, button);
                    events.push_back(fired);
                },
                event);
        }
    }

    size_t count(Event event) const { return std::count(events.begin(), events.end(), event); }

    Node* holder = nullptr;
    ControlButton* button = nullptr;
    std::vector<Event> events;
};

const Vec2 kInside(240, 427);
// The top right corner of the button, 240 + 50 and 427 + 30, which counts as inside.
const Vec2 kEdge(290, 457);
const Vec2 kOutside(240, 300);

}  // namespace

TEST_F(ControlButtonTest, FiresTouchUpInsideOnlyOnReleaseInside) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::vector<Vec2> path;
        size_t upInside;
        size_t upOutside;
        size_t down;
    };
    // A touch that began outside is not tracked, so sliding it in and letting go reports nothing.
    const Case cases[] = {
        {"tap inside", nullptr, {kInside}, 1, 0, 1},
        {"tap on the edge", nullptr, {kEdge}, 1, 0, 1},
        {"dragged out and released", nullptr, {kInside, kOutside}, 0, 1, 1},
        {"dragged out and back", nullptr, {kInside, kOutside, kInside}, 1, 0, 1},
        {"began outside", nullptr, {kOutside, kInside}, 0, 0, 0},
        {"hidden ancestor", [this] { holder->setVisible(false); }, {kInside}, 0, 0, 0},
        {"disabled", [this] { button->setEnabled(false); }, {kInside}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset host. The prepare step comes after SetUp because it reads
        // holder and button through this and would otherwise change the ones from the round
        // before.
        host.reset();
        events.clear();
        SetUp();
        if (c.prepare) {
            c.prepare();
        }
        host.touchDown(c.path.front());
        // The first point is the press, so moves start at the second; the release repeats the last
        // point.
        for (size_t i = 1; i < c.path.size(); ++i) {
            host.touchMove(c.path[i]);
        }
        host.touchUp(c.path.back());
        EXPECT_EQ(count(Event::TOUCH_UP_INSIDE), c.upInside) << c.what;
        EXPECT_EQ(count(Event::TOUCH_UP_OUTSIDE), c.upOutside) << c.what;
        EXPECT_EQ(count(Event::TOUCH_DOWN), c.down) << c.what;
    }
}

// Leaving the button drops the highlight but not the touch, which is why coming back reports
// DRAG_ENTER. A cancel then reports its own event in place of either touch up.
TEST_F(ControlButtonTest, DragReportsExitAndEnterAndCancelReportsCancel) {
    host.touchDown(kInside);
    EXPECT_TRUE(button->isHighlighted());
    host.touchMove(kOutside);
    EXPECT_FALSE(button->isHighlighted());
    host.touchMove(kInside);
    host.touchCancel();
    EXPECT_EQ(events, (std::vector<Event>{Event::TOUCH_DOWN, Event::DRAG_EXIT, Event::DRAG_ENTER,
                                          Event::TOUCH_CANCEL}));
    EXPECT_FALSE(button->isPushed());
}

TEST_F(ControlButtonTest, ZoomsWhileHeldAndSettlesAfterRelease) {
    host.touchDown(kInside);
    // A tenth of a second is enough for the zoom to reach 1.1, and again for the way back to 1.
    host.advance(0.1);
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
    host.touchUp(kInside);
    host.advance(0.1);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ControlButtonTest, SizeAndStateBackgrounds) {
    ControlButton* plain =
        ControlButton::create(Scale9Sprite::createWithSpriteFrameName("ship_b.png"));
    EXPECT_EQ(plain->getContentSize(), Size(50, 20));
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0.5f, 0.5f));

    EXPECT_EQ(button->getContentSize(), Size(100, 60));
    Scale9Sprite* normal = button->getBackgroundSprite();
    auto* pressed = Scale9Sprite::createWithSpriteFrameName("bolt.png");
    button->setBackgroundSpriteForState(pressed, ControlButton::State::HIGH_LIGHTED);
    // A background takes on the button's preferred size and sits at its centre, (100 / 2, 60 / 2).
    // It stays hidden until its state is current.
    EXPECT_EQ(pressed->getPreferredSize(), Size(100, 60));
    EXPECT_EQ(pressed->getPosition(), Vec2(50, 30));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    host.touchDown(kInside);
    EXPECT_EQ(button->getBackgroundSprite(), pressed);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    host.touchUp(kInside);
    EXPECT_TRUE(normal->isVisible());
    // No disabled background: the normal one stands in.
    button->setEnabled(false);
    EXPECT_EQ(button->getBackgroundSprite(), normal);
}

TEST_F(ControlButtonTest, HandlerMayRemoveTheButton) {
    // The button is taken out while it is still sending the event that called this handler.
    button->addTargetWithActionForControlEvents(
        scene, [this](engine::RefCounted*, Event) { button->removeFromParent(); },
        Event::TOUCH_UP_INSIDE);
    host.tap(kInside);
    host.step();
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(ControlButtonTest, RemovedHandlersHearNothingMore) {
    // The event kinds combine as bits, so one call drops both.
    button->removeTargetWithActionForControlEvents(scene,
                                                   Event::TOUCH_UP_INSIDE | Event::TOUCH_DOWN);
    host.tap(kInside);
    EXPECT_EQ(count(Event::TOUCH_UP_INSIDE), 0u);
    EXPECT_EQ(count(Event::TOUCH_DOWN), 0u);
    // The holder never registered anything, so this matches nothing and the scene's cancel handler
    // still fires once.
    button->removeTargetWithActionForControlEvents(holder, Event::TOUCH_CANCEL);
    host.touchDown(kInside);
    host.touchCancel();
    EXPECT_EQ(count(Event::TOUCH_CANCEL), 1u);
}

TEST(Scale9Sprite, ContentSizeIsThePreferredSizeElseTheFrames) {
    engine::testing::Host host;
    engine::FileUtils::getInstance()->addSearchPath(FIXTURES_DIR);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/packed.plist");
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("ship_a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(48, 40));
    EXPECT_EQ(sprite->getOriginalSize(), Size(48, 40));
    sprite->setPreferredSize(Size(70, 68));
    EXPECT_EQ(sprite->getContentSize(), Size(70, 68));
    // A new frame changes the original size to 50 x 20 but leaves the preferred size in force.
    sprite->setSpriteFrame(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ship_b.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(70, 68));
    EXPECT_EQ(sprite->getOriginalSize(), Size(50, 20));

    Scale9Sprite* fromFile = Scale9Sprite::create("images/tiny.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(37, 21));

    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("absent.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::create("images/absent.png"), nullptr);
    // One entry for the missing frame and one for the missing file.
    EXPECT_EQ(engine::MissingAssets::getInstance()->getEntries().size(), 2u);
}
