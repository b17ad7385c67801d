/*
 * Checks a row of the evolution screen, where souls are spent to raise a piece's star. Each test
 * prepares the save before opening the screen, selects a row, taps its evolve button, and then
 * compares the row with the saved star and the souls left. The later tests swap in their own star
 * table to cover requirements that are zero, missing or damaged. That table is cached in MyUtil's
 * static maps, so it has to be dropped both before such a test reads it and after the test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "game/data/MyUtil.h"
#include "game/hangar/EvolutionCell.h"
#include "game/hangar/EvolutionFixture.h"
#include "game/hangar/PlaneEvolutionShowLayer.h"

namespace {

const std::string kUpgradeSound = "sounds/upgrade1.mp3";

// The host row of the Falcon's screen, selected, with its evolve button showing.
class EvolutionCellTest : public EvolutionFixture {
  protected:
    // The star table is read once for the process: a test that writes its own reads it afresh,
    // and the next test reads the content's again.
    void TearDown() override {
        forgetStarTable();
        EvolutionFixture::TearDown();
    }
    static void forgetStarTable() {
        // Null is what makes the next lookup read the table again; deleting without resetting
        // would leave a dangling pointer. Deleting a null map is harmless, so this may run twice.
        delete MyUtil::lvMax;
        MyUtil::lvMax = nullptr;
        delete MyUtil::lvUpMax;
        MyUtil::lvUpMax = nullptr;
    }

    static bool played(const std::string& sound) {
        const std::vector<std::string> effects = playedEffects();
        return std::find(effects.begin(), effects.end(), sound) != effects.end();
    }

    EvolutionCell* selectedHostRow(int star, int souls) {
        // Fighter and souls go into the save before the screen opens, as the row is built from
        // them. The level is fixed at 10.
        ownFalcon(10, star);
        holdSouls({{100, souls}});
        if (openScreen(falcon()) == nullptr || body->cells.empty()) {
            return nullptr;
        }
        EvolutionCell* row = body->cells.front();
        // The evolve button shows only on a selected row, so the row is tapped first. Null is
        // returned if the screen or its rows are missing, and callers must assert on it.
        tapCentre(row->background);
        host.step();
        return row;
    }
};

TEST_F(EvolutionCellTest, BelowTheRequirementOnlyTheTipShows) {
    // Star 2 asks for 10 souls.
    EvolutionCell* row = selectedHostRow(2, 9);
    ASSERT_NE(row, nullptr);
    // The button shows even with too few souls; the refusal comes from the tap, not from hiding
    // it.
    ASSERT_TRUE(row->evolveMenu->isVisible());
    // Both files are kept as text, so any write that changes the souls or the star would show up
    // in the comparison below.
    const std::string bag = readSave("tb_item.json");
    const std::string fighters = readSave("tb_fighter0.json");
    tapEvolve(row);
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"Not enough souls"});
    EXPECT_EQ(row->star, 2);
    EXPECT_EQ(readSave("tb_item.json"), bag);
    EXPECT_EQ(readSave("tb_fighter0.json"), fighters);
    EXPECT_FALSE(played(kUpgradeSound));
}

TEST_F(EvolutionCellTest, AtTheRequirementTheStarRisesAndTheSoulsAreSpent) {
    EvolutionCell* row = selectedHostRow(2, 10);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->levelLabel->getString(), "Lv. 10/10");
    EXPECT_EQ(row->soulLabel->getString(), "10/10");
    tapEvolve(row);
    EXPECT_TRUE(tipTexts().empty());
    EXPECT_TRUE(played(kUpgradeSound));
    EXPECT_EQ(savedStar(100), 3);
    // Exactly the requirement is spent: 10 held minus 10 asked leaves 0, and the bar then starts
    // at 0 of the 30 that star 3 asks for.
    EXPECT_EQ(MyUtil::getXHNumberByXHId(100), 0);
    // The cap of the new rank, not the level, changes; the bar measures the next requirement.
    EXPECT_EQ(row->levelLabel->getString(), "Lv. 10/15");
    EXPECT_EQ(row->soulLabel->getString(), "0/30");
    EXPECT_EQ(row->soulBar->getPercentage(), 0);
    EXPECT_EQ(frameOf(row->starSprite), "sjc_3.png");
    ASSERT_NE(row->nextStarSprite, nullptr);
    EXPECT_EQ(frameOf(row->nextStarSprite), "sjc_4.png");
    EXPECT_TRUE(row->evolveMenu->isVisible());
}

TEST_F(EvolutionCellTest, TheLastStarTakesTheArrowTheNextStarAndTheButtonAway) {
    EvolutionCell* row = selectedHostRow(3, 30);
    ASSERT_NE(row, nullptr);
    tapEvolve(row);
    EXPECT_EQ(savedStar(100), 4);
    EXPECT_EQ(MyUtil::getXHNumberByXHId(100), 0);
    EXPECT_EQ(row->arrowSprite, nullptr);
    EXPECT_EQ(row->nextStarSprite, nullptr);
    // Null pointers alone would not prove that the sprites are gone, so the children are searched
    // for a leftover arrow or a fifth star.
    for (const engine::Node* child : row->background->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        EXPECT_TRUE(sprite == nullptr || frameOf(sprite) != "mui_up_jt1.png");
        EXPECT_TRUE(sprite == nullptr || frameOf(sprite) != "sjc_5.png");
    }
    EXPECT_EQ(row->soulLabel->getString(), "Fully evolved");
    EXPECT_FALSE(row->evolveMenu->isVisible());
    EXPECT_TRUE(row->statusSprite->isVisible());
    EXPECT_EQ(frameOf(row->statusSprite), "mui_up_max1.png");
    // The mark is still at the top star, whereas below it the mark runs an animation.
    EXPECT_EQ(row->statusSprite->getNumberOfRunningActions(), 0);
}

TEST_F(EvolutionCellTest, ARowBuiltAtTheTopStarIsStillAndFullyEvolved) {
    // Three pieces are at the top star and the armour is one below, so a single screen shows both
    // the still and the moving mark.
    own({{100, 10, 4}, {200, 10, 4}, {300, 10, 4}, {400, 10, 3}});
    ASSERT_NE(openScreen(falcon()), nullptr);
    ASSERT_EQ(body->cells.size(), 4u);
    const EvolutionCell* row = body->cells.front();
    EXPECT_EQ(row->arrowSprite, nullptr);
    EXPECT_EQ(row->nextStarSprite, nullptr);
    EXPECT_EQ(row->soulLabel->getString(), "Fully evolved");
    EXPECT_EQ(frameOf(row->statusSprite), "mui_up_max1.png");
    EXPECT_EQ(row->statusSprite->getNumberOfRunningActions(), 0);
    // Below the top the status mark beckons.
    EXPECT_GT(body->cells.back()->statusSprite->getNumberOfRunningActions(), 0) << "armour";
}

TEST_F(EvolutionCellTest, SoulsWonSinceTheRowWasDrawnCount) {
    EvolutionCell* row = selectedHostRow(2, 0);
    ASSERT_NE(row, nullptr);
    // Subtracting -10 adds ten souls behind the row's back. The tap must count what is held now,
    // not the 0 that was there when the row was drawn.
    ASSERT_TRUE(MyUtil::subXingHun(100, -10));
    tapEvolve(row);
    EXPECT_TRUE(tipTexts().empty());
    EXPECT_EQ(savedStar(100), 3);
    EXPECT_EQ(MyUtil::getXHNumberByXHId(100), 0);
}

TEST_F(EvolutionCellTest, APieceTheSaveLacksShowsNothingOwnedAndDoesNotEvolve) {
    own({{100, 10, 2}, {200, 10, 2}, {300, 10, 2}});
    holdSouls({{400, 100}});
    ASSERT_NE(openScreen(falcon()), nullptr);
    ASSERT_EQ(body->cells.size(), 4u);
    EvolutionCell* armour = body->cells.back();
    // The screen has a row even for a piece the player does not own, with level and star 0.
    EXPECT_EQ(armour->fid, 400);
    EXPECT_EQ(armour->level, 0);
    EXPECT_EQ(armour->star, 0);
    tapCentre(armour->background);
    host.step();
    tapEvolve(armour);
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"Not enough souls"});
    // savedStar() gives -1 for a piece without a save entry: the tap must not create one, however
    // many souls are held.
    EXPECT_EQ(savedStar(400), -1);
    EXPECT_EQ(MyUtil::getXHNumberByXHId(400), 100);
}

TEST_F(EvolutionCellTest, SoulsTheItemDictionaryLacksPayForNothing) {
    // A dictionary with star souls for the body only.
    useItemDictionary(R"([{"id":1,"pid":100,"img":100,"name":"Falcon star soul","ptype":1,)"
                      R"("type":2,"price":50,"explain":""}])");
    ownFalcon(10, 2);
    holdSouls({{200, 50}});
    ASSERT_NE(openScreen(falcon()), nullptr);
    // The wingman's souls are held in plenty, 50 against the 10 that star 2 asks for, so only the
    // missing dictionary entry can cause the refusal.
    EvolutionCell* wingman = body->cells.at(1);
    tapCentre(wingman->background);
    host.step();
    tapEvolve(wingman);
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"Not enough souls"});
    EXPECT_EQ(savedStar(200), 2);
    EXPECT_EQ(MyUtil::getXHNumberByXHId(200), 50);
}

// A star table with rows for ranks 1 (nothing required), 2 and 3 only.
struct StarTableCase {
    int star;
    int souls;
    float percent;
    int starAfterTap;
};

void PrintTo(const StarTableCase& test, std::ostream* out) {
    *out << "star " << test.star << " with " << test.souls << " souls";
}

class StarTableTest : public EvolutionCellTest,
                      public ::testing::WithParamInterface<StarTableCase> {};

TEST_P(StarTableTest, TheBarNeverDividesByZeroAndOnlyARowMakesARiseFree) {
    // Opening the row must read the table written next, so any copy cached earlier is dropped
    // first.
    forgetStarTable();
    writeTable("dic_star_up.json", R"([{"starLv":1,"maxLv":5,"starVal":0},)"
                                   R"({"starLv":2,"maxLv":10,"starVal":10},)"
                                   R"({"starLv":3,"maxLv":15,"starVal":30}])");
    EvolutionCell* row = selectedHostRow(GetParam().star, GetParam().souls);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->soulBar->getPercentage(), GetParam().percent);
    // The top star hides its button, so that case skips the tap and checks only the bar and the
    // unchanged star.
    if (row->evolveMenu->isVisible()) {
        tapEvolve(row);
    }
    EXPECT_EQ(savedStar(100), GetParam().starAfterTap);
}

// The percentage is souls held over souls required, capped at 100: 15 of 30 gives 50. Rank 1 has a
// row that asks for 0, so its bar is full and the rise costs nothing, while rank 0 has no row and
// stays put even with 50 souls.
INSTANTIATE_TEST_SUITE_P(
    Ranks, StarTableTest,
    ::testing::Values(StarTableCase{1, 0, 100, 2},
                      // A damaged save's rank 0 has no row: no free rise.
                      StarTableCase{0, 50, 0, 0}, StarTableCase{3, 15, 50, 3},
                      // Souls near the int range fill the bar without overflow.
                      StarTableCase{3, INT_MAX, 100, 4},
                      // The top star without a row of its own reads as full.
                      StarTableCase{4, 5, 100, 4}));

class DamagedStarRowTest : public EvolutionCellTest,
                           public ::testing::WithParamInterface<const char*> {};

// Rank 2's row with its souls value damaged reads as no row: the rise is not free.
TEST_P(DamagedStarRowTest, MakesNoRiseFree) {
    forgetStarTable();
    // The parameter is spliced in right after maxLv and brings its own leading comma, so the empty
    // one yields a valid row without starVal.
    writeTable("dic_star_up.json", std::string(R"([{"starLv":1,"maxLv":5,"starVal":0},)") +
                                       R"({"starLv":2,"maxLv":10)" + GetParam() +
                                       R"(},{"starLv":3,"maxLv":15,"starVal":30}])");
    // With 40 souls the player could pay the usual 10, so an unchanged star and an unspent 40 show
    // that the damaged row itself blocks the rise.
    EvolutionCell* row = selectedHostRow(2, 40);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->soulBar->getPercentage(), 0);
    if (row->evolveMenu->isVisible()) {
        tapEvolve(row);
    }
    EXPECT_EQ(savedStar(100), 2);
    EXPECT_EQ(MyUtil::getXHNumberByXHId(100), 40);
}

// In turn: no value, a number in quotes, null, a negative number and an array.
INSTANTIATE_TEST_SUITE_P(Values, DamagedStarRowTest,
                         ::testing::Values("", R"(,"starVal":"10")", R"(,"starVal":null)",
                                           R"(,"starVal":-10)", R"(,"starVal":[10])"));

}  // namespace
