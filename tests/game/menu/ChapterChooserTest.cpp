/*
 * Checks the chapter chooser of the stage map: which page it opens on, and how arrows, taps and
 * swipes turn its pages. Saved stages are written first, then the start page is opened on the
 * stage map, and the chooser is taken from that page. Input goes through the host as touches, and
 * a turn needs simulated time to finish before the next one is accepted. The tests follow this
 * through the page index, the ready flag, the sound log and the position of the map behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/armature/Armature.h"
#include "game/app/SceneFixture.h"
#include "game/menu/ChooseBgLayer.h"
#include "game/menu/ShouYeLayer.h"
#include "support/AudioLog.h"

namespace {

class ChapterChooserTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        loadMenuArmatures();
        // The stage map's first pointer would take every touch away from the chooser.
        finishGuides();
    }

    // That many passed normal stages.
    void passStages(int count) const {
        // Builds stage rows numbered from 1 with a comma before each one except the first; a count
        // of 0 writes an empty list. Call it before openChooser, so the chooser is built on these
        // rows.
        std::string rows;
        for (int stage = 1; stage <= count; ++stage) {
            rows += (rows.empty() ? "" : ",") + std::string("{\"gkid\":") + std::to_string(stage) +
                    ",\"gkstar\":3,\"maxScore\":100,\"gl\":0}";
        }
        writeSave("tb_gk_user.json", "[" + rows + "]");
    }

    // The start page opened on the stage map, its chooser built at once.
    ChooseBgLayer* openChooser() {
        UIScene* scene = runScene(true);
        ShouYeLayer* page = ShouYeLayer::createWithModel(CREATE_MODEL_STAGE_MAP, false, 0);
        scene->addChild(page, UIScene::kStartPageZOrder, UIScene::kStartPageTag);
        host.step();
        return page->chapterChooser;
    }

    // One finger's swipe: down, a single move by dx, up.
    void swipe(float dx) {
        // A single move makes dx the whole distance. A negative dx moves on to the next page, a
        // positive one goes back.
        const engine::Vec2 from(200, 500);
        host.touchDown(from);
        host.touchMove(from + engine::Vec2(dx, 0));
        host.touchUp();
    }

    static int played(const std::string& effect) {
        // Counts exact file paths, so the effect is given without folder or extension.
        const auto effects = AudioLog::playedEffects();
        return static_cast<int>(
            std::count(effects.begin(), effects.end(), "sounds/" + effect + ".mp3"));
    }
};

// The chapter counts from 1, while the chooser's page index counts from 0; the test adds one to
// compare them.
struct ProgressCase {
    int passed;
    int chapter;
};

// Readable in test names and failures.
void PrintTo(const ProgressCase& c, std::ostream* out) {
    *out << c.passed << " stages passed";
}

class ChapterOfProgressTest : public ChapterChooserTest,
                              public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ChapterOfProgressTest, OpensOnTheChapterOfTheNextStage) {
    passStages(GetParam().passed);
    ChooseBgLayer* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->pageIndex + 1, GetParam().chapter);
    EXPECT_EQ(chooser->pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Chapters hold six stages, and the next stage decides the page: 5 passed leads to stage 6, still
// chapter 1, and 6 passed leads to stage 7, chapter 2. After 48 the sum would give chapter 9, so
// it stays at 8, also for 60.
INSTANTIATE_TEST_SUITE_P(Records, ChapterOfProgressTest,
                         ::testing::Values(ProgressCase{0, 1}, ProgressCase{5, 1},
                                           ProgressCase{6, 2}, ProgressCase{47, 8},
                                           ProgressCase{48, 8}, ProgressCase{60, 8}));

TEST_F(ChapterChooserTest, TheArrowsAreHiddenAtTheEnds) {
    // No stages are saved here, so the chooser opens on its first page.
    ChooseBgLayer* chooser = openChooser();
    ASSERT_NE(chooser->leftArrow, nullptr);
    EXPECT_FALSE(chooser->leftArrow->isVisible());
    EXPECT_TRUE(chooser->rightArrow->isVisible());
    EXPECT_NE(chooser->nextPageSprite, nullptr);
    // The left tap area does nothing on the first page.
    host.tap(engine::Vec2(22.5f, 427));
    // 0.6 seconds outlasts a page turn, so a turn wrongly started by the tap would show by now.
    host.advance(0.6);
    EXPECT_EQ(chooser->pageIndex, 0);
    // The right one turns forward; then both arrows show.
    host.tap(engine::Vec2(457.5f, 427));
    host.advance(0.6);
    EXPECT_EQ(chooser->pageIndex, 1);
    EXPECT_TRUE(chooser->leftArrow->isVisible());
    EXPECT_TRUE(chooser->rightArrow->isVisible());
}

TEST_F(ChapterChooserTest, OnTheLastChapterASwipeOnwardOnlySounds) {
    passStages(48);
    ChooseBgLayer* chooser = openChooser();
    EXPECT_EQ(chooser->nextPageSprite, nullptr);
    EXPECT_FALSE(chooser->rightArrow->isVisible());
    // There is no page to turn to: the swipe sounds once and the index stays at 7. The chooser
    // must also stay ready, since no arriving page would land to make it ready again.
    swipe(-30);
    EXPECT_EQ(played("qhuan"), 1);
    EXPECT_EQ(chooser->pageIndex, 7);
    EXPECT_TRUE(chooser->swipeReady);
}

TEST_F(ChapterChooserTest, TenPointsTurnThePageAndNinePointNineDoNot) {
    ChooseBgLayer* chooser = openChooser();
    // The threshold is inclusive: 9.9 points are too few and exactly 10 are enough. The flag is
    // read with no time passed, so the page is still on its way.
    swipe(-9.9f);
    EXPECT_EQ(chooser->pageIndex, 0);
    swipe(-10);
    EXPECT_EQ(chooser->pageIndex, 1);
    EXPECT_FALSE(chooser->swipeReady);
}

TEST_F(ChapterChooserTest, OneSwipeTurnsOnePageUntilTheArrivingPageHasLanded) {
    ChooseBgLayer* chooser = openChooser();
    const engine::Vec2 from(200, 500);
    // Three moves of one finger, 20, 40 and 60 points from the start. Each is beyond the ten-point
    // threshold, yet together they may turn one page only.
    host.touchDown(from);
    host.touchMove(from + engine::Vec2(-20, 0));
    host.touchMove(from + engine::Vec2(-40, 0));
    host.touchMove(from + engine::Vec2(-60, 0));
    host.touchUp();
    EXPECT_EQ(chooser->pageIndex, 1);
    // A fresh swipe with no time passed is dropped, not queued: the index is still 1 and moves on
    // only with the swipe made after the landing.
    swipe(-30);
    EXPECT_EQ(chooser->pageIndex, 1);
    host.advance(0.6);
    EXPECT_TRUE(chooser->swipeReady);
    swipe(-30);
    EXPECT_EQ(chooser->pageIndex, 2);
    // And back, to the right.
    host.advance(0.6);
    swipe(30);
    EXPECT_EQ(chooser->pageIndex, 1);
}

TEST_F(ChapterChooserTest, TheMapBackgroundDriftsAStepPerPage) {
    ChooseBgLayer* chooser = openChooser();
    const auto* page = dynamic_cast<ShouYeLayer*>(chooser->getParent());
    ASSERT_NE(page, nullptr);
    // Eight pages have seven steps between them, so the map's width beyond the 480-point view is
    // split by seven. A map 1180 wide would move (1180 - 480) / 7 = 100 points a page.
    const float step = (page->mapBackground->getContentSize().width - 480) / 7;
    EXPECT_FLOAT_EQ(chooser->parallaxStep, step);
    swipe(-30);
    host.advance(0.6);
    // Going forward moves the map left, and one page from the first puts it at exactly one step
    // below zero.
    EXPECT_FLOAT_EQ(page->mapBackground->getPositionX(), -step);
}

}  // namespace
