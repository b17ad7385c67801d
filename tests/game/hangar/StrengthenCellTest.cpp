/*
 * Checks the row that shows an upgrade level as ten pips and raises it through updateCell. Levels
 * are written to the save before the row is created, and a test then compares the row's level, the
 * frame names of its pips and the saved records. The expected pips are built as one string by
 * pipsFor and the shown ones by pipFrames, so a single comparison covers the number, kind and
 * order of the pips. The owner's refresh count tells a rise that happened from one that was
 * refused.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "engine/armature/Armature.h"
#include "game/app/IconSprite2.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/hangar/StrengthenCell.h"
#include "game/hangar/UpgradeFixture.h"

namespace {

class CountingDelegate : public PlaneEventDelegate {
  public:
    void updateShow() override { ++refreshes; }
    int refreshes = 0;
};

// Joins the frame names in pip order. A pip without a frame gives "?", so it shows up as a
// mismatch instead of a null access.
std::string pipFrames(const StrengthenCell* cell) {
    std::string frames;
    for (std::size_t i = 0; i < cell->pips.size(); ++i) {
        const engine::SpriteFrame* frame = cell->pips.at(i)->getSpriteFrame();
        frames += (i > 0 ? " " : "") + (frame == nullptr ? std::string("?") : frame->getName());
    }
    return frames;
}

std::string repeated(const std::string& frame, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (text.empty() ? "" : " ") + frame;
    }
    return text;
}

// The text runs upgraded, plain, empty, which is not the order of the parameters. Groups of zero
// are skipped so that no stray space spoils the comparison: pipsFor(9, 0, 1) is one upgraded name
// followed by nine plain ones.
std::string pipsFor(int plain, int empty, int upgraded) {
    std::string text = repeated("shengjifeij2.png", upgraded);
    for (const std::string& part :
         {repeated("shengjifeij.png", plain), repeated("shengjifeiji11.png", empty)}) {
        if (!part.empty()) {
            text += (text.empty() ? "" : " ") + part;
        }
    }
    return text;
}

struct PipCase {
    int level;
    std::string pips;
};

void PrintTo(const PipCase& pipCase, std::ostream* out) {
    *out << "level " << pipCase.level;
}

class StrengthenCellTest : public UpgradeFixture, public ::testing::WithParamInterface<PipCase> {
  protected:
    // The neighbour fid + 1 gets level 1, which differs from the levels passed in here, so a row
    // that read the wrong record would be noticed. Returns null when the row could not be created;
    // callers assert on it.
    StrengthenCell* rowAt(int fid, int level) {
        writeLevels({{fid, level}, {fid + 1, 1}});
        runScene(false);
        StrengthenCell* cell = StrengthenCell::create(fid);
        if (cell != nullptr) {
            cell->delegate = &owner;
            UIScene::getInstance()->addChild(cell);
        }
        return cell;
    }

    // A member, not a local of rowAt, because the row keeps using its address after rowAt returns.
    CountingDelegate owner;
};

TEST_P(StrengthenCellTest, PipsShowTheLevelInTwoTiers) {
    StrengthenCell* cell = rowAt(100, GetParam().level);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->level, GetParam().level);
    EXPECT_EQ(pipFrames(cell), GetParam().pips);
}

// Up to level 10 each level fills one empty pip. Past 10 each level turns a plain pip into an
// upgraded one from the left: 11 is one upgraded and nine plain, 20 is ten upgraded.
INSTANTIATE_TEST_SUITE_P(Levels, StrengthenCellTest,
                         ::testing::Values(PipCase{0, pipsFor(0, 10, 0)},
                                           PipCase{3, pipsFor(3, 7, 0)},
                                           PipCase{10, pipsFor(10, 0, 0)},
                                           PipCase{11, pipsFor(9, 0, 1)},
                                           PipCase{20, pipsFor(0, 0, 10)}),
                         [](const ::testing::TestParamInfo<PipCase>& info) {
                             // GoogleTest allows only letters, digits and underscores here, so the
                             // text of PrintTo, which has a space, would not do.
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(StrengthenCellTest, RowIsBuiltOnItsPlateWithOverlappingPipsAndHiddenEffect) {
    StrengthenCell* cell = rowAt(400, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(frameOf(cell->background), "mui101_1.png");
    ASSERT_NE(cell->icon, nullptr);
    EXPECT_EQ(cell->icon->getParent(), cell->background);
    EXPECT_FLOAT_EQ(cell->icon->getPositionX(), 445.0f / 2 - 155);
    ASSERT_EQ(cell->pips.size(), 10u);
    // The plate's centre is 222.5, so the pips start at 142.5 and 162.5. A step of 20 with frames
    // 25 wide makes neighbours overlap by 5.
    EXPECT_FLOAT_EQ(cell->pips.at(0)->getPositionX(), 445.0f / 2 - 80);
    EXPECT_FLOAT_EQ(cell->pips.at(1)->getPositionX(), 445.0f / 2 - 80 + 20);
    ASSERT_NE(cell->selectionEffect, nullptr);
    EXPECT_FALSE(cell->selectionEffect->isVisible());
}

TEST_F(StrengthenCellTest, RiseSavesTheFamilyRedrawsAndTellsTheOwnerOnce) {
    // The three levels of the family differ on purpose. All must end at 4, the row's new level;
    // adding one to each would give 4, 2 and 3. Piece 400 belongs to another family and must stay
    // at 1.
    writeLevels({{100, 3}, {101, 1}, {102, 2}, {400, 1}});
    runScene(false);
    StrengthenCell* cell = StrengthenCell::create(100);
    ASSERT_NE(cell, nullptr);
    cell->delegate = &owner;
    UIScene::getInstance()->addChild(cell);

    cell->updateCell(1);
    EXPECT_EQ(cell->level, 4);
    EXPECT_EQ(pipFrames(cell), pipsFor(4, 6, 0));
    EXPECT_EQ(owner.refreshes, 1);
    for (int fid : {100, 101, 102}) {
        EXPECT_EQ(savedLevel(fid), 4) << fid;
    }
    EXPECT_EQ(savedLevel(400), 1);
    // Looks at the file's text itself. [^}]* keeps the match within one object, and the closing
    // [,}] stops 4 from matching the start of a longer number.
    EXPECT_TRUE(std::regex_search(readSave("tb_fighter0.json"),
                                  std::regex(R"(\{"fid":102,[^}]*"curLv":4[,}])")));
}

TEST_F(StrengthenCellTest, RiseFromTenStartsTheSecondTier) {
    StrengthenCell* cell = rowAt(200, 10);
    ASSERT_NE(cell, nullptr);
    cell->updateCell(1);
    EXPECT_EQ(cell->level, 11);
    EXPECT_EQ(savedLevel(200), 11);
    EXPECT_EQ(pipFrames(cell), pipsFor(9, 0, 1));
    EXPECT_EQ(owner.refreshes, 1);
}

TEST_F(StrengthenCellTest, PieceMissingFromTheSaveShowsLevelZeroAndRisesNot) {
    writeLevels({{100, 4}});
    runScene(false);
    StrengthenCell* cell = StrengthenCell::create(300);
    ASSERT_NE(cell, nullptr);
    cell->delegate = &owner;
    EXPECT_EQ(cell->level, 0);
    EXPECT_EQ(pipFrames(cell), pipsFor(0, 10, 0));

    cell->updateCell(1);
    EXPECT_EQ(cell->level, 0);
    // -1 means no record was found, so the refused rise has not added one either.
    EXPECT_EQ(savedLevel(300), -1);
    EXPECT_EQ(owner.refreshes, 0);
}

}  // namespace
