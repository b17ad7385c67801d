/*
 * Checks how the leaderboard turns stored player rows into row sprites, rank marks, scores and
 * tabs. The board is a shared list: a test fills it, builds the window on it, and the teardown
 * puts the earlier rows back. The drawn rows are then picked out by their background frame and
 * read through the labels and sprites inside them. Rank and score sprites come from static
 * builders and are tested without a window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/JniUtil.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/SceneFixture.h"
#include "game/data/MyUtil.h"
#include "game/menu/Constructed.h"
#include "game/menu/ShowScoreList.h"

namespace {

class LeaderboardListTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The board is shared by the whole process, so its rows are copied before a test replaces
        // them.
        savedRows = *MyUtil::getRankListInfo();
        for (const char* frame : {"wjui1_2.png", "wjui1_2_1.png"}) {
            addFrame(frame, 440, 50);
        }
        // The two digit sets differ in width, 10 against 12, and the rank test's expected widths
        // are built from these numbers.
        for (int digit = 0; digit <= 9; ++digit) {
            addFrame("num3_" + std::to_string(digit) + ".png", 10, 14);
            addFrame("num4_" + std::to_string(digit) + ".png", 12, 16);
        }
    }

    void TearDown() override {
        *MyUtil::getRankListInfo() = savedRows;
        SceneFixture::TearDown();
    }

    // The board is filled before the window is built, because the window takes its rows from
    // there.
    ShowScoreList* open(const std::vector<PlayerInfo>& rows) {
        *MyUtil::getRankListInfo() = rows;
        UIScene* scene = runScene(false);
        ShowScoreList* list = constructAndInit<ShowScoreList>();
        scene->addChild(list, 500);
        host.step();
        return list;
    }

    // The row backgrounds, top to bottom.
    static std::vector<const engine::Sprite*> rows(const ShowScoreList* list) {
        // The window has other sprites too, such as the tabs, so a row counts by its frame: the
        // plain or the highlighted background. Sprites without a frame are passed over.
        std::vector<const engine::Sprite*> found;
        for (const engine::Node* child : list->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            const std::string frame = sprite != nullptr && sprite->getSpriteFrame() != nullptr
                                          ? sprite->getSpriteFrame()->getName()
                                          : "";
            if (frame == "wjui1_2.png" || frame == "wjui1_2_1.png") {
                found.push_back(sprite);
            }
        }
        return found;
    }

    // Takes the first label among the direct children, or null. It also serves for tab captions
    // and for telling tabs from other children.
    static const engine::Label* nameOf(const engine::Node* row) {
        for (const engine::Node* child : row->getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
                return label;
            }
        }
        return nullptr;
    }

    static std::string frameOf(const engine::Node* row) {
        // The node must be a sprite with a frame; neither is checked.
        return dynamic_cast<const engine::Sprite*>(row)->getSpriteFrame()->getName();
    }

    static PlayerInfo row(const std::string& name, int rank, int score, int vip = 0,
                          const std::string& device = "elsewhere") {
        return PlayerInfo{name, vip, score, device, rank};
    }

    std::vector<PlayerInfo> savedRows;
};

TEST_F(LeaderboardListTest, TheFirstTenRowsInStoredOrderWhateverTheirRankOrScore) {
    std::vector<PlayerInfo> board;
    for (int i = 0; i < 12; ++i) {
        // Ranks fall from 12 to 1 while scores rise from 0 to 1100, so sorting by either one would
        // turn the order round and be noticed.
        board.push_back(row("p" + std::to_string(i), 12 - i, 100 * i));
    }
    const ShowScoreList* list = open(board);
    const std::vector<const engine::Sprite*> shown = rows(list);
    ASSERT_EQ(shown.size(), 10u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(nameOf(shown[i])->getString(), "p" + std::to_string(i));
        // Rows stand 54 points apart: the first at 630, the tenth at 630 - 9 * 54 = 144.
        EXPECT_FLOAT_EQ(shown[i]->getPositionY(), 630 - 54 * static_cast<float>(i));
        EXPECT_EQ(frameOf(shown[i]), "wjui1_2.png");
    }
}

TEST_F(LeaderboardListTest, TheOwnRowIsHighlightedUnderTheStoredNameOrWord) {
    // The own row is found by the device id, whatever name it carries.
    const std::string device = JniUtil::getInstance()->getDeviceID();
    std::vector<PlayerInfo> board = {row("Ace", 1, 900), row("Server name", 2, 800, 0, device)};
    ShowScoreList* list = open(board);
    const std::vector<const engine::Sprite*> shown = rows(list);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(frameOf(shown[0]), "wjui1_2.png");
    EXPECT_EQ(frameOf(shown[1]), "wjui1_2_1.png");
    // No name is stored yet, so the own row falls back to "Word". The new name goes into the
    // window's copy of the rows, and the shared board keeps the one it had.
    EXPECT_EQ(nameOf(shown[1])->getString(), "Word");
    EXPECT_EQ(list->rankRows.at(1).nickName, "Word");
    EXPECT_EQ(MyUtil::getRankListInfo()->at(1).nickName, "Server name");
    list->removeFromParent();

    // With a name in the settings, the same board shows that name instead. The window is built
    // anew because the earlier one was filled before the name was stored.
    engine::SettingsStore::getInstance()->setStringForKey("username", "Me");
    EXPECT_EQ(nameOf(rows(open(board))[1])->getString(), "Me");

    // Beyond the tenth row the own row is not drawn at all.
    board.clear();
    for (int i = 0; i < 10; ++i) {
        board.push_back(row("p" + std::to_string(i), i + 1, 10));
    }
    // The own row comes eleventh, one past the limit, so no drawn row may have the highlighted
    // frame.
    board.push_back(row("mine", 11, 5, 0, device));
    for (const engine::Sprite* shownRow : rows(open(board))) {
        EXPECT_EQ(frameOf(shownRow), "wjui1_2.png");
    }
}

TEST_F(LeaderboardListTest, VipRowsShowTheIconAndAYellowNameFurtherRight) {
    struct Case {
        int vip;
        bool icon;
    };
    // Any level from 1 up counts as VIP; 0 and negative levels do not.
    for (const Case& c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{3, true}}) {
        ShowScoreList* list = open({row("Ace", 4, 10, c.vip)});
        const engine::Sprite* shown = rows(list).at(0);
        const engine::Label* name = nameOf(shown);
        // The name moves from 110 to 152, 42 points to the right, when the icon stands before it.
        EXPECT_FLOAT_EQ(name->getPositionX(), c.icon ? 152 : 110) << c.vip;
        EXPECT_EQ(name->getColor() == engine::Color3B(255, 255, 0), c.icon) << c.vip;
        EXPECT_EQ(digitFrames(shown).find("vip_icon.png") != std::string::npos, c.icon) << c.vip;
        list->removeFromParent();
    }
}

TEST_F(LeaderboardListTest, RanksAreMedalsOrDigitsOfTheirSetAndNoneBelowOne) {
    struct Case {
        int rank;
        std::string frames;
        float width;
    };
    // Ranks 1 and 3 are medals 24 wide, 4 and 999 use the narrower digits, and 1000 changes to the
    // wider set. The width is the sum of the digits: 3 * 10 = 30 for 999 and 4 * 12 = 48 for 1000.
    // Ranks below 1 give an empty node of width 0, not a null.
    for (const Case& c :
         {Case{-3, "", 0}, Case{0, "", 0}, Case{1, "wj_icon1.png", 24}, Case{3, "wj_icon3.png", 24},
          Case{4, "num3_4.png", 10}, Case{999, "num3_9.png num3_9.png num3_9.png", 30},
          Case{1000, "num4_1.png num4_0.png num4_0.png num4_0.png", 48}}) {
        const engine::Node* mark = ShowScoreList::getRankByNum(c.rank);
        EXPECT_EQ(digitFrames(mark), c.frames) << c.rank;
        EXPECT_FLOAT_EQ(mark->getContentSize().width, c.width) << c.rank;
    }
}

TEST_F(LeaderboardListTest, ScoresAreSetFourDigitsLeftToRight) {
    // Zero and negative scores are both drawn as a single 0, with no minus sign.
    for (const int low : {0, -5}) {
        EXPECT_EQ(digitFrames(ShowScoreList::getScoreByNum(low)), "num4_0.png") << low;
    }
    // The zeros inside 1005 must be kept, and the leading digit must be both the first child and
    // the leftmost.
    const engine::Node* score = ShowScoreList::getScoreByNum(1005);
    EXPECT_EQ(digitFrames(score), "num4_1.png num4_0.png num4_0.png num4_5.png");
    EXPECT_LT(score->getChildren().at(0)->getPositionX(),
              score->getChildren().at(3)->getPositionX());
}

TEST_F(LeaderboardListTest, AnEmptyBoardShowsTheFrameAndTabsOnlyAndCloseRemovesIt) {
    // The reference keeps the window alive once it has left the scene, so its parent can still be
    // read at the end.
    const engine::RefPtr<ShowScoreList> list(open({}));
    EXPECT_TRUE(rows(list.get()).empty());
    // Gathers the tabs into one text in child order, so a single comparison covers their number,
    // frame, position and caption colour. A caption that is not white is written as blue.
    std::string tabs;
    const PlaneUpgradeBGLayer* frame = nullptr;
    for (const engine::Node* child : list->getChildren()) {
        if (const auto* found = dynamic_cast<const PlaneUpgradeBGLayer*>(child)) {
            frame = found;
            // The frame lies behind the window's other content.
            EXPECT_EQ(child->getLocalZOrder(), -100);
        } else if (const engine::Label* caption = nameOf(child)) {
            const bool white = caption->getColor() == engine::Color3B(255, 255, 255);
            tabs += (tabs.empty() ? "" : ", ") + frameOf(child) + " at " +
                    std::to_string(static_cast<int>(child->getPositionX())) +
                    (white ? " white" : " blue");
        }
    }
    EXPECT_EQ(tabs,
              "lbbnt1_2.png at 135 white, lbbnt1_1.png at 240 blue, lbbnt1_1.png at 345 blue");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->closeMenu, nullptr);
    // The button's position is relative to its menu, so it is converted to world coordinates
    // before the tap.
    host.tap(frame->closeMenu->convertToWorldSpace(
        frame->closeMenu->getChildren().front()->getPosition()));
    host.step();
    EXPECT_EQ(list->getParent(), nullptr);
}

}  // namespace
