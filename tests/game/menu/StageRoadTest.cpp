/*
 * Checks the way from the map into a battle and back: rating the equipped planes, comparing the
 * rating with a stage, launching, and recording a first pass on return. A test writes its tables
 * and save files first and opens the map afterwards, because the map takes its state from them. A
 * return from battle is staged by prepareFirstPass, which leaves the result in the settings and
 * the stage in StageChoose::openPass, followed by openMap with true as its second argument. Tests
 * that loop call forgetTables before each new set of data and clear the scene between maps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/services/SettingsStore.h"
#include "game/app/HintUpLevel.h"
#include "game/app/StageLoading.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneEvolutionLayer.h"
#include "game/hangar/PlaneEvolutionShowLayer.h"
#include "game/hangar/PlaneUpgradeLayer.h"
#include "game/menu/EquippedSet.h"
#include "game/menu/StageChoose.h"
#include "game/menu/StageMapFixture.h"

namespace {

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

// Fighters of attack 10 + k (hosts), 20 + k (wingmen), 30 + k (side weapons), armour hit points
// 5 + k; fighter 500 has figures of its own that must not count.
std::string fighterTable() {
    std::string rows;
    for (int kind = 1; kind <= 5; ++kind) {
        for (int k = 0; k < (kind == 5 ? 1 : 4); ++k) {
            const int fid = 100 * kind + k;
            // The figure that must not enter the rating is 1000, so reading the wrong field puts
            // the result off by far more than rounding could. Fighter 203 gets attack 23 and 1000
            // hit points, fighter 403 attack 1000 and 8 hit points.
            const int atk = kind <= 3 ? 10 * kind + k : 1000;
            const int hp = kind == 4 ? 5 + k : 1000;
            rows +=
                (rows.empty() ? "" : ",") + std::string(R"({"fid":)") + std::to_string(fid) +
                R"(,"name":"F","img":1,"anin":"a","ptype":)" + std::to_string(kind) +
                R"(,"element":0,"star":0,"atk":)" + std::to_string(atk) + R"(,"hp":)" +
                std::to_string(hp) +
                R"(,"bLv":"0","ftime":0,"chance":0,"hpb":0,"feature":"","explain":"","lgxy":"0;0"})";
        }
    }
    return "[" + rows + "]";
}

// Level 2 of every family brings 100 (host), 200, 300, 2 (armour) and 4 (fighter 500); level 1
// brings nothing.
std::string upgradeTable() {
    std::string rows;
    const int bonus[] = {100, 200, 300, 2, 4};
    for (int kind = 1; kind <= 5; ++kind) {
        // Rows are keyed by the first fighter of a family. The armour's bonus of 2 stands in the
        // attack field like the others, while hp stays 0.
        rows += (rows.empty() ? "" : ",") + std::string(R"({"fid":)") + std::to_string(100 * kind) +
                R"(,"lv":2,"attack":)" + std::to_string(bonus[kind - 1]) +
                R"(,"hp":0,"show_value":0,"time":0})";
    }
    return "[" + rows + "]";
}

// The kind is taken from the hundreds of the id, so 403 is written with ptype 4.
std::string ownedRow(int fid, int level) {
    return R"({"fid":)" + std::to_string(fid) + R"(,"isEquip":0,"curLv":)" + std::to_string(level) +
           R"(,"ptype":)" + std::to_string(fid / 100) +
           R"(,"star":0,"ftime":0,"chance":0,"hpb":0})";
}

class StageRoadTest : public StageMapFixture {
  protected:
    void SetUp() override {
        StageMapFixture::SetUp();
        finishGuides();
        writeTable("dic_fighter.json", fighterTable());
        writeTable("dic_plane_up.json", upgradeTable());
        StageChoose::openPass = PassProperty();
        StageChoose::nextPass = PassProperty();
    }

    // Owns the given fighters at the given levels, and nothing else.
    void own(const std::vector<std::pair<int, int>>& fighters) const {
        std::string rows;
        for (const auto& [fid, level] : fighters) {
            rows += (rows.empty() ? "" : ",") + ownedRow(fid, level);
        }
        writeSave("tb_fighter0.json", "[" + rows + "]");
    }

    // Null until a stage is launched, which is how the tests tell a launch from a refusal.
    StageLoading* loading() const {
        return dynamic_cast<StageLoading*>(
            UIScene::getInstance()->getChildByTag(UIScene::kLoadingTag));
    }

    HintUpLevel* hint() const {
        for (engine::Node* child : startPage->getChildren()) {
            if (auto* found = dynamic_cast<HintUpLevel*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    // Call only while the hint is up, since hint() is dereferenced here; the tests assert it
    // beforehand.
    PlaneUpgradeBGLayer* hintFrame() const {
        for (engine::Node* child : hint()->getChildren()) {
            if (auto* frame = dynamic_cast<PlaneUpgradeBGLayer*>(child)) {
                return frame;
            }
        }
        return nullptr;
    }

    void pressStart() {
        ASSERT_NE(dialog(), nullptr);
        host.tap(buttonOf(dialog()->bigButtonMenu));
        host.step();
    }

    // Adds up num over the achievement rows of type 4, so that a test can compare the sum before
    // and after the map opens.
    int stagesPassedProgress() const {
        int progress = 0;
        for (const AchievementModel& row : MyUtil::getAchievementVector2()) {
            progress += row.type == 4 ? row.num : 0;
        }
        return progress;
    }

    // Stages 1 to gkid - 1 are on record and gkid itself is not, as after a battle just won but
    // not yet written down. The stage table must be in place first, because the row of gkid is
    // dereferenced. When gkid + 1 has no row, nextPass keeps its former value.
    void prepareFirstPass(int gkid, int stars, int score) const {
        passStages(gkid - 1);
        settings()->setIntegerForKey("_tempPassId", gkid);
        settings()->setIntegerForKey("_tempStarNum", stars);
        settings()->setIntegerForKey("_tempScoreNum", score);
        StageChoose::openPass = *MyUtil::getPassPropertyById(gkid);
        if (const PassProperty* next = MyUtil::getPassPropertyById(gkid + 1)) {
            StageChoose::nextPass = *next;
        }
    }
};

TEST_F(StageRoadTest, PowerCountsAttackHalfTheArmourAndTenTimesTheEruptionBonus) {
    own({{100, 2}, {200, 2}, {300, 2}, {400, 2}, {500, 2}});
    const EquippedSet set = EquippedSet::current();
    // 10 + 100, 20 + 200, 30 + 300, (5 + 2) / 2 = 3, 10 x 4.
    EXPECT_EQ(set.power(), 110 + 220 + 330 + 3 + 40);
    EXPECT_EQ(set.levelPercent(), 4);
}

TEST_F(StageRoadTest, APageChoosesItsSetWhileItsPlaneIsOwned) {
    struct Case {
        int page;
        bool ownVariant;
        int host;
    };
    // Pages 1 to 4 select the variants 0, 2, 3 and 1, so page 4 gives fighter 101. A page whose
    // plane is not owned falls back to 100, and so do the pages 0 and 9 outside the range.
    for (const Case& test : std::vector<Case>{{1, true, 100},
                                              {2, true, 102},
                                              {3, true, 103},
                                              {4, true, 101},
                                              {2, false, 100},
                                              {0, true, 100},
                                              {9, true, 100}}) {
        forgetTables();
        writeTable("dic_fighter.json", fighterTable());
        std::vector<std::pair<int, int>> owned = {{100, 1}, {200, 1}, {300, 1}, {400, 1}};
        if (test.ownVariant) {
            for (int kind = 1; kind <= 4; ++kind) {
                for (int k = 1; k <= 3; ++k) {
                    owned.emplace_back(100 * kind + k, 1);
                }
            }
        }
        own(owned);
        settings()->setIntegerForKey("page", test.page);
        const EquippedSet set = EquippedSet::current();
        EXPECT_EQ(set.hostFid, test.host) << test.page;
        EXPECT_EQ(set.armourFid, test.host + 300) << test.page;
        EXPECT_EQ(set.eruptionLevel, 1) << "fighter 500 is not owned: level 1";
    }
}

TEST_F(StageRoadTest, TheMapShowsTheRatingAndAFreshSetAtZeroPercent) {
    useStages(normalStages(6));
    openMap();
    // Half the armour's 5 is rounded down to 2, which makes 62. After the change to 103 the other
    // pieces follow the host: 13 + 23 + 33 + 8 / 2 = 73, and the matching page 3 is stored.
    EXPECT_EQ(map->power, 10 + 20 + 30 + 2);
    EXPECT_EQ(map->levelPercentLabel->getString(), "0%");
    EXPECT_EQ(map->powerLabel->getString(), "62");
    EXPECT_EQ(map->hostFid, 100);
    map->updateBeginPlane(100);
    EXPECT_EQ(settings()->getIntegerForKey("page", 1), 1);
    map->updateBeginPlane(103);
    EXPECT_EQ(settings()->getIntegerForKey("page", 1), 3);
    EXPECT_EQ(map->hostFid, 103);
    EXPECT_EQ(map->power, 13 + 23 + 33 + 4);
}

// Stage 3 links to 4: the record is written at once, the link lights up, then stage 4 opens.
TEST_F(StageRoadTest, AFirstPassAlongALinkRecordsTheStageAndOpensTheNext) {
    std::vector<std::string> rows = normalStages(7, 2);
    rows.push_back(stage(1001, 4, 420, 300, 100, 3));
    useStages(rows);
    prepareFirstPass(3, 2, 1234);
    const int progress = stagesPassedProgress();
    // The record, the achievement and the passed marker are in place as soon as openMap returns,
    // before a single step has run. The link (anin4_2) and the hard stage (anin3_4) are still in
    // their opening movements, and stage 4 still looks locked.
    openMap(1, true);
    EXPECT_FALSE(map->tapEnabled);
    EXPECT_EQ(map->openParticle, nullptr);
    ASSERT_EQ(map->passedMarkers.size(), 3u);
    EXPECT_EQ(movementOf(map->passedMarkers.at(2)), "anin2_2");
    EXPECT_EQ(map->starSprites.size(), 3u);
    EXPECT_EQ(readSave("tb_gk_user.json"), R"([{"gkid":1,"gkstar":3,"maxScore":100,"gl":0},)"
                                           R"({"gkid":2,"gkstar":3,"maxScore":200,"gl":0},)"
                                           R"({"gkid":3,"gkstar":2,"maxScore":1234,"gl":0}])");
    EXPECT_EQ(stagesPassedProgress(), progress + 1);
    EXPECT_EQ(movementOf(map->linkMarkers.at(2)), "anin4_2");
    EXPECT_EQ(movementOf(map->specialMarkers.at(0)), "anin3_4");
    EXPECT_EQ(movementOf(map->pendingMarkers.at(0)), "anin9_1");
    // By 0.5 s the link is lit and the hard stage is open; by 1 s stage 4 is open too and taps are
    // back on.
    host.step(30);
    EXPECT_EQ(movementOf(map->linkMarkers.at(2)), "anin4_3");
    EXPECT_EQ(movementOf(map->specialMarkers.at(0)), "anin1_4");
    EXPECT_NE(map->openParticle, nullptr);
    EXPECT_FALSE(map->tapEnabled);
    host.step(30);
    EXPECT_TRUE(map->tapEnabled);
    EXPECT_EQ(movementOf(map->pendingMarkers.at(0)), "anin1_2");
    host.step(60);
    EXPECT_EQ(movementOf(map->specialMarkers.at(0)), "anin1_4");
    tapStage(4);
    EXPECT_EQ(StageChoose::openPass.gkid, 4);
}

// A first pass whose record cannot be saved, or whose stage is not the one after the last row,
// leaves the map as the record file has it: stage 3 still open, stage 4 still locked.
struct UnrecordedPass {
    const char* name;
    int passId;
    bool saveBlocked;
};

// GoogleTest finds this overload through the struct's namespace and prints the case by its name
// instead of as raw bytes.
void PrintTo(const UnrecordedPass& pass, std::ostream* out) {
    *out << pass.name;
}

// StageRoadTest already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class UnrecordedFirstPassTest : public StageRoadTest,
                                public ::testing::WithParamInterface<UnrecordedPass> {};

TEST_P(UnrecordedFirstPassTest, OpensNothingAndKeepsTheStageUnpassed) {
    useStages(normalStages(7, 2));
    prepareFirstPass(3, 2, 1234);
    // Replaces the 3 stored by prepareFirstPass. With two rows on record 3 is the id that fits: 2
    // is already taken, 4 would leave a gap, and 0 names no stage.
    settings()->setIntegerForKey("_tempPassId", GetParam().passId);
    const std::string records = readSave("tb_gk_user.json");
    if (GetParam().saveBlocked) {
        // The record file's temporary file cannot be made where a folder stands.
        std::filesystem::create_directory(saveDir / "tb_gk_user.json.tmp");
    }
    const int progress = stagesPassedProgress();
    openMap(1, true);
    // Two seconds are twice what an opening along a link takes, so an opening that was merely
    // delayed would show up in the checks below.
    host.step(120);
    EXPECT_EQ(readSave("tb_gk_user.json"), records);
    EXPECT_EQ(map->normalRecords.size(), 2u);
    EXPECT_EQ(stagesPassedProgress(), progress);
    EXPECT_EQ(map->passedMarkers.size(), 2u);
    ASSERT_EQ(map->pendingMarkers.size(), 5u);
    EXPECT_EQ(movementOf(map->pendingMarkers.at(0)), "anin1_2");
    EXPECT_EQ(movementOf(map->pendingMarkers.at(1)), "anin9_1");
    EXPECT_EQ(movementOf(map->linkMarkers.at(2)), "anin4_1");
    EXPECT_NE(map->openParticle, nullptr);
    EXPECT_TRUE(map->tapEnabled);
    tapStage(4);
    EXPECT_EQ(dialog(), nullptr);
    tapStage(3);
    EXPECT_NE(dialog(), nullptr);
}

// The generator makes each name part of the test's name, so the names must be unique and usable in
// an identifier.
INSTANTIATE_TEST_SUITE_P(Cases, UnrecordedFirstPassTest,
                         ::testing::Values(UnrecordedPass{"SaveFailed", 3, true},
                                           UnrecordedPass{"RowTaken", 2, false},
                                           UnrecordedPass{"RowSkipped", 4, false},
                                           UnrecordedPass{"NoId", 0, false}),
                         [](const ::testing::TestParamInfo<UnrecordedPass>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StageRoadTest, AFirstPassOfAChapterEndTurnsThePageThenOpensTheNextStage) {
    useStages(normalStages(13));
    prepareFirstPass(6, 3, 500);
    openMap(1, true);
    // The steps add up to 106, 108, 166 and 168, which is 1.77, 1.8, 2.77 and 2.8 s. Taps come
    // back shortly before stage 7 opens, and in that gap its marker still looks locked.
    host.step(106);
    EXPECT_EQ(map->page, 1);
    host.step(2);
    EXPECT_EQ(map->page, 2) << "the page turns at 1.8 s";
    host.step(58);
    EXPECT_TRUE(map->tapEnabled) << "taps are on once the page has turned";
    EXPECT_EQ(movementOf(map->pendingMarkers.at(0)), "anin9_1");
    host.step(2);
    EXPECT_EQ(movementOf(map->pendingMarkers.at(0)), "anin1_1") << "stage 7 opens at 2.8 s";
    host.step(30);
    tapStage(7);
    EXPECT_EQ(StageChoose::openPass.gkid, 7);
}

// The last normal stage has no next one: nothing opens and taps stay off, also when it has a
// link to the hard stage after it.
TEST_F(StageRoadTest, AFirstPassOfTheLastStageOpensNothing) {
    // Six stages fill a page, so stage 6 has no link. With five, the last normal stage stands in
    // the middle of the page and does have one.
    for (int count : {6, 5}) {
        forgetTables();
        std::vector<std::string> rows = normalStages(count);
        rows.push_back(stage(1001, 4, 420, 300, 100, 1));
        useStages(rows);
        prepareFirstPass(count, 1, 10);
        // A leftover nextPass that names stage 1 must not be opened in place of the missing next
        // stage.
        StageChoose::nextPass = *MyUtil::getPassPropertyById(1);
        openMap(1, true);
        host.step(300);
        EXPECT_EQ(map->page, 1) << count;
        EXPECT_FALSE(map->tapEnabled) << count;
        EXPECT_EQ(map->openParticle, nullptr) << count;
        EXPECT_EQ(map->passedMarkers.size(), static_cast<std::size_t>(count));
        EXPECT_TRUE(map->pendingMarkers.empty()) << count;
        UIScene::getInstance()->removeAllChildren();
    }
}

TEST_F(StageRoadTest, ReturnsFromAHardStageOrARepeatRecordNothing) {
    std::vector<std::string> rows = normalStages(7);
    rows.push_back(stage(1001, 4, 420, 300, 100, 3));
    useStages(rows);
    // The settings hold a complete result for stage 4 throughout. The first return records nothing
    // because openPass is a hard stage, the second because openMap gets false, although openPass
    // is then the stage of the result.
    prepareFirstPass(4, 3, 99);
    StageChoose::openPass = *MyUtil::getPassPropertyById(1001);
    openMap(1, true);
    EXPECT_TRUE(map->tapEnabled);
    EXPECT_EQ(map->passedMarkers.size(), 3u);
    EXPECT_EQ(MyUtil::getUserPassInfoByType(0).size(), 3u);
    UIScene::getInstance()->removeAllChildren();
    StageChoose::openPass = *MyUtil::getPassPropertyById(4);
    openMap(1, false);
    EXPECT_EQ(MyUtil::getUserPassInfoByType(0).size(), 3u);
}

TEST_F(StageRoadTest, APlayerWeakerThanTheStageSeesTheHintAndMayFightAnyway) {
    // Stage 1 asks for 63 against a rating of 62, the smallest shortfall that brings up the hint.
    useStages({stage(1, 1, 100, 300, 63), stage(2, 1, 200, 400, 62)});
    passStages(1);
    openMap();
    ASSERT_EQ(map->power, 62);
    tapStage(1);
    pressStart();
    ASSERT_NE(hint(), nullptr);
    EXPECT_NE(dialog(), nullptr) << "the dialog stays under the hint";
    EXPECT_EQ(loading(), nullptr);
    host.tap(buttonOf(hintFrame()->rightButtonMenu));
    host.step();
    ASSERT_NE(loading(), nullptr);
    EXPECT_EQ(loading()->stageId, 1);
    EXPECT_EQ(loading()->param, 63);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(map->dialogOpen);
}

TEST_F(StageRoadTest, EqualPowerOrAHardStageLaunchesAtOnce) {
    // Stage 2 asks for exactly 62, and an equal rating counts as enough. Stage 1001 asks for 5000
    // and still launches without a hint, so the comparison does not hold back a hard stage.
    for (int gkid : {2, 1001}) {
        forgetTables();
        writeTable("dic_fighter.json", fighterTable());
        useStages({stage(1, 1, 100, 300, 63), stage(2, 2, 200, 400, 62),
                   stage(1001, 4, 420, 300, 5000, 1)});
        passStages(1);
        openMap();
        tapStage(gkid);
        pressStart();
        EXPECT_EQ(hint(), nullptr) << gkid;
        ASSERT_NE(loading(), nullptr) << gkid;
        EXPECT_EQ(loading()->stageId, gkid);
        UIScene::getInstance()->removeAllChildren();
    }
}

// Each piece is a fighter id with its level; opened is the node name of the screen the left button
// should lead to.
struct StrengthenCase {
    std::vector<std::pair<int, int>> pieces;
    const char* opened;
};

TEST_F(StageRoadTest, TheHintsLeftButtonClosesTheDialogAndOpensUpgradeOrEvolution) {
    // The stage asks for far more than these sets reach, so the hint comes up in each case.
    useStages({stage(1, 1, 100, 300, 100000)});
    // With all four pieces at level 10 the button leads to evolution. Four pieces at level 1 lead
    // to upgrade, and so does a single armour at level 11 beside three pieces at 10.
    const std::vector<StrengthenCase> cases = {
        {{{100, 1}, {200, 1}, {300, 1}, {400, 1}}, "zjsj"},
        {{{100, 10}, {200, 10}, {300, 10}, {400, 11}}, "zjsj"},
        {{{100, 10}, {200, 10}, {300, 10}, {400, 10}}, PlaneEvolutionLayer::kScreenName},
    };
    for (const StrengthenCase& test : cases) {
        forgetTables();
        own(test.pieces);
        openMap();
        tapStage(1);
        pressStart();
        ASSERT_NE(hint(), nullptr) << test.opened;
        host.tap(buttonOf(hintFrame()->leftButtonMenu));
        host.step();
        EXPECT_EQ(dialog(), nullptr) << test.opened;
        EXPECT_EQ(hint(), nullptr) << test.opened;
        EXPECT_FALSE(map->dialogOpen) << test.opened;
        EXPECT_EQ(loading(), nullptr) << test.opened;
        const bool evolution = std::string(test.opened) == PlaneEvolutionLayer::kScreenName;
        engine::Node* opened = startPage->getChildByName(test.opened);
        ASSERT_NE(opened, nullptr) << test.opened;
        EXPECT_EQ(opened->getLocalZOrder(), 500);
        EXPECT_EQ(startPage->getChildByName(evolution ? "zjsj" : "zjjh"), nullptr);
        if (evolution) {
            auto* body = dynamic_cast<PlaneEvolutionShowLayer*>(opened->getChildByName("show"));
            ASSERT_NE(body, nullptr);
            // The evolution screen gets the four equipped pieces in the order host, wingman, side
            // weapon, armour.
            EXPECT_EQ(body->fids, (std::vector<int>{100, 200, 300, 400}));
        } else {
            EXPECT_NE(dynamic_cast<PlaneUpgradeLayer*>(opened), nullptr);
        }
        UIScene::getInstance()->removeAllChildren();
    }
}

TEST_F(StageRoadTest, TheStartButtonOffersTheNextStageOrTheLastAgain) {
    struct Case {
        int passed;
        int offered;
        int next;
    };
    // Of four stages, none passed offers 1 and two passed offer 3. With all four passed there is
    // no next stage, so 4 is offered again and nextPass keeps the gkid 0 set before the map opens.
    for (const Case& test : std::vector<Case>{{0, 1, 2}, {2, 3, 4}, {4, 4, 0}}) {
        forgetTables();
        useStages(normalStages(4));
        passStages(test.passed);
        StageChoose::nextPass = PassProperty();
        openMap();
        map->begainGame();
        EXPECT_EQ(StageChoose::openPass.gkid, test.offered) << test.passed;
        EXPECT_EQ(StageChoose::nextPass.gkid, test.next) << test.passed;
        EXPECT_NE(dialog(), nullptr) << test.passed;
        EXPECT_TRUE(map->dialogOpen);
        UIScene::getInstance()->removeAllChildren();
    }
}

TEST_F(StageRoadTest, OpeningADialogClearsTheStorySwitchAndAStoryEndReopensIt) {
    useStages(normalStages(2));
    openMap();
    // The switch is set by hand just before the tap, so the false that follows comes from opening
    // the dialog.
    PlaneLayer::openTalk = true;
    tapStage(1);
    EXPECT_FALSE(PlaneLayer::openTalk);
    host.tap(buttonOf(dialog()->closeMenu));
    ASSERT_EQ(dialog(), nullptr);
    // No tap is made after the dialog closes, so this call by itself brings it back.
    map->onResultValue(555);
    EXPECT_NE(dialog(), nullptr);
}

class NewPlayerTest : public StageRoadTest {
  protected:
    void SetUp() override {
        StageRoadTest::SetUp();
        // The base set-up has finished the guides, so the key has to be switched back after it and
        // before openMap, or no pointer would appear. The stage asks for 10, below the fresh
        // rating of 62, so the hint does not get in the way of the launch.
        settings()->setBoolForKey("isXinShou1", true);
        useStages({stage(1, 1, 100, 593, 10)});
        openMap();
        host.step();
    }

    // The pointer on the stage and the one on the start button carry the same tag, so this finds
    // whichever is up.
    engine::Node* pointer() const { return startPage->getChildByTag(StageChoose::kStartGuideTag); }
};

TEST_F(NewPlayerTest, PointersLeadFromTheFirstStageToTheStartButton) {
    ASSERT_NE(pointer(), nullptr);
    tapStage(1);
    ASSERT_NE(dialog(), nullptr);
    host.step();
    ASSERT_NE(pointer(), nullptr) << "the pointer on the start button";
    // Pressing start ends the guide: the pointer goes and the key turns false, while the stage
    // launches.
    pressStart();
    EXPECT_EQ(pointer(), nullptr);
    EXPECT_FALSE(settings()->getBoolForKey("isXinShou1", true));
    EXPECT_NE(loading(), nullptr);
}

// Closing the dialog does not finish the guide: the key stays true and a pointer remains on the
// start page.
TEST_F(NewPlayerTest, ClosingTheDialogLeavesThePointer) {
    tapStage(1);
    host.step();
    ASSERT_NE(dialog(), nullptr);
    // The pointer lets only its hole through; the close button answers its owner.
    map->closeAllLayer(dialog());
    EXPECT_NE(pointer(), nullptr);
    EXPECT_TRUE(settings()->getBoolForKey("isXinShou1", true));
}

}  // namespace
