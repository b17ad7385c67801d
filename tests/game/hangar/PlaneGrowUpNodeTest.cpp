/*
 * Checks the hangar panel that rates a plane in four rows of stars and shows its combat power as a
 * number. A test writes a small growth table, builds or refreshes the panel for a plane id, then
 * compares what was drawn as text, one string per star with its frame and position. The frames
 * have known sizes, so the expected positions follow from a star of 20 by 18. The expected power
 * is worked out through MyPlane instead of being written down. The table has to be on disk before
 * the panel is built, because the rows are read straight after.
 */
#include <string>
#include <vector>

#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/PlayerFixture.h"
#include "game/hangar/PlaneGrowUpNode.h"

namespace {

constexpr float kStarWidth = 20;
constexpr float kStarHeight = 18;

// The fighters of the plain pack, with the panel's frames in known sizes.
class PlaneGrowUpNodeTest : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        addFrame("stars_eq.png", kStarWidth, kStarHeight);
        // Half as wide as a full star, yet its centre is expected where a full star's would be: at
        // 50 after two full ones, not at 45.
        addFrame("stars_eq1.png", kStarWidth / 2, kStarHeight);
        addFrame("growup_bg.png", 200, 120);
        for (int fid : {100, 101, 102, 103}) {
            addFrame("ps" + std::to_string(fid) + "_1.png", 90, 30);
        }
    }

    // Each star of the row as its frame and centre.
    static std::vector<std::string> starsOf(const engine::Node* row) {
        std::vector<std::string> stars;
        for (const engine::Node* child : row->getChildren()) {
            // A row must hold nothing but sprites for this to work. Positions are cut to whole
            // numbers, so a centre of 10.0 reads as 10.
            const auto* star = dynamic_cast<const engine::Sprite*>(child);
            const engine::Vec2 at = star->getPosition();
            stars.push_back(star->getSpriteFrame()->getName() + "@" +
                            std::to_string(static_cast<int>(at.x)) + "," +
                            std::to_string(static_cast<int>(at.y)));
        }
        return stars;
    }

    // The order is that of the values in a star entry: for "5;4;1;2" the atk row takes the 5 and
    // the caozuo row the 2.
    static std::vector<std::vector<std::string>> rowsOf(const PlaneGrowUpNode* panel) {
        return {starsOf(panel->getAtkNode()), starsOf(panel->getLiveNode()),
                starsOf(panel->getGrowNode()), starsOf(panel->getCaoZuoNode())};
    }

    // The plane is built from four ids 100 apart, such as 102, 202, 302 and 402, and its attack is
    // cut to a whole number, as the label shows it.
    static int powerOf(int fid) {
        MyPlane* plane = MyPlane::createEquipmentWithFids({fid, fid + 100, fid + 200, fid + 300},
                                                          engine::Vec2(0, 0), false, 1);
        return static_cast<int>(plane->getAtk());
    }
};

TEST_F(PlaneGrowUpNodeTest, HalfStarsFillARowFromTheLeft) {
    struct Case {
        int halfStars;
        std::vector<std::string> stars;
    };
    // Two half stars make one full star and an odd one is drawn last, so 5 gives full stars at 10
    // and 30 and a half at 50. Zero and negative counts draw nothing; -1 has its own case because
    // an odd negative number leaves a non-zero remainder in C++.
    const std::vector<Case> cases = {
        {5, {"stars_eq.png@10,9", "stars_eq.png@30,9", "stars_eq1.png@50,9"}},
        {4, {"stars_eq.png@10,9", "stars_eq.png@30,9"}},
        {1, {"stars_eq1.png@10,9"}},
        {0, {}},
        {-1, {}},
        {-4, {}},
    };
    PlaneGrowUpNode* panel = PlaneGrowUpNode::createWithFid(100, "growup_bg.png");
    ASSERT_NE(panel, nullptr);
    for (const Case& each : cases) {
        engine::Node* row = engine::Node::create();
        panel->addStarNumToNode(each.halfStars, row);
        EXPECT_EQ(starsOf(row), each.stars) << each.halfStars;
    }
}

