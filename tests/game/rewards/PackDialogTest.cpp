/*
 * Opens pack dialogs on the title screen and checks what they show: the price or video line, the
 * grid of prizes, the star row, and the plane art with its banner. The nodes have no names here,
 * so the tests find them by z order, within the dialog's frame or in the dialog itself, and
 * compare their positions with the buy button or the screen width. Opening a dialog also fills the
 * shared Charging order, so an unknown pack is checked for what it leaves there. Tests that need
 * particular entries add a pack of their own before opening it.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "game/app/ElementInfo.h"
#include "game/data/ChargeModel.h"
#include "game/rewards/Charging.h"
#include "game/rewards/ChargingLayer.h"

namespace {

// The id under which the tests add packs of their own, so that the entries and the column count
// are known.
constexpr int kMadeUpPack = 99;

class PackDialogTest : public RewardsFixture {
  protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        title = openTitle();
    }

    // Looks at direct children alone and keeps their order, which the callers rely on when they
    // index the result.
    static std::vector<engine::Node*> childrenAtZ(const engine::Node* parent, int z) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (child->getLocalZOrder() == z) {
                found.push_back(child);
            }
        }
        return found;
    }

    // The grid is the frame's child at z 50. Other children of the grid are passed over, so the
    // indexes count pictures in the order of the pack's entries.
    static std::vector<IconSprite*> gridIcons(const ChargingLayer* dialog) {
        std::vector<IconSprite*> icons;
        for (engine::Node* grid : childrenAtZ(frameOf(dialog), 50)) {
            for (engine::Node* child : grid->getChildren()) {
                if (auto* icon = dynamic_cast<IconSprite*>(child)) {
                    icons.push_back(icon);
                }
            }
        }
        return icons;
    }

    FirstShowLayer* title = nullptr;
};

TEST_F(PackDialogTest, AnUnknownPackOpensNothingAndResetsTheOrder) {
    // A known pack comes first so that the order has a layer and an item to lose; on a fresh order
    // the checks for emptiness below would prove nothing.
    ChargingLayer* shown = open(3);
    ASSERT_NE(shown, nullptr);
    Charging* order = Charging::getInstance();
    ASSERT_EQ(order->curLayer.get(), shown);
    EXPECT_EQ(order->items.size(), 1u);
    // Put in by hand, since emptiness afterwards shows clearing only if there was something to
    // clear.
    order->ids = {1};
    EXPECT_EQ(open(4242, 7), nullptr);
    // The order takes over the ids asked for even though no dialog opens; its layer, items and
    // prizes are what is reset.
    EXPECT_EQ(order->getId(), 4242);
    EXPECT_EQ(order->getMRId(), 7);
    EXPECT_EQ(order->curLayer, nullptr);
    EXPECT_TRUE(order->items.empty());
    EXPECT_TRUE(order->ids.empty());
    // The dialog of pack 3 stays on the title, although the order no longer points to it.
    EXPECT_EQ(dialogsOn(title).size(), 1u);
}

// The digits are the sprite frame names read from left to right, with the multiplication sign
// first: pack 3 reads x5000, and pack 2 shows a single 0 rather than no price.
struct PriceCase {
    int pack;
    const char* digits;
};

TEST_F(PackDialogTest, EveryPackButTheTopUpShowsItsGoldPrice) {
    const PriceCase cases[] = {
        {2, "num5_x.png num5_0.png"},
        {3, "num5_x.png num5_5.png num5_0.png num5_0.png num5_0.png"},
        {4, "num5_x.png num5_2.png num5_0.png num5_0.png num5_0.png num5_0.png"},
        {6, "num5_x.png num5_6.png num5_0.png num5_0.png num5_0.png"},
        {17, "num5_x.png num5_1.png num5_0.png num5_0.png num5_0.png"},
        {21, "num5_x.png num5_1.png num5_0.png num5_0.png num5_0.png"},
    };
    for (const PriceCase& c : cases) {
        ChargingLayer* dialog = open(c.pack);
        ASSERT_NE(dialog, nullptr) << c.pack;
        PlaneUpgradeBGLayer* frame = frameOf(dialog);
        const engine::Vec2 button = frame->bigButtonMenu->getPosition();
        // The price line sits at z 495 and the video line at z 45. A dialog has one or the other,
        // so each of the two tests also checks that the other depth is empty.
        const std::vector<engine::Node*> line = childrenAtZ(frame, 495);
        ASSERT_EQ(line.size(), 2u) << c.pack;
        auto* diamond = dynamic_cast<engine::Sprite*>(line[0]);
        ASSERT_NE(diamond, nullptr);
        EXPECT_EQ(diamond->getSpriteFrame()->getName(), "main_ui_diamonds.png");
        EXPECT_EQ(diamond->getPosition(), button + engine::Vec2(-50, 90));
        EXPECT_EQ(diamond->getAnchorPoint(), engine::Vec2(0, 0.5f));
        // Relative to the diamond, whose anchor is the middle of its left edge. With the diamond
        // at (-50, 90) from the button, the digits are at (15, 89) from it.
        EXPECT_EQ(line[1]->getPosition(), diamond->getPosition() + engine::Vec2(65, -1));
        EXPECT_EQ(framesLeftToRight(line[1]), c.digits) << c.pack;
        EXPECT_TRUE(childrenAtZ(frame, 45).empty());
        dialog->removeFromParent();
    }
}

TEST_F(PackDialogTest, TheTopUpShowsTheVideoLineInsteadOfAPrice) {
    PlaneUpgradeBGLayer* frame = frameOf(open(1));
    const std::vector<engine::Node*> line = childrenAtZ(frame, 45);
    ASSERT_EQ(line.size(), 1u);
    auto* label = dynamic_cast<engine::Label*>(line[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Watch the video to get");
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(label->getPosition(), frame->bigButtonMenu->getPosition() + engine::Vec2(0, 100));
    EXPECT_TRUE(childrenAtZ(frame, 495).empty());
}

TEST_F(PackDialogTest, AStandInEntryShowsAndDescribesTheOpenersReward) {
    // The first entry: an item of id 0, highlighted.
    addPack(kMadeUpPack, 3, {{1, 0, 2, 1}, {1, 1000, 2000, 0}, {2, 9999, 1, 0}});
    ChargingLayer* dialog = open(kMadeUpPack, 1001);
    const std::vector<IconSprite*> icons = gridIcons(dialog);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0]->iconFile, "images/item/1001.jpg");
    const engine::Size picture = icons[0]->iconSprite->getContentSize();
    // The highlight is a child of the icon at z 10, centred on the picture. The second entry has
    // the flag at 0 and must have no such child.
    const std::vector<engine::Node*> marks = childrenAtZ(icons[0], 10);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->getPosition(), engine::Vec2(picture.width / 2, picture.height / 2));
    EXPECT_TRUE(childrenAtZ(icons[1], 10).empty());

    host.tap(icons[0]->convertToWorldSpace(engine::Vec2(0, 0)));
    host.step();
    ElementInfo* info = nullptr;
    // Keeps the first panel found. It is looked for on the title and not in the dialog, because
    // that is where a tap on an icon opens it.
    for (engine::Node* child : title->getChildren()) {
        info = info != nullptr ? info : dynamic_cast<ElementInfo*>(child);
    }
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getLocalZOrder(), 1000);
}

TEST_F(PackDialogTest, TheGridHasTheCatalogueColumnsAndSitsAboveThePriceLine) {
    addPack(kMadeUpPack, 3,
            {{1, 1000, 1, 0},
             {2, 100, 1, 0},
             {3, 5, 1, 0},
             {1, 1001, 1, 0},
             {2, 101, 1, 0},
             {1, 1002, 1, 0}});
    ChargingLayer* dialog = open(kMadeUpPack);
    // The entry of an unknown type leaves no hole.
    const std::vector<IconSprite*> icons = gridIcons(dialog);
    // Six entries less the one of type 3 leave five: 1000, 100 and 1001 in the first row, 101 and
    // 1002 in the second. A hole would have pushed 1001 down a row.
    ASSERT_EQ(icons.size(), 5u);
    const float w = icons[0]->iconSprite->getContentSize().width;
    EXPECT_FLOAT_EQ(icons[1]->getPositionX() - icons[0]->getPositionX(), w + 33);
    EXPECT_FLOAT_EQ(icons[2]->getPositionX() - icons[1]->getPositionX(), w + 33);
    EXPECT_FLOAT_EQ(icons[3]->getPositionX(), icons[0]->getPositionX());
    EXPECT_LT(icons[3]->getPositionY(), icons[0]->getPositionY());
    EXPECT_FLOAT_EQ(icons[4]->getPositionY(), icons[3]->getPositionY());

    PlaneUpgradeBGLayer* frame = frameOf(dialog);
    const engine::Node* grid = icons[0]->getParent();
    // The grid's position less its height is its bottom edge, 140 above the button. The price line
    // is at 90, so 50 are left between that line's centre and the grid.
    EXPECT_FLOAT_EQ(grid->getPositionY() - grid->getContentSize().height,
                    frame->bigButtonMenu->getPositionY() + 140);
}

TEST_F(PackDialogTest, APackWithoutColumnsLaysOutInOne) {
    // A column count of 0 is laid out as 1: the pictures share one x and go downwards.
    addPack(kMadeUpPack, 0, {{1, 1000, 1, 0}, {2, 100, 1, 0}, {2, 101, 1, 0}});
    const std::vector<IconSprite*> icons = gridIcons(open(kMadeUpPack));
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_FLOAT_EQ(icons[1]->getPositionX(), icons[0]->getPositionX());
    EXPECT_FLOAT_EQ(icons[2]->getPositionX(), icons[0]->getPositionX());
    EXPECT_GT(icons[0]->getPositionY(), icons[1]->getPositionY());
}

TEST_F(PackDialogTest, TheStarRowEndsOnItsLabel) {
    engine::Node* row = ChargingLayer::getStarNodeByNum(3);
    ASSERT_EQ(row->getChildrenCount(), 4u);
    EXPECT_EQ(framesLeftToRight(row), "planetype_2.png planetype_2.png fjji.png planetype_2.png");
    // With s the width of a star, three stars run from -2s to 0, so the last one stays at the
    // origin and a longer row grows to the left. The label lies between the last two and is there
    // even with no stars.
    const float s = row->getChildren().at(1)->getContentSize().width;
    EXPECT_FLOAT_EQ(row->getChildren().at(1)->getPositionX(), -2 * s);
    EXPECT_FLOAT_EQ(row->getChildren().at(3)->getPositionX(), 0);
    EXPECT_EQ(ChargingLayer::getStarNodeByNum(0)->getChildrenCount(), 1u);
}

// Points are given as for an unmirrored dialog, also where mirrored is set, and stars leaves out
// the row's label.
struct PlaneArtCase {
    int pack;
    const char* plane;
    float backdropY;
    bool mirrored;
    engine::Vec2 banner;
    engine::Vec2 card;
    int stars;
    engine::Vec2 starRow;
    engine::Vec2 picture;
};

// Readable in test names and failures.
void PrintTo(const PlaneArtCase& c, std::ostream* out) {
    *out << "pack " << c.pack << " plane " << c.plane;
}

class PlaneArtTest : public PackDialogTest, public ::testing::WithParamInterface<PlaneArtCase> {};

TEST_P(PlaneArtTest, ShowsThePlanesCardAndABannerThatSettlesOnItsSecondMovement) {
    const PlaneArtCase& c = GetParam();
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // Mirroring flips x about the middle of the screen, so a banner at 110 is expected at width -
    // 110, and y stays. The backdrop is centred and needs no flipping.
    const auto at = [&](engine::Vec2 point) {
        return c.mirrored ? engine::Vec2(width - point.x, point.y) : point;
    };
    ChargingLayer* dialog = open(c.pack);
    const std::string plane = c.plane;

    const std::vector<engine::Node*> backdrop = childrenAtZ(frameOf(dialog), -2);
    ASSERT_EQ(backdrop.size(), 1u);
    EXPECT_EQ(backdrop[0]->getPosition(), engine::Vec2(width / 2, c.backdropY));
    EXPECT_EQ(backdrop[0]->getAnchorPoint(), engine::Vec2(0.5f, 1));

    engine::Armature* banner = nullptr;
    std::vector<std::string> art;
    // The banner, the card, the plane picture and the star row are all at z 15 in the dialog
    // itself, not in its frame, so they are told apart by type and the two sprites by frame name.
    for (engine::Node* child : childrenAtZ(dialog, 15)) {
        banner = banner != nullptr ? banner : dynamic_cast<engine::Armature*>(child);
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite != nullptr && sprite->getSpriteFrame() != nullptr) {
            art.push_back(sprite->getSpriteFrame()->getName());
            const engine::Vec2 expected =
                sprite->getSpriteFrame()->getName() == "ca_ps" + plane + ".png" ? at(c.card)
                                                                                : at(c.picture);
            EXPECT_EQ(sprite->getPosition(), expected) << art.back();
        } else if (dynamic_cast<engine::Armature*>(child) == nullptr) {
            // The star row: its label and the stars.
            EXPECT_EQ(child->getChildrenCount(), static_cast<std::size_t>(c.stars) + 1);
            EXPECT_EQ(child->getPosition(), at(c.starRow));
        }
    }
    // The order counts too: at equal z the later child is drawn on top, so the plane must come
    // after its card.
    EXPECT_EQ(art, (std::vector<std::string>{"ca_ps" + plane + ".png", "plane_" + plane + ".png"}));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getPosition(), at(c.banner));
    EXPECT_EQ(banner->getAnimation()->getCurrentMovementID(), "ps" + plane + "_1");
    EXPECT_TRUE(host.stepUntil(
        [&] { return banner->getAnimation()->getCurrentMovementID() == "ps" + plane + "_2"; },
        120));
    // Reaching the second movement is not enough. After 200 more frames it must still be the
    // current one, which rules out a return to the first.
    host.step(200);
    EXPECT_EQ(banner->getAnimation()->getCurrentMovementID(), "ps" + plane + "_2");
}

INSTANTIATE_TEST_SUITE_P(
    Packs, PlaneArtTest,
    ::testing::Values(
        PlaneArtCase{7, "102", 640, false, {110, 505}, {345, 490}, 3, {345, 530}, {345, 570}},
        PlaneArtCase{30, "103", 640, true, {110, 505}, {345, 490}, 3, {345, 530}, {345, 570}},
        PlaneArtCase{8, "101", 724, false, {393, 505}, {140, 490}, 1, {140, 535}, {140, 580}}),
    [](const ::testing::TestParamInfo<PlaneArtCase>& info) {
        return "Pack" + std::to_string(info.param.pack);
    });

}  // namespace
