/*
 * Drives the rank-up pop-up against a rank list and settings that each test fills in itself. The
 * rows and the stored last rank have to be in place before `open()`, because the expectations are
 * read straight after the pop-up has been built and stepped once. From then on the tests move time
 * forward and tap, watching the two rows trade places and the pop-up become closable. The rank
 * list is shared by the whole process, so the fixture copies it at the start and puts it back at
 * the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/services/SettingsStore.h"
#include "game/app/JniUtil.h"
#include "game/app/SceneFixture.h"
#include "game/data/MyUtil.h"
#include "game/menu/Constructed.h"
#include "game/menu/RankUpLayer.h"

namespace {

class RankUpTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        addFrame("num3_0.png", 20, 30);
        // A copy of the rows, not of the pointer, so `board()` can overwrite the shared list
        // without losing what `TearDown` needs.
        savedRows = *MyUtil::getRankListInfo();
    }

    void TearDown() override {
        *MyUtil::getRankListInfo() = savedRows;
        SceneFixture::TearDown();
    }

    // The board: the player, at `rank`, then the row below.
    void board(const std::vector<PlayerInfo>& rows) { *MyUtil::getRankListInfo() = rows; }

    RankUpLayer* open() {
        UIScene* scene = runScene(false);
        RankUpLayer* popUp = constructAndInit<RankUpLayer>();
        scene->addChild(popUp, 1000);
        host.step();
        return popUp;
    }

    // Joins the text of the direct Label children with single spaces. A row without labels gives
    // an empty string, which is how the tests recognise a row that was left blank.
    static std::string names(const engine::Node* row) {
        std::string text;
        for (const engine::Node* child : row->getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
                text += (text.empty() ? "" : " ") + label->getString();
            }
        }
        return text;
    }

    static engine::SettingsStore* settings() { return engine::SettingsStore::getInstance(); }

    std::vector<PlayerInfo> savedRows;
};

TEST_F(RankUpTest, RanksShowAsMedalsOrDigitsOfTheirSize) {
    struct Case {
        int rank;
        std::string frames;
    };
    // One case for each look: zero still draws a digit, 2 is a medal, 57 uses the num3 digits and
    // 1234 the num4 ones.
    for (const Case& c :
         {Case{0, "num3_0.png"}, Case{2, "wj_icon2.png"}, Case{57, "num3_5.png num3_7.png"},
          Case{1234, "num4_1.png num4_2.png num4_3.png num4_4.png"}}) {
        engine::Node* digits = RankUpLayer::getRankByNum(c.rank);
        EXPECT_EQ(digitFrames(digits), c.frames) << c.rank;
        EXPECT_EQ(digits->getContentSize().height, 10) << c.rank;
    }
    // The frame names alone don't show where the digits sit, so this checks that the 5 is left of
    // the 7.
    engine::Node* fiftySeven = RankUpLayer::getRankByNum(57);
    EXPECT_LT(fiftySeven->getChildren().at(0)->getPositionX(),
              fiftySeven->getChildren().at(1)->getPositionX());
}

TEST_F(RankUpTest, TheRowsSwapAndOnlyATouchAfterTheAnimationCloses) {
    const std::string device = JniUtil::getInstance()->getDeviceID();
    // The player's row is the one holding this device's ID, and the last field is the rank.
    // "Other" stands above the player, so expecting "Below" proves that the row after the player's
    // is taken.
    board({{"Other", 0, 900, "someone", 4}, {"Me", 1, 800, device, 5}, {"Below", 0, 700, "x", 6}});
    settings()->setIntegerForKey("rank_last", 0);
    settings()->setBoolForKey("rank_up", true);
    RankUpLayer* popUp = open();
    EXPECT_EQ(names(popUp->ownRow), "Me");
    EXPECT_EQ(names(popUp->otherRow), "Below");
    EXPECT_EQ(digitFrames(popUp->ownRankNode), "num3_0.png");
    // Opening already stores the new rank and clears the flag. The defaults, 0 and true, are the
    // wrong answers, so a missing key fails too.
    EXPECT_EQ(settings()->getIntegerForKey("rank_last", 0), 5);
    EXPECT_FALSE(settings()->getBoolForKey("rank_up", true));

    // At 1.8 seconds the digits have changed from 0 to 5, yet a tap must still be ignored.
    host.advance(1.8);
    host.tap(engine::Vec2(240, 427));
    host.step();
    ASSERT_NE(popUp->getParent(), nullptr);
    EXPECT_FALSE(popUp->closable);
    EXPECT_EQ(digitFrames(popUp->ownRankNode), "num3_5.png");
    EXPECT_EQ(digitFrames(popUp->otherRankNode), "num3_6.png");

    host.advance(0.2);
    EXPECT_TRUE(popUp->closable);
    // The rows trade places exactly: 290 + 292 = 582 and 582 - 292 = 290.
    EXPECT_FLOAT_EQ(popUp->ownRow->getPositionY(), 290 + 2 * 146);
    EXPECT_FLOAT_EQ(popUp->otherRow->getPositionY(), 582 - 2 * 146);
    // Closing takes the pop-up out of its parent, so this reference keeps it alive for the last
    // check.
    const engine::RefPtr<RankUpLayer> held(popUp);
    host.tap(engine::Vec2(240, 427));
    host.step();
    EXPECT_EQ(held->getParent(), nullptr);
}

TEST_F(RankUpTest, ABoardOfFewerThanTwoRowsShowsOnlyWhatItHas) {
    const std::string device = JniUtil::getInstance()->getDeviceID();
    board({{"Me", 0, 800, device, 3}});
    RankUpLayer* alone = open();
    EXPECT_EQ(names(alone->ownRow), "Me");
    EXPECT_EQ(names(alone->otherRow), "");
    EXPECT_EQ(settings()->getIntegerForKey("rank_last", 0), 3);
    alone->removeFromParent();

    board({});
    // With no rows there is no rank to store, so the 8 must survive. The pop-up still has to
    // become closable, or it could not be dismissed.
    settings()->setIntegerForKey("rank_last", 8);
    RankUpLayer* empty = open();
    EXPECT_EQ(names(empty->ownRow), "");
    EXPECT_EQ(settings()->getIntegerForKey("rank_last", 0), 8);
    host.advance(2.0);
    EXPECT_TRUE(empty->closable);
}

}  // namespace
