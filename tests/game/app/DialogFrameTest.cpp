/*
 * Checks how PlaneUpgradeBGLayer builds a dialog frame from a height in tiles and a map of role
 * keys to picture and animation names. The tests start from a base map, add optional parts with
 * the helper functions, and hand the result to addFrame, which puts the frame in the scene with a
 * recording delegate. Taps enter through the host and show up either as entries in that delegate's
 * list or, when nothing above takes them, as a count on a listener under the dialog. Expected
 * positions are worked out from the screen centre or from neighbouring pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/armature/Armature.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/app/PlaneUpgradeBGLayer.h"

namespace {

using RoleMap = PlaneUpgradeBGLayer::RoleMap;

// The small-dialog look: 40-point tiles, a 30-point top and a 20-point bottom.
RoleMap baseMap() {
    return {{"bg", "mui100_4.png"},
            {"top", "mui100_2_4.png"},
            {"bottom", "mui100_3.png"},
            {"topEFF", "gdui6_1"},
            {"bottomEFF", "gdui3_1"}};
}

// The map comes in by value, so the caller's copy stays as it was and the helpers can be nested.
// Unlike withBig, this one names no button effects, which matters to the test that finds the
// pair's effects playing all the same.
RoleMap withPair(RoleMap map) {
    map.insert({{"3", "caption_a.png"},
                {"4", "caption_b.png"},
                {"5", "caption_a.png"},
                {"6", "caption_b.png"},
                {"leftBtnNormalImage", "mui_bnt3_5.png"},
                {"leftBtnSelectImage", "mui_bnt3_6.png"},
                {"rightBtnNormalImage", "mui_bnt4_3.png"},
                {"rightBtnSelectImage", "mui_bnt4_4.png"}});
    return map;
}

RoleMap withBig(RoleMap map) {
    map.insert({{"1", "caption_a.png"},
                {"2", "caption_b.png"},
                {"btnNormalImage", "mui_bnt1_1.png"},
                {"btnSelectImage", "mui_bnt1_2.png"},
                {"btnEFF", "gdui4_1"}});
    return map;
}

RoleMap withClose(RoleMap map) {
    map.insert({{"closeNormalImage", "close1_1.png"}, {"closeSelectImage", "close1_2.png"}});
    return map;
}

// Keeps the callbacks in one list, so a test can check their order and that nothing else was
// called. It leaves the node given to closeAllLayer in place, which lets a test tell whether the
// frame removes itself.
struct RecordingOwner : PlaneEventDelegate {
    void closeAllLayer(engine::Node* node) override {
        calls.push_back("close");
        closedNode = node;
    }
    void clickBigBtn() override { calls.push_back("big"); }
    void clickLeftBtn() override { calls.push_back("left"); }
    void clickRightBtn() override { calls.push_back("right"); }

    std::vector<std::string> calls;
    engine::Node* closedNode = nullptr;
};

class DialogFrameTest : public ScreensFixture {
  protected:
    // Frames from earlier calls stay in the scene, so a loop piles them up and must check the
    // pointer returned here.
    PlaneUpgradeBGLayer* addFrame(float height, const RoleMap& map, bool modal = true) {
        PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(height, map, modal);
        frame->delegate = &owner;
        scene->addChild(frame);
        return frame;
    }

    // A screen under the dialog that counts the touches reaching it.
    void addScreenBelow() {
        engine::Node* below = engine::Node::create();
        scene->addChild(below, -100);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            return true;
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, below);
    }

    // A tile's y is its bottom edge only while its anchor is at the middle of its lower side, so
    // the anchor is checked before the y is used. The values are relative to the body node.
    static std::vector<float> tileBottoms(const PlaneUpgradeBGLayer* frame) {
        std::vector<float> bottoms;
        for (const engine::Node* tile : frame->bodyNode->getChildren()) {
            EXPECT_EQ(tile->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
            bottoms.push_back(tile->getPositionY());
        }
        return bottoms;
    }

    RecordingOwner owner;
    int touchesBelow = 0;
};

TEST_F(DialogFrameTest, TilesStackFromHalfTheHeightBelowTheCentre) {
    struct Case {
        float height;
        std::vector<float> bottoms;
        float bodyHeight;
    };
    // Tiles start at minus half the body height and go up in steps of 40. For 2.5 the body is 2.5
    // * 40 = 100 high, so they begin at -50, and the count rounds up to 3; the last tile runs from
    // 30 to 70, past the body's upper end at 50. A negative height gives the same as 0.
    const std::vector<Case> cases{
        {3, {-60, -20, 20}, 120},
        {2.5f, {-50, -10, 30}, 100},
        {1, {-20}, 40},
        // Nothing to stack: an empty body with the top and bottom meeting at the centre.
        {0, {}, 0},
        {-2, {}, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.height);
        PlaneUpgradeBGLayer* frame = addFrame(each.height, baseMap());
        EXPECT_EQ(frame->bodyNode->getPosition(), centre());
        EXPECT_EQ(frame->bodyNode->getLocalZOrder(), -5);
        EXPECT_EQ(tileBottoms(frame), each.bottoms);
        // Half the body plus half the piece's own height: for 3 tiles the top's centre is 60 + 15
        // = 75 above the middle and the bottom's is 60 + 10 = 70 below, so both just touch the
        // body.
        EXPECT_FLOAT_EQ(frame->topSprite->getPositionY(), centre().y + each.bodyHeight / 2 + 15);
        EXPECT_FLOAT_EQ(frame->bottomSprite->getPositionY(), centre().y - each.bodyHeight / 2 - 10);
        EXPECT_EQ(frame->topEffect->getPosition(), frame->topSprite->getPosition());
        EXPECT_EQ(frame->bottomEffect->getPosition(), frame->bottomSprite->getPosition());
        EXPECT_EQ(frame->topEffect->getAnimation()->getCurrentMovementID(), "gdui6_1");
        EXPECT_EQ(frame->bottomEffect->getAnimation()->getCurrentMovementID(), "gdui3_1");
    }
}

// The title picture switches the title on, and its text alone builds nothing. In the same way
// btnEFF without the button's pictures gives neither a button nor an effect.
TEST_F(DialogFrameTest, OptionalPiecesFollowTheirSwitchKeys) {
    RoleMap titleTextOnly = baseMap();
    titleTextOnly["titleTXT"] = "mui100_1_txt.png";
    PlaneUpgradeBGLayer* noTitle = addFrame(3, titleTextOnly);
    EXPECT_EQ(noTitle->titleSprite, nullptr);
    EXPECT_EQ(noTitle->titleTextSprite, nullptr);

    RoleMap titled = titleTextOnly;
    titled["title"] = "mui100_1.png";
    PlaneUpgradeBGLayer* withTitle = addFrame(3, titled);
    ASSERT_NE(withTitle->titleTextSprite, nullptr);
    EXPECT_FLOAT_EQ(withTitle->titleSprite->getPositionY(),
                    withTitle->topSprite->getPositionY() + 25);
    EXPECT_FLOAT_EQ(withTitle->titleTextSprite->getPositionY(),
                    withTitle->titleSprite->getPositionY() - 10);

    RoleMap effectOnly = baseMap();
    effectOnly["btnEFF"] = "gdui4_1";
    PlaneUpgradeBGLayer* bare = addFrame(3, effectOnly);
    for (const auto* node : std::initializer_list<const engine::Node*>{
             bare->bigButtonMenu, bare->bigButtonEffect, bare->leftButtonMenu,
             bare->rightButtonMenu, bare->leftButtonEffect, bare->rightButtonEffect,
             bare->closeMenu, bare->nameLabel}) {
        EXPECT_EQ(node, nullptr);
    }
}

// With both layouts in the map, the pair is built and placed but starts hidden. Its pointers must
// be set, yet its menus must not take taps.
TEST_F(DialogFrameTest, BothLayoutsShowTheBigButtonFirst) {
    PlaneUpgradeBGLayer* frame = addFrame(4, withBig(withPair(baseMap())));
    const float buttonY = frame->bottomSprite->getPositionY() - 25;
    EXPECT_TRUE(frame->bigButtonMenu->isVisible());
    EXPECT_TRUE(frame->bigButtonEffect->isVisible());
    EXPECT_EQ(frame->bigButtonMenu->getPosition(), engine::Vec2(240, buttonY));
    EXPECT_EQ(frame->bigButtonEffect->getAnimation()->getCurrentMovementID(), "gdui4_1");
    for (engine::Node* hidden : {static_cast<engine::Node*>(frame->leftButtonMenu),
                                 static_cast<engine::Node*>(frame->rightButtonMenu),
                                 static_cast<engine::Node*>(frame->leftButtonEffect),
                                 static_cast<engine::Node*>(frame->rightButtonEffect)}) {
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisible());
    }
    EXPECT_EQ(frame->leftButtonMenu->getPosition(), engine::Vec2(170, buttonY));
    EXPECT_EQ(frame->rightButtonMenu->getPosition(), engine::Vec2(310, buttonY));
    // These two names are not in the map, so the frame supplies them itself, while the big
    // button's effect comes from btnEFF.
    EXPECT_EQ(frame->leftButtonEffect->getAnimation()->getCurrentMovementID(), "gdui4_2");
    EXPECT_EQ(frame->rightButtonEffect->getAnimation()->getCurrentMovementID(), "gdui4_3");

    // Tapping where only the hidden pair lies reaches nothing.
    host.tap(frame->leftButtonMenu->getPosition() - engine::Vec2(50, 0));
    host.tap(frame->rightButtonMenu->getPosition() + engine::Vec2(50, 0));
    host.tap(frame->bigButtonMenu->getPosition());
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"big"}));
}

TEST_F(DialogFrameTest, EachButtonReportsToTheDelegateReadAtThePress) {
    PlaneUpgradeBGLayer* frame = addFrame(4, withClose(withPair(baseMap())));
    RecordingOwner laterOwner;
    // addFrame has already set owner, so this replaces the delegate after the buttons were built.
    // A frame that had kept the first pointer would report to owner and fail the empty check
    // below.
    frame->delegate = &laterOwner;
    host.tap(frame->leftButtonMenu->getPosition());
    host.tap(frame->rightButtonMenu->getPosition());
    host.tap(frame->closeMenu->getPosition());
    EXPECT_EQ(laterOwner.calls, (std::vector<std::string>{"left", "right", "close"}));
    EXPECT_EQ(laterOwner.closedNode, frame);
    EXPECT_TRUE(owner.calls.empty());
    // The frame removes nothing by itself.
    EXPECT_EQ(frame->getParent(), scene);
}

TEST_F(DialogFrameTest, CloseButtonIsFlushWithTheRightEdgeWhateverTheHeight) {
    for (float height : {2.0f, 9.0f, 19.0f}) {
        SCOPED_TRACE(height);
        // The x depends on the screen width alone, while the y follows the top piece. At height 2
        // the top's centre is 40 + 15 = 55 above the middle, so the button is 51 above; at 19 it
        // is 380 + 15 = 395, so the button is 391 above.
        PlaneUpgradeBGLayer* frame = addFrame(height, withClose(baseMap()));
        EXPECT_EQ(frame->closeMenu->getPosition(),
                  engine::Vec2(visibleSize().width - 22, frame->topSprite->getPositionY() - 4));
    }
}

TEST_F(DialogFrameTest, NameLabelSitsUnderTheBottomPiece) {
    RoleMap map = baseMap();
    map["labelName"] = "Item info";
    PlaneUpgradeBGLayer* frame = addFrame(3, map);
    ASSERT_NE(frame->nameLabel, nullptr);
    EXPECT_EQ(frame->nameLabel->getString(), "Item info");
    EXPECT_EQ(frame->nameLabel->getSystemFontName(), "Verdana-Bold");
    EXPECT_FLOAT_EQ(frame->nameLabel->getSystemFontSize(), 18);
    EXPECT_EQ(frame->nameLabel->getColor(), engine::Color3B(0, 153, 255));
    // The bottom piece is 20 high, so 10 below its centre is its lower edge.
    EXPECT_EQ(frame->nameLabel->getPosition(),
              engine::Vec2(240, frame->bottomSprite->getPositionY() - 10));
}

TEST_F(DialogFrameTest, ModalShadeSwallowsTapsOutsideTheButtons) {
    addScreenBelow();
    PlaneUpgradeBGLayer* frame = addFrame(3, withBig(baseMap()));
    const engine::LayerColor* shade = nullptr;
    for (engine::Node* child : frame->getChildren()) {
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child)) {
            shade = layer;
        }
    }
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getLocalZOrder(), -10);
    EXPECT_EQ(shade->getOpacity(), 190);
    EXPECT_EQ(shade->getColor(), engine::Color3B::BLACK);

    // Two spots lie off the frame and one on its body. The shade must stop them all, and a stopped
    // tap must not reach the delegate as a close request either.
    for (const engine::Vec2& spot : {engine::Vec2(5, 5), engine::Vec2(240, 840), centre()}) {
        host.tap(spot);
    }
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(DialogFrameTest, NonModalFrameLetsTouchesThroughOutsideItsButtons) {
    addScreenBelow();
    PlaneUpgradeBGLayer* frame = addFrame(2, withBig(baseMap()), false);
    for (engine::Node* child : frame->getChildren()) {
        EXPECT_EQ(dynamic_cast<engine::LayerColor*>(child), nullptr);
    }
    // Two taps but one count: this one misses the frame and goes through, while the next is taken
    // by the big button.
    host.tap(engine::Vec2(5, 5));
    host.tap(frame->bigButtonMenu->getPosition());
    EXPECT_EQ(touchesBelow, 1);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"big"}));
}

TEST_F(DialogFrameTest, OffsetMovesThePiecesButNotTheShade) {
    RoleMap map = withClose(withBig(baseMap()));
    map["title"] = "mui100_1.png";
    map["labelName"] = "x";
    PlaneUpgradeBGLayer* frame = addFrame(3, map);
    const engine::Vec2 offset(12, -30);
    std::vector<std::pair<engine::Node*, engine::Vec2>> before;
    for (engine::Node* child : frame->getChildren()) {
        before.emplace_back(child, child->getPosition());
    }
    frame->setOffset(offset);
    for (const auto& [child, position] : before) {
        // Two children sit below order 0, the shade at -10 and the body at -5. The body has to
        // move with the other pieces, so it is ruled out by pointer.
        const bool isShade = child->getLocalZOrder() < 0 && child != frame->bodyNode;
        EXPECT_EQ(child->getPosition(), isShade ? position : position + offset);
    }
}

}  // namespace
