/*
 * Runs the achievements window in a live scene and checks what its rows show and what a claim
 * changes. A test writes a progress save, opens the window on it, finds a row by its index, and
 * reads the parts of that row by their tags. Claims go in either through the row's button or
 * straight through the window's claim method, and the effects are read back from the window's
 * records, the player's gold and skills, the settings and the save. Rows have to be looked up
 * again after a claim, because the chain at an index can change.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/GLProgram.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/app/SceneFixture.h"
#include "game/data/MyUtil.h"
#include "game/menu/AchievementLayer.h"
#include "game/menu/Constructed.h"

namespace {

// The achievements window on the plain content's chains: type 1 has two tiers (targets 1 and
// 10), type 2 one tier (target 5, one use of a random skill). The progress rows are the chains
// in type order, from type 1.
class AchievementWindowTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        loadMenuArmatures();
    }

    // The order matters: the save is written first, so the window is built on this progress. The
    // step then runs one frame before the test looks for rows.
    AchievementLayer* open(const std::string& progress) {
        writeSave("tb_honor.json", progress);
        runScene(false);
        AchievementLayer* window = constructAndInit<AchievementLayer>();
        UIScene::getInstance()->addChild(window, 500, "Achievement");
        host.step();
        return window;
    }

    // Searches by the cell's own index instead of its place among the children, since the
    // container may hold other nodes and need not keep row order. Returns null when no cell
    // carries the index.
    static engine::TableViewCell* row(AchievementLayer* window, long index) {
        for (engine::Node* child : window->tableView->getContainer()->getChildren()) {
            auto* cell = dynamic_cast<engine::TableViewCell*>(child);
            if (cell != nullptr && cell->getIdx() == index) {
                return cell;
            }
        }
        return nullptr;
    }

    // Gives null for a missing tag or a child that is no label. Callers use the result unchecked,
    // so the row must have the label.
    static engine::Label* label(engine::TableViewCell* cell, int tag) {
        return dynamic_cast<engine::Label*>(cell->getChildByTag(tag));
    }

    // Turns the node's shader into comparable text; a node with no program of its own reads as
    // "default".
    static std::string program(const engine::Node* node) {
        return node->getGLProgram() != nullptr ? node->getGLProgram()->getName() : "default";
    }

    // The button lies two levels down, inside the row's menu. The menu is used unchecked, so the
    // cell must have one.
    static engine::MenuItem* claimButton(engine::TableViewCell* cell) {
        return dynamic_cast<engine::MenuItem*>(
            cell->getChildByTag(AchievementLayer::kMenuTag)
                ->getChildByTag(AchievementLayer::kClaimButtonTag));
    }
};

TEST_F(AchievementWindowTest, RowsShowProgressCappedAtOneHundredAndTheClaimOnlyWhenReached) {
    // The save names type 2 first while row 0 is expected to be type 1, so the file's order must
    // not decide the rows. Type 1 has 12 of 1, which uncapped would be 1200%.
    AchievementLayer* window =
        open(R"([{"type":2,"num":0,"show":0,"state":0},{"type":1,"num":12,"show":0,"state":0}])");
    ASSERT_EQ(window->numberOfCellsInTableView(window->tableView), 2);

    engine::TableViewCell* done = row(window, 0);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(label(done, AchievementLayer::kNameTag)->getString(), "First blood");
    EXPECT_EQ(label(done, AchievementLayer::kProgressTag)->getString(), "100%");
    EXPECT_TRUE(claimButton(done)->isVisible());
    EXPECT_FALSE(label(done, AchievementLayer::kStatusTag)->isVisible());
    EXPECT_EQ(program(done->getChildByTag(AchievementLayer::kStarTag)), "default");

    // Type 2 stands at 0 of 5, so the status text takes the place of the claim button and the star
    // is drawn through the gray shader.
    engine::TableViewCell* open = row(window, 1);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(label(open, AchievementLayer::kProgressTag)->getString(), "0%");
    EXPECT_FALSE(claimButton(open)->isVisible());
    engine::Label* status = label(open, AchievementLayer::kStatusTag);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->getString(), MyUtil::getChineseByKey("dic10064"));
    EXPECT_EQ(program(open->getChildByTag(AchievementLayer::kStarTag)), "gray.vsh+gray.fsh");

    // A tap on a row that cannot be claimed changes nothing.
    const std::string before = readSave("tb_honor.json");
    // Calls the claim directly with the row's index, past the hidden button. Comparing the whole
    // save text catches a change to either record.
    window->getGiftById(1);
    EXPECT_EQ(readSave("tb_honor.json"), before);
}

TEST_F(AchievementWindowTest, ClaimingAMiddleTierKeepsProgressAndHintsTheChainTheLastFinishesIt) {
    // Progress 12 covers both tiers of type 1, so two claims can follow each other with no play
    // between them. Type 2 stays open at 1 of 5, which gives the finished chain something to sink
    // below.
    AchievementLayer* window =
        open(R"([{"type":1,"num":12,"show":0,"state":0},{"type":2,"num":1,"show":0,"state":0}])");
    const long long goldBefore = MyUtil::getUserGold();
    claimButton(row(window, 0))->activate();
    EXPECT_EQ(MyUtil::getUserGold(), goldBefore + 500);
    // The default is false, so a true result means that the claim stored the flag.
    EXPECT_TRUE(engine::SettingsStore::getInstance()->getBoolForKey("hintAch1", false));

    // The chain's next tier (target 10), with the same progress: 12 of 10.
    engine::TableViewCell* next = row(window, 0);
    EXPECT_EQ(label(next, AchievementLayer::kNameTag)->getString(), "Boss hunter");
    // A claim moves show from 0 to 1 and leaves num alone: show picks the chain's tier, and num is
    // the progress carried into it.
    EXPECT_EQ(window->records[0].num, 12);
    EXPECT_EQ(window->records[0].show, 1);
    EXPECT_TRUE(claimButton(next)->isVisible());

    // The last tier: done, in green, below the chains still open.
    claimButton(next)->activate();
    EXPECT_EQ(window->records.back().type, 1);
    EXPECT_EQ(window->records.back().state, 1);
    // The finished chain is now the last record, so it is found in row 1 and no longer in row 0.
    engine::TableViewCell* finished = row(window, 1);
    engine::Label* status = label(finished, AchievementLayer::kStatusTag);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->getString(), MyUtil::getChineseByKey("dic10065"));
    EXPECT_EQ(status->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_FALSE(claimButton(finished)->isVisible());
    // Both records were saved with state 0, so this text can only come from the chain just
    // finished.
    EXPECT_NE(readSave("tb_honor.json").find("\"state\":1"), std::string::npos);
}

TEST_F(AchievementWindowTest, ARandomSkillRewardPaysOneOfTheFiveSkills) {
    AchievementLayer* window =
        open(R"([{"type":1,"num":0,"show":0,"state":0},{"type":2,"num":5,"show":0,"state":0}])");
    // The claimable chain (5 of 5) comes before the unreached one (0 of 1) although its type is
    // higher. The claim below relies on this, as it goes by index 0.
    ASSERT_EQ(window->records.front().type, 2);
    // Which skill gets paid is random, so the uses are summed over the whole list; the sum has to
    // grow by exactly one.
    int usesBefore = 0;
    for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
        usesBefore += skill.times;
    }
    window->getGiftById(0);
    int usesAfter = 0;
    for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
        usesAfter += skill.times;
        EXPECT_GE(skill.sid, 100);
        EXPECT_LE(skill.sid, 104);
    }
    EXPECT_EQ(usesAfter, usesBefore + 1);
}

TEST_F(AchievementWindowTest, CountSpritesEndAtZeroAfterTheSign) {
    struct Case {
        int count;
        std::string frames;
    };
    // Digits are added from the units upwards and the sign comes last, so 12 reads 2, 1, x. Zero
    // still gets one digit instead of an empty holder.
    for (const Case& c :
         {Case{12, "num5_2.png num5_1.png num5_x.png"}, Case{0, "num5_0.png num5_x.png"}}) {
        engine::Node* holder = AchievementLayer::getSpriteByNum(c.count);
        EXPECT_EQ(digitFrames(holder), c.frames) << c.count;
        // Units at x 0, the sign leftmost.
        EXPECT_FLOAT_EQ(holder->getChildren().front()->getPositionX(), 0) << c.count;
        EXPECT_LE(holder->getChildren().back()->getPositionX(), 0) << c.count;
    }
    // With 12, child 1 is the tens digit and child 2 the sign, so this checks that the sign stands
    // left of the highest digit.
    engine::Node* twelve = AchievementLayer::getSpriteByNum(12);
    EXPECT_LT(twelve->getChildren().at(2)->getPositionX(),
              twelve->getChildren().at(1)->getPositionX());
}

TEST_F(AchievementWindowTest, TheTopBarsPlusOpensTheGoldOfferOnTheWindow) {
    AchievementLayer* window = open(R"([{"type":1,"num":0,"show":0,"state":0}])");
    auto* menu = window->getChildByName("menu2");
    ASSERT_NE(menu, nullptr);
    // With a single item in the menu, the front child taken below must be the plus button.
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    dynamic_cast<engine::MenuItem*>(menu->getChildren().front())->activate();
    // The offer is recognised by its local z-order of 500 among the window's children, not by its
    // class.
    bool offered = false;
    for (engine::Node* child : window->getChildren()) {
        offered = offered || child->getLocalZOrder() == 500;
    }
    EXPECT_TRUE(offered);
}

}  // namespace
