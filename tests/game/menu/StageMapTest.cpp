/*
 * Checks the stage map as a player meets it: which marker a stage shows, which touches open the
 * stage dialog, how swipes turn pages, and how numbers, star rows and page dots are laid out. A
 * map test writes a stage table with useStages, marks stages as passed with passStages and then
 * calls openMap, in that order, since the markers are built from both. Touches go through host,
 * and the outcome is read from the map's marker lists, from dialog() and from the static
 * StageChoose::openPass and nextPass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/menu/ChooseStage.h"
#include "game/menu/StageChoose.h"
#include "game/menu/StageMapFixture.h"
#include "game/menu/StageReady.h"

namespace {

// Seven normal stages of the three kinds, a sequence stage that never opens, a hard stage on
// stage 2, a badged and a plain special entry on page 2.
std::vector<std::string> chapterWithSpecials() {
    std::vector<std::string> rows;
    const int kinds[] = {1, 2, 3, 1, 1, 2, 3};
    for (int id = 1; id <= 7; ++id) {
        // The stages of a page climb diagonally, from (60, 100) in slot 0 to (410, 600) in slot 5.
        // Stage 7 begins page 2 and falls back to slot 0 with the coordinates of stage 1, because
        // positions are relative to the page.
        const int slot = (id - 1) % StageChoose::kStagesPerPage;
        rows.push_back(StageMapFixture::stage(id, kinds[id - 1], 60.0f + 70.0f * slot,
                                              100.0f + 100.0f * slot));
    }
    rows.push_back(StageMapFixture::stage(8, 99, 130, 200));
    // The last argument is the stage an entry hangs on: 1001 follows stage 2, while 1002 and 1003
    // follow stage 7 and so belong to page 2.
    rows.push_back(StageMapFixture::stage(1001, 4, 420, 300, 100, 2));
    rows.push_back(StageMapFixture::stage(1002, 97, 420, 300, 100, 7));
    rows.push_back(StageMapFixture::stage(1003, 98, 420, 500, 100, 7));
    return rows;
}

class StageMapTest : public StageMapFixture {
  protected:
    void SetUp() override {
        StageMapFixture::SetUp();
        finishGuides();
        // Static members outlive a test. A default PassProperty has gkid 0, which the tests below
        // read as no stage chosen.
        StageChoose::openPass = PassProperty();
        StageChoose::nextPass = PassProperty();
    }

    void closeDialog() {
        ASSERT_NE(dialog(), nullptr);
        host.tap(buttonOf(dialog()->closeMenu));
        host.step();
    }
};

// Passed and open markers carry the state first and the kind second: anin2_3 is a passed stage of
// kind 3, anin1_1 an open one of kind 1. A locked stage shows anin9_1 whatever its kind. Stage 8
// of kind 99 is among the five pending markers, although it does not count as a normal stage.
TEST_F(StageMapTest, StagesShowPassedOpenOrLockedByTheirKind) {
    useStages(chapterWithSpecials());
    passStages(3, 2);
    openMap();
    ASSERT_EQ(map->passedMarkers.size(), 3u);
    EXPECT_EQ(movementOf(map->passedMarkers.at(0)), "anin2_1");
    EXPECT_EQ(movementOf(map->passedMarkers.at(1)), "anin2_2");
    EXPECT_EQ(movementOf(map->passedMarkers.at(2)), "anin2_3");
    EXPECT_EQ(map->starSprites.size(), 3u);
    ASSERT_EQ(map->pendingMarkers.size(), 5u);
    EXPECT_EQ(movementOf(map->pendingMarkers.at(0)), "anin1_1") << "stage 4, kind 1, is open";
    ASSERT_NE(map->openParticle, nullptr);
    EXPECT_EQ(map->openParticle->getPosition(), map->pendingMarkers.at(0)->getPosition());
    for (std::size_t i = 1; i < map->pendingMarkers.size(); ++i) {
        EXPECT_EQ(movementOf(map->pendingMarkers.at(i)), "anin9_1") << i;
    }
    // Links are indexed by stage number minus one. Entry 0 leads on from stage 1, which is passed,
    // and is lit; entry 3 leads on from stage 4, which is open but not passed, and is not.
    ASSERT_EQ(map->linkMarkers.size(), 8u);
    EXPECT_EQ(movementOf(map->linkMarkers.at(0)), "anin4_3");
    EXPECT_EQ(movementOf(map->linkMarkers.at(3)), "anin4_1");
    EXPECT_EQ(movementOf(map->linkMarkers.at(5)), "") << "stage 6 ends its page: no link";
    ASSERT_EQ(map->specialMarkers.size(), 3u);
    EXPECT_EQ(movementOf(map->specialMarkers.at(0)), "anin1_4");
    EXPECT_EQ(movementOf(map->specialMarkers.at(1)), "anin9_2");
    EXPECT_EQ(map->specialMarkers.at(1)->getChildrenCount(), 1u) << "the kind-97 badge";
    EXPECT_EQ(movementOf(map->specialMarkers.at(2)), "anin9_2");
    EXPECT_EQ(map->specialMarkers.at(2)->getChildrenCount(), 0u);
    // The special entries of page 2 stand on page 2.
    EXPECT_FLOAT_EQ(map->specialMarkers.at(1)->getPositionX(), 900);
    EXPECT_EQ(map->normalStageCount, 7);
}

// A page is 480 wide and there are eight. Seven stages fill page 1 and begin page 2, so pages 3 to
// 8 are empty, with centres from 2 x 480 + 240 = 1200 to 7 x 480 + 240 = 3600.
TEST_F(StageMapTest, PagesWithoutStagesShowTheEmptyMarkerAtTheirCentre) {
    useStages(normalStages(7));
    openMap();
    std::vector<float> centres;
    for (const engine::Node* child : map->mapView->getContainer()->getChildren()) {
        if (movementOf(child) == "anin100_1") {
            centres.push_back(child->getPositionX());
            EXPECT_FLOAT_EQ(child->getPositionY(), 400);
        }
    }
    EXPECT_EQ(centres, (std::vector<float>{1200, 1680, 2160, 2640, 3120, 3600}));
}

TEST_F(StageMapTest, FreshSaveOpensOnlyStageOne) {
    useStages(chapterWithSpecials());
    openMap();
    EXPECT_TRUE(map->passedMarkers.empty());
    EXPECT_EQ(movementOf(map->pendingMarkers.at(0)), "anin1_1");
    EXPECT_EQ(movementOf(map->specialMarkers.at(0)), "anin9_2");
    tapStage(2);
    EXPECT_EQ(dialog(), nullptr);
    tapStage(1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(StageChoose::openPass.gkid, 1);
    EXPECT_EQ(StageChoose::nextPass.gkid, 2);
    EXPECT_TRUE(map->dialogOpen);
}

// Passed stages replay, the open one plays; locked ones, kind-97 and kind-98 entries and a page
// without its hard stage do nothing.
TEST_F(StageMapTest, OnlyPassedOpenAndReachableHardStagesAnswerATap) {
    useStages(chapterWithSpecials());
    passStages(3);
    openMap();
    struct Case {
        int gkid;
        int opened;
        int next;
    };
    // openPass is reset before each tap, so 0 shows that the tap chose nothing. nextPass is not
    // reset: the 5 expected for 1001 is the value the tap on stage 4 already left.
    for (const Case& test : std::vector<Case>{{2, 2, 3}, {4, 4, 5}, {5, 0, 0}, {1001, 1001, 5}}) {
        StageChoose::openPass = PassProperty();
        tapStage(test.gkid);
        EXPECT_EQ(StageChoose::openPass.gkid, test.opened) << test.gkid;
        if (test.opened != 0) {
            EXPECT_EQ(StageChoose::nextPass.gkid, test.next) << test.gkid;
            closeDialog();
        }
        EXPECT_EQ(dialog(), nullptr) << test.gkid;
    }
    for (int page : {2, 4}) {
        map->page = page;
        map->updatePage2();
        host.step();
        tapStage(1002);
        tapStage(1003);
        host.tap(map->mapView->convertToWorldSpace(engine::Vec2(240, 400)));
        host.step();
        EXPECT_EQ(dialog(), nullptr) << page;
    }
}

// With one stage passed, stage 2 is open but not passed, and that is not enough for 1001.
TEST_F(StageMapTest, AHardStageWaitsForTheStageItHangsOn) {
    useStages(chapterWithSpecials());
    passStages(1);
    openMap();
    tapStage(1001);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(StageMapTest, ATouchIsRefusedWhileTheDialogIsUp) {
    useStages(chapterWithSpecials());
    openMap();
    // The flag is set by hand while no dialog exists, so the refusal can only come from the flag
    // itself.
    map->dialogOpen = true;
    tapStage(1);
    EXPECT_EQ(dialog(), nullptr);
    map->dialogOpen = false;
    map->tapEnabled = false;
    tapStage(1);
    EXPECT_EQ(dialog(), nullptr) << "taps are off after a page turn";
}

// Two fingers on two stages: the first to lift opens its dialog, the second opens nothing, so
// the one close button leaves no dialog behind and the map answers taps again.
TEST_F(StageMapTest, ATouchThatEndsWhileADialogIsOpenOpensNothing) {
    useStages(chapterWithSpecials());
    passStages(3);
    openMap();
    // Both fingers go down before either lifts, so dialogOpen is still false when the second touch
    // begins. The state has to be checked again when a touch ends, or the second lift would stack
    // another dialog on the first.
    host.touchDown(onScreen(2), 0);
    host.touchDown(onScreen(3), 1);
    host.touchUp(0);
    host.touchUp(1);
    host.step();
    EXPECT_EQ(StageChoose::openPass.gkid, 2);
    // dialog() yields a single node and could not reveal a second one, so the tagged children are
    // counted.
    int dialogs = 0;
    for (const engine::Node* child : startPage->getChildren()) {
        dialogs += child->getTag() == StageChoose::kDialogTag ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);
    closeDialog();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(map->dialogOpen);
    tapStage(3);
    EXPECT_EQ(StageChoose::openPass.gkid, 3);
    EXPECT_NE(dialog(), nullptr);
}

// The map hears the touch end before the chooser, whose swipe has already turned the page.
TEST_F(StageMapTest, ASwipeThatTurnsTheChapterNeverOpensAStage) {
    useStages(normalStages(13));
    passStages(2);
    openMap();
    // A drag of 20 is enough to turn the page: left goes forward, right goes back. The first drag
    // starts on stage 2, which is passed and would answer a plain tap.
    auto swipeFrom = [this](const engine::Vec2& from, float dx) {
        host.touchDown(from);
        host.touchMove(from + engine::Vec2(dx, 0));
        host.touchUp();
        host.step();
    };
    swipeFrom(onScreen(2), -20);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(map->page, 2);
    EXPECT_TRUE(map->tapEnabled) << "the chooser's touch end lets the next tap through";
    host.step(40);
    swipeFrom(onScreen(2), 20);
    EXPECT_EQ(map->page, 1);
    EXPECT_EQ(dialog(), nullptr);
    host.step(40);
    tapStage(2);
    EXPECT_EQ(StageChoose::openPass.gkid, 2);
}

TEST_F(StageMapTest, TheChoosersStartButtonOpensTheNextStageToPlay) {
    useStages(normalStages(7));
    passStages(2);
    openMap();
    host.step(60);
    const ChooseStage* overlay = nullptr;
    for (const engine::Node* child : startPage->getChildren()) {
        overlay = overlay != nullptr ? overlay : dynamic_cast<const ChooseStage*>(child);
    }
    ASSERT_NE(overlay, nullptr);
    const engine::Node* start = nullptr;
    for (const engine::Node* child : overlay->getChildren()) {
        start = start != nullptr ? start : child->getChildByTag(ChooseStage::kStartButtonTag);
    }
    ASSERT_NE(start, nullptr);
    host.tap(start->getParent()->convertToWorldSpace(start->getPosition()));
    host.step();
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(StageChoose::openPass.gkid, 3);
}

TEST_F(StageMapTest, TwoDigitNumbersStandCloserThanTheirWidths) {
    engine::Sprite* single = StageChoose::getSpriteByNumber(7);
    EXPECT_EQ(single->getSpriteFrame()->getName(), "num1_7.png");
    engine::Sprite* twelve = StageChoose::getSpriteByNumber(12);
    // Digits are stored units first, so child 0 is the 2 on the right and child 1 the 1 on the
    // left. Each is moved 2 towards the centre, which leaves their centres width - 4 apart.
    ASSERT_EQ(twelve->getChildrenCount(), 2u);
    const float width = twelve->getChildren().at(0)->getContentSize().width;
    EXPECT_EQ(digitFrames(twelve), "num1_2.png num1_1.png");
    EXPECT_FLOAT_EQ(twelve->getChildren().at(0)->getPositionX(), width / 2 - 2);
    EXPECT_FLOAT_EQ(twelve->getChildren().at(1)->getPositionX(), 2 - width / 2);
    engine::Sprite* big = StageChoose::getSpriteByNumber(1234);
    EXPECT_EQ(digitFrames(big), "num1_4.png num1_3.png num1_2.png");
}

TEST_F(StageMapTest, StarRowsShowEarnedStarsFirst) {
    struct Case {
        int stars;
        const char* map;
        const char* dialog;
    };
    const std::string full = "map_ui_stars1.png map_ui_stars1.png map_ui_stars1.png";
    const std::string none = "map_ui_stars2.png map_ui_stars2.png map_ui_stars2.png";
    // The two functions agree for one to three stars and differ at zero, where the map row shows
    // three map_ui_stars1 frames and the dialog row three map_ui_stars2 frames. They cannot be
    // merged without changing one of these results.
    for (const Case& test :
         std::vector<Case>{{0, full.c_str(), none.c_str()},
                           {1, "map_ui_stars1.png map_ui_stars2.png map_ui_stars2.png",
                            "map_ui_stars1.png map_ui_stars2.png map_ui_stars2.png"},
                           {2, "map_ui_stars1.png map_ui_stars1.png map_ui_stars2.png",
                            "map_ui_stars1.png map_ui_stars1.png map_ui_stars2.png"},
                           {3, full.c_str(), full.c_str()}}) {
        EXPECT_EQ(digitFrames(StageChoose::getStarSpriteByNum(test.stars)), test.map) << test.stars;
        EXPECT_EQ(digitFrames(StageReady::getStarSpriteByNum(test.stars)), test.dialog)
            << test.stars;
    }
    engine::Sprite* row = StageChoose::getStarSpriteByNum(3);
    const float width = row->getChildren().at(0)->getContentSize().width;
    EXPECT_FLOAT_EQ(row->getChildren().at(0)->getPositionX(), -width);
    EXPECT_FLOAT_EQ(row->getChildren().at(2)->getPositionX(), width);
}

TEST_F(StageMapTest, PageDotsMarkThePageShownAndTheMapScrollsToIt) {
    useStages(normalStages(13));
    openMap(2);
    EXPECT_FLOAT_EQ(map->mapView->getContentOffset().x, -480);
    // Eight dots 13 apart and centred on 0 begin at -3.5 x 13 = -45.5. Each page has a dot in both
    // lists and one of the two is visible: the one in currentPageDots for the page shown, the one
    // in pageDots otherwise.
    ASSERT_EQ(map->pageDots.size(), 8u);
    EXPECT_FLOAT_EQ(map->pageDots.at(0)->getPositionX(), -45.5f);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(map->currentPageDots.at(i)->isVisible(), i == 1) << i;
        EXPECT_EQ(map->pageDots.at(i)->isVisible(), i != 1) << i;
    }
    map->page = 3;
    map->updatePage();
    // After 15 steps the offset is still short of page 3 at -2 x 480 = -960, and 16 steps later it
    // has arrived, so the scroll takes about half a second.
    host.step(15);
    EXPECT_GT(map->mapView->getContentOffset().x, -960);
    host.step(16);
    EXPECT_FLOAT_EQ(map->mapView->getContentOffset().x, -960);
    tapStage(13);
    EXPECT_EQ(StageChoose::openPass.gkid, 0) << "stage 13 is locked";
}

}  // namespace