TEST_F(PlaneGrowUpNodeTest, APanelRatesItsPlaneFromTheGrowthTable) {
    writeTable("dic_fighter_growup.json", R"([{"pid":102,"star":"5;4;1;2"}])");
    PlaneGrowUpNode* panel = PlaneGrowUpNode::createWithFid(102, "growup_bg.png");
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->fid, 102);
    EXPECT_EQ(panel->getNameSp()->getSpriteFrame()->getName(), "ps102_1.png");
    EXPECT_EQ(panel->getNameSp()->getPosition(), engine::Vec2(8, 124));
    EXPECT_EQ(rowsOf(panel), (std::vector<std::vector<std::string>>{
                                 {"stars_eq.png@10,9", "stars_eq.png@30,9", "stars_eq1.png@50,9"},
                                 {"stars_eq.png@10,9", "stars_eq.png@30,9"},
                                 {"stars_eq1.png@10,9"},
                                 {"stars_eq.png@10,9"}}));
    // Handling at the bottom, each row one star higher.
    EXPECT_EQ(panel->getCaoZuoNode()->getPosition(), engine::Vec2(50, 27));
    // One star higher is 18: 27, 45, 63, 81.
    EXPECT_EQ(panel->getGrowNode()->getPosition(), engine::Vec2(50, 45));
    EXPECT_EQ(panel->getLiveNode()->getPosition(), engine::Vec2(50, 63));
    EXPECT_EQ(panel->getAtkNode()->getPosition(), engine::Vec2(50, 81));
    EXPECT_EQ(panel->getContentSize(), engine::Size(kStarWidth, kStarHeight));
    // Measured from the top row: 81 + 18 - 95 = 4.
    EXPECT_EQ(panel->powerLabel->getPosition(), engine::Vec2(50, 81 + kStarHeight - 95));
    EXPECT_EQ(panel->powerLabel->getString(), std::to_string(powerOf(102)));
    // The label keeps the text 1245 until a power is worked out, as the test of an unknown plane
    // shows, so this proves that it was replaced.
    EXPECT_NE(panel->powerLabel->getString(), "1245");
}

TEST_F(PlaneGrowUpNodeTest, RefreshRedrawsForAnotherPlaneAndHidesForAnUnknownOne) {
    writeTable("dic_fighter_growup.json",
               R"([{"pid":100,"star":"4;4;4;4"},{"pid":103,"star":"1;1;1;1"}])");
    PlaneGrowUpNode* panel = PlaneGrowUpNode::createWithFid(100, "growup_bg.png");
    panel->refreshById(103);
    EXPECT_EQ(panel->getNameSp()->getSpriteFrame()->getName(), "ps103_1.png");
    // Plane 100 had two full stars in each row, so a single half star proves that the old sprites
    // were removed and not drawn over.
    for (const auto& row : rowsOf(panel)) {
        EXPECT_EQ(row, std::vector<std::string>{"stars_eq1.png@10,9"});
    }
    EXPECT_EQ(panel->powerLabel->getString(), std::to_string(powerOf(103)));

    // The unknown id is stored although the panel hides, and the next known id has to make it
    // visible again.
    panel->refreshById(999);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->fid, 999);
    panel->refreshById(100);
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(PlaneGrowUpNodeTest, APlaneOutsideTheFighterDictionaryLeavesThePanelHidden) {
    PlaneGrowUpNode* panel = PlaneGrowUpNode::createWithFid(999, "growup_bg.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->powerLabel->getString(), "1245");
}

// A damaged growth table: the rows it has values for are drawn, the others stay empty, and the
// combat power is still shown.
TEST_F(PlaneGrowUpNodeTest, AShortOrMissingGrowthEntryLeavesItsRowsEmpty) {
    // Only the first two rows have values: 3 gives a full star and a half at 30, 2 gives one full
    // star.
    writeTable("dic_fighter_growup.json", R"([{"pid":100,"star":"3;2"}])");
    PlaneGrowUpNode* shortEntry = PlaneGrowUpNode::createWithFid(100, "growup_bg.png");
    ASSERT_NE(shortEntry, nullptr);
    EXPECT_TRUE(shortEntry->isVisible());
    EXPECT_EQ(rowsOf(shortEntry),
              (std::vector<std::vector<std::string>>{
                  {"stars_eq.png@10,9", "stars_eq1.png@30,9"}, {"stars_eq.png@10,9"}, {}, {}}));
    // Plane 101 is a known fighter with no entry in the table at all, so the panel stays visible
    // with four empty rows.
    PlaneGrowUpNode* missing = PlaneGrowUpNode::createWithFid(101, "growup_bg.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isVisible());
    EXPECT_EQ(rowsOf(missing), (std::vector<std::vector<std::string>>(4)));
    EXPECT_EQ(missing->powerLabel->getString(), std::to_string(powerOf(101)));
}

}  // namespace
