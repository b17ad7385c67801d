#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>

#include "HeadlessRun.h"
#include "engine/resources/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "game/data/Scrambler.h"

namespace {

const char* const kGolden = FIXTURES_DIR "/golden/startup_road.txt";

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The roads the headless player plays, on a save folder of its own; the start of every road
// unless a test says otherwise.
class EndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "road-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        options.contentDir = CONTENT_DIR;
        options.saveDir = scratch + "/save";
        options.seed = 1;
        options.fixedClock = true;
        options.clockTime = 1767225600.0;
        options.strictAssets = true;
        options.road = HeadlessRun::Road::TitleScreen;
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }

    // A player past every new-player guide with the first stages passed, in the game's
    // scrambled save.
    // `moreSettings`: further members of the settings file, each with its leading comma.
    void pastTheGuidesWith(int passedStages, const std::string& moreSettings = "") {
        std::filesystem::create_directories(options.saveDir);
        std::ofstream(options.saveDir + "/settings.json", std::ios::binary)
            << R"({"isXinShou1": false, "isXinShou2": false, "isXinShou3": false,)"
               R"( "isXinShou4": false, "isXinShou5": false)"
            << moreSettings << "}";
        std::string records;
        for (int id = 1; id <= passedStages; ++id) {
            records += (records.empty() ? "" : ",") + std::string(R"({"gkid":)") +
                       std::to_string(id) + R"(,"gkstar":3,"maxScore":100,"gl":0})";
        }
        std::string text = "[" + records + "]";
        Scrambler::apply(text);
        std::ofstream(options.saveDir + "/tb_gk_user.json", std::ios::binary) << text;
    }

    // The Falcon's four pieces at level 10 and star 2, the body's souls (when given) in the bag:
    // the stage map's power hint then opens the evolution screen.
    void falconSetAtLevelTen(int bodySouls) {
        std::string fighters = R"({"fid":500,"curLv":1,"star":1,"ptype":5})";
        for (int fid : {100, 200, 300, 400}) {
            fighters += R"(,{"fid":)" + std::to_string(fid) + R"(,"curLv":10,"star":2,"ptype":)" +
                        std::to_string(fid / 100) + "}";
        }
        fighters = "[" + fighters + "]";
        Scrambler::apply(fighters);
        std::ofstream(options.saveDir + "/tb_fighter0.json", std::ios::binary) << fighters;
        if (bodySouls > 0) {
            std::string bag = R"([{"pid":100,"number":)" + std::to_string(bodySouls) + "}]";
            Scrambler::apply(bag);
            std::ofstream(options.saveDir + "/tb_item.json", std::ios::binary) << bag;
        }
    }

    // A player who has played the first stage and not yet followed the guide to the upgrade
    // screen, in the game's scrambled save.
    void afterTheFirstStage() {
        pastTheGuidesWith(1);
        std::ofstream(options.saveDir + "/settings.json", std::ios::binary)
            << R"({"isXinShou1": false, "isXinShou2": false})";
    }

    // A copy of the content pack without one file.
    void useContentWithout(const std::string& relative) {
        const std::string copy = scratch + "/content";
        std::filesystem::copy(CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
        ASSERT_TRUE(std::filesystem::remove(copy + "/" + relative));
        options.contentDir = copy;
    }

    std::string scratch;
    HeadlessRun::Options options;
};

// After a deliberate change to the road, the new log is printed below; review it and copy it to
// the golden file (it is what `scripts/play --seed 1 --clock 1767225600 --strict` prints).
TEST_F(EndToEndTest, FreshInstallReachesTheTitleScreenAsTheGoldenLogSays) {
    const HeadlessRun::Result result = HeadlessRun::play(options);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(joined(result.log), readText(kGolden)) << "actual log:\n" << joined(result.log);
}

TEST_F(EndToEndTest, AMissingAssetFailsTheRunInStrictMode) {
    useContentWithout("images/ui/logo_bg.jpg");
    const HeadlessRun::Result result = HeadlessRun::play(options);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.message,
                ::testing::StartsWith("missing asset in strict mode: images/ui/logo_bg.jpg"));
}

TEST_F(EndToEndTest, AMissingAssetIsOnlyLoggedOtherwise) {
    useContentWithout("images/ui/logo_bg.jpg");
    options.strictAssets = false;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_THAT(result.log,
                ::testing::Contains(::testing::HasSubstr("missing asset: images/ui/logo_bg.jpg")));
    ASSERT_GE(result.log.size(), 2u);
    EXPECT_THAT(result.log.end()[-2], ::testing::HasSubstr("title screen open"));
}

TEST_F(EndToEndTest, AScreenThatDoesNotOpenInTimeFailsTheRun) {
    options.frameLimit = 50;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "the logo intro did not finish within 50 frames");
    ASSERT_GE(result.log.size(), 2u);
    EXPECT_THAT(result.log.end()[-2], ::testing::HasSubstr("failed: " + result.message));
    EXPECT_THAT(result.log.back(),
                ::testing::EndsWith("summary: road title screen, seed 1, clock "
                                    "1767225600, frames 50, outcome failed, gold 10000 -> 10000, "
                                    "saves 11 written, 0 failed"));
}

// A save that never reaches the disk fails the road, named with its reason, though the road
// itself plays on to its end; the lines reach the caller as they are written.
TEST_F(EndToEndTest, AFailedSaveFailsTheRoadAndNamesTheFile) {
    std::filesystem::create_directories(options.saveDir + "/tb_user_info.json.tmp");
    std::vector<std::string> streamed;
    options.onLine = [&streamed](const std::string& line) { streamed.push_back(line); };
    const HeadlessRun::Result result = HeadlessRun::play(options);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.message,
                ::testing::MatchesRegex("[0-9]+ saves? failed, the first: tb_user_info.json "
                                        "\\(Is a directory\\)"));
    const std::string log = joined(result.log);
    EXPECT_THAT(log,
                ::testing::HasSubstr("    0  save failed: tb_user_info.json (Is a directory)\n"));
    EXPECT_THAT(log, ::testing::HasSubstr("title screen open\n"));
    EXPECT_THAT(result.log.back(), ::testing::MatchesRegex(".*written, [1-9][0-9]* failed"));
    EXPECT_EQ(streamed, result.log);
}

TEST_F(EndToEndTest, AMissingContentPackFailsBeforeLaunch) {
    options.contentDir = scratch + "/nowhere";
    const HeadlessRun::Result result = HeadlessRun::play(options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "the content pack is missing: " + options.contentDir);
}

// A save folder kept from an earlier run may hold anything: a settings file nested past any
// stack's depth is damaged to the game, and the player's own reading of it must not crash either.
TEST_F(EndToEndTest, ADeeplyNestedSettingsFileInTheSaveFolderIsSurvived) {
    std::filesystem::create_directories(options.saveDir);
    std::ofstream(options.saveDir + "/settings.json", std::ios::binary)
        << "{\"deep\":" << std::string(200000, '[') << std::string(200000, ']') << "}";
    const HeadlessRun::Result result = HeadlessRun::play(options);
    EXPECT_TRUE(result.ok) << result.message;
}

// Times the game cannot hold as 32-bit seconds would give garbage days and ids; the run refuses
// them before it launches anything.
TEST_F(EndToEndTest, AClockOutOfRangeFailsBeforeLaunch) {
    for (double clock : {std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(), 1e300, 2147483648.0, -1.0}) {
        options.clockTime = clock;
        const HeadlessRun::Result result = HeadlessRun::play(options);
        EXPECT_FALSE(result.ok) << clock;
        EXPECT_THAT(result.message, ::testing::StartsWith("the clock is out of range")) << clock;
        EXPECT_FALSE(std::filesystem::exists(options.saveDir)) << clock;
    }
    EXPECT_TRUE(HeadlessRun::clockInRange(2147483647.0));
    EXPECT_TRUE(HeadlessRun::clockInRange(0.0));
}

// Before the battle can be played to its end, its start already shows: the loading screen brings
// the battle layer in, the road logs it and runs on until the frame limit.
TEST_F(EndToEndTest, TheStageRoadGoesIntoStageOnesBattleThroughTheLoadingScreen) {
    options.road = HeadlessRun::Road::Stage;
    options.strictAssets = false;
    options.frameLimit = 400;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "the battle did not reach its result dialog within 400 frames");
    const std::string log = joined(result.log);
    EXPECT_THAT(log, ::testing::HasSubstr("title screen open\n"));
    EXPECT_THAT(log, ::testing::HasSubstr("pre-battle dialog open: stage 1, recommended power "));
    EXPECT_THAT(log, ::testing::HasSubstr("screen opened: StageLoading (tag 101, z 50)"));
    EXPECT_THAT(log, ::testing::HasSubstr("screen opened: PlaneLayer (tag 110, z 1)"));
    EXPECT_THAT(log, ::testing::HasSubstr("battle start: stage 1, gold "));
}

// The line of the log that holds the text, by index; the log's size when none does.
std::size_t lineWith(const std::vector<std::string>& log, const std::string& text) {
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].find(text) != std::string::npos) {
            return i;
        }
    }
    return log.size();
}

// Fails unless every event is in the log, in this order.
void expectInOrder(const std::vector<std::string>& log, const std::vector<std::string>& events) {
    std::size_t previous = 0;
    for (const std::string& event : events) {
        const std::size_t at = lineWith(log, event);
        ASSERT_LT(at, log.size()) << event << " is missing:\n" << joined(log);
        EXPECT_GE(at, previous) << event << " is out of order:\n" << joined(log);
        previous = at;
    }
}

// The stage road on a fresh install, whose first battle is the tutorial battle.
class StageRoadTest : public EndToEndTest {
  protected:
    void SetUp() override {
        EndToEndTest::SetUp();
        options.road = HeadlessRun::Road::Stage;
        options.strictAssets = false;
    }

    // A returning player's save: the first battle's tutorial is behind them.
    void pastTheTutorial() {
        std::filesystem::create_directories(options.saveDir);
        std::ofstream(options.saveDir + "/settings.json", std::ios::binary)
            << "{\"isXinShou2\": false}";
    }
};

TEST_F(StageRoadTest, PlaysStageOneToItsResultAndBackToTheMenus) {
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(result.log, {"title screen open",
                               "tap FirstShowLayer's start item",
                               "screen hidden: FirstShowLayer",
                               "screen opened: ShouYeLayer",
                               "tap ShouYeLayer's start item",
                               "chapter chooser ChooseBgLayer open on chapter 1",
                               "stage map open: page 1, 0 stages passed",
                               "tap the stage map's stage 1",
                               "pre-battle dialog open: stage 1",
                               "tap the pre-battle dialog's start button",
                               "setting written: isXinShou1 = false",
                               "battle start: stage 1",
                               "tap the tutorial prompt",
                               "skill used: slot 1",
                               "super skill used",
                               "result: ",
                               "tap the result dialog's big button",
                               "battle left: stage 1",
                               "back at the menus",
                               "chapter chooser ChooseBgLayer open again on chapter 1",
                               "first pass recorded: stage 1",
                               "stage 2 open",
                               "stage records: stage 1"});
    // Three prompts: the pickups, the first slot and the super skill, which ends the tutorial.
    EXPECT_EQ(std::count_if(result.log.begin(), result.log.end(),
                            [](const std::string& line) {
                                return line.find("tap the tutorial prompt") != std::string::npos;
                            }),
              3);
    // The skills work only through the tutorial's prompts until its last prompt has ended it.
    EXPECT_GT(lineWith(result.log, "tap the skill slot"), lineWith(result.log, "super skill used"));
    // Stage 1 is the guide's first step itself: one battle, and the road ends at its map.
    EXPECT_EQ(std::count_if(result.log.begin(), result.log.end(),
                            [](const std::string& line) {
                                return line.find("battle start: ") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(lineWith(result.log, "the new-player pointer waits"), result.log.size());
    EXPECT_THAT(result.log.back(),
                ::testing::MatchesRegex(".*summary: road stage, pilot dodge, seed 1, clock "
                                        "1767225600, frames [0-9]+, outcome won, gold 10000 -> "
                                        "[0-9]+, saves [0-9]+ written, 0 failed"));
}

// The roads on which the fighter is hurt and lost still end at the result and the menus. Stage 4
// asks far more than the fighter that is never steered can take.
TEST_F(StageRoadTest, TheStillPilotLosesTheBattle) {
    pastTheGuidesWith(3);
    options.stage = 4;
    options.pilot = Pilot::Still;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(result.log, {"battle start: stage 4", "player hit: HP", "fighter destroyed",
                               "game over", "result: lost", "back at the menus",
                               "stage records: stage 1 (3 stars, best 100), stage 2 (3 stars, "
                               "best 100), stage 3 (3 stars, best 100)"});
    EXPECT_THAT(result.log.back(), ::testing::HasSubstr("pilot still, seed 1"));
    EXPECT_THAT(result.log.back(), ::testing::HasSubstr("outcome lost"));
}

TEST_F(StageRoadTest, TheCarelessPilotIsHitAndFliesOn) {
    options.pilot = Pilot::Careless;
    // A seed on which the fighter is hit: on most it gets away with it.
    options.seed = 5;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(result.log, {"battle start: stage 1", "player hit: HP", "result: "});
}

TEST_F(StageRoadTest, PastTheTutorialTheAutopilotUsesEverySkillSlot) {
    pastTheTutorial();
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(result.log,
                  {"tap the skill slot 1", "skill used: slot 1, skill 100", "tap the skill slot 2",
                   "skill used: slot 2, skill 101", "tap the skill slot 3",
                   "skill used: slot 3, skill 102", "result: "});
}

TEST_F(StageRoadTest, PausesOnceMidBattleAndGoesOnThroughTheDialog) {
    options.pauseOnce = true;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(result.log,
                  {"battle start: stage 1", "tap the pause button", "battle paused",
                   "tap the pause dialog's go-on button", "battle resumed", "result: "});
    const std::string log = joined(result.log);
    EXPECT_EQ(log.find("tap the pause button"), log.rfind("tap the pause button")) << log;
}

// Stage 4 asks for more than a fresh set has: the power hint's fight-anyway button starts it.
TEST_F(StageRoadTest, PlaysTheStageAskedForWhenTheMapHasItOpen) {
    pastTheGuidesWith(3);
    options.stage = 4;
    options.strictAssets = true;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(result.log,
                  {"stage map open: page 1, 3 stages passed", "tap the stage map's stage 4",
                   "pre-battle dialog open: stage 4", "power hint open",
                   "tap the power hint's fight-anyway button", "battle start: stage 4",
                   "result: won", "first pass recorded: stage 4", "stage 5 open",
                   "stage records: stage 1 (3 stars, best 100), stage 2 (3 stars, best 100), "
                   "stage 3 (3 stars, best 100), stage 4"});
}

// A player who left after the first stage plays stage 2 once the guide's upgrade step is done.
TEST_F(StageRoadTest, AfterTheFirstStageTheUpgradeGuideComesBeforeTheNextStage) {
    afterTheFirstStage();
    options.stage = 2;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(result.log,
                  {"the new-player pointer waits on FirstShowLayer's upgrade item",
                   "upgraded: piece 100 at level 2", "tap PlaneUpgradeLayer's close button",
                   "tap FirstShowLayer's start item", "tap the stage map's stage 2",
                   "battle start: stage 2", "back at the menus"});
    EXPECT_EQ(lineWith(result.log, "battle start: stage 1"), result.log.size());
}

TEST_F(StageRoadTest, ALockedStageEndsTheRoadNamingIt) {
    pastTheGuidesWith(0);
    options.stage = 2;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "stage 2 is locked: 0 stages are passed");
    EXPECT_EQ(lineWith(result.log, "battle start"), result.log.size());
}

TEST_F(StageRoadTest, AStageTheMapDoesNotHaveEndsTheRoadNamingIt) {
    pastTheGuidesWith(0);
    options.stage = 9;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "stage 9 is not a stage of the stage map");
}

// The endless road enters through the endless entry dialog, flies two segments and quits from
// the pause dialog while the fighter lives, then comes back to the start page.
TEST_F(EndToEndTest, TheEndlessRoadFliesTwoSegmentsAndQuitsFromThePauseDialog) {
    pastTheGuidesWith(0);
    options.road = HeadlessRun::Road::Endless;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message;
    expectInOrder(
        result.log,
        {"sign-in dialog SingInDailyLayer open by itself", "signed in on day 1: ",
         "tap FirstShowLayer's endless item", "endless entry dialog ShowEndlessSkyLayer open",
         "screen opened: PlaneLayerEndless", "endless segment 1: file ", "endless segment 2: file ",
         "endless segment 3: file ", "tap the pause dialog's quit button",
         "endless run over by the pause dialog's quit", "screen opened: StageLoading2",
         "back at the menus", "save changes on the endless road: "});
    EXPECT_THAT(result.log.back(),
                ::testing::HasSubstr("summary: road endless, pilot dodge, seed 1, clock "));
    EXPECT_THAT(result.log.back(), ::testing::HasSubstr(", outcome quit, gold "));
}

// A run that ends in the fighter's death goes through the same result dialog as a quit, and the
// summary tells it apart.
TEST_F(EndToEndTest, AnEndlessRunThatEndsInDeathIsLost) {
    pastTheGuidesWith(0);
    options.road = HeadlessRun::Road::Endless;
    options.pilot = Pilot::Still;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message;
    expectInOrder(result.log, {"endless run over by the fighter's death", "back at the menus"});
    EXPECT_THAT(result.log.back(), ::testing::HasSubstr(", outcome lost, gold "));
}

// A player past the new-player guides, whose day's sign-in opens by itself, on a set at level 10:
// stage 2 asks more, so its power hint leads to the evolution screen, whose big button opens the
// lottery page.
TEST_F(EndToEndTest, TheRewardsRoadTakesTheTopUpDrawsOnceAndTenTimesAndClaimsTheOnlineGift) {
    pastTheGuidesWith(1);
    falconSetAtLevelTen(0);
    options.road = HeadlessRun::Road::Rewards;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(result.log,
                  {"sign-in dialog SingInDailyLayer open by itself",
                   "tap SingInDailyLayer's big button",
                   "reward pop-up opened: gold 10000 -> 10500, bag 100 x10 -> 100 x10",
                   "signed in on day 1: gold 10000, bag 100 x10 -> gold 10500, bag 100 x10",
                   "tap FirstShowLayer's start item",
                   "tap ShouYeLayer's start item",
                   "pre-battle dialog open: stage 2",
                   "tap the power hint's get-stronger button",
                   "the evolution screen PlaneEvolutionLayer open: 4 pieces",
                   "tap the evolution screen PlaneEvolutionLayer's big button",
                   "lottery page ShowLotteryLayer open: gold 10500, bag 100 x10",
                   "tap ShowLotteryLayer's \"+\"",
                   "pack dialog ChargingLayer open on pack 1",
                   "tap ChargingLayer's buy button",
                   "reward pop-up opened: gold 10500 -> 30500, bag 100 x10 -> 100 x10",
                   "tap LotteryDrawLayer's one-draw button",
                   "reward pop-up opened: gold 30500",
                   "lottery board LotteryDrawLayer redrawn",
                   "tap LotteryDrawLayer's ten-draw button",
                   "tap ShowLotteryLayer's close button",
                   "lottery page ShowLotteryLayer closed: ",
                   "tap the evolution screen PlaneEvolutionLayer's close button",
                   "tap ChooseStage's back button",
                   "tap ShouYeLayer's home item",
                   "tap FirstShowLayer's gift button",
                   "gift screen GiftLayer open: offers zx ",
                   "wait out online gift 1: ",
                   "tap GiftCell's claim button",
                   "online gift claimed: gold ",
                   "online gift index 1 -> 2",
                   "tap GiftLayer's close button",
                   "gift screen GiftLayer closed: gold "});
    // Nothing flies on this road: the summary names no pilot.
    EXPECT_THAT(result.log.back(),
                ::testing::HasSubstr("summary: road rewards, seed 1, clock 1767225600, frames "));
    EXPECT_THAT(result.log.back(), ::testing::HasSubstr(", outcome rewards taken, gold "));
    // The save's changes: the top-up's gold less what the draws cost, and the prizes.
    const std::size_t changes = lineWith(result.log, "save changes on the rewards road: ");
    ASSERT_LT(changes, result.log.size());
    EXPECT_THAT(result.log[changes], ::testing::HasSubstr("goldNum 10000 -> "));
    EXPECT_THAT(result.log[changes], ::testing::ContainsRegex("bag [0-9]+ (new|[0-9]+ ->) [1-9]"));
    // The sign-in's, the top-up's, the spin's, the ten-draw's and the online gift's.
    EXPECT_EQ(std::count_if(result.log.begin(), result.log.end(),
                            [](const std::string& line) {
                                return line.find("reward pop-up opened: ") != std::string::npos;
                            }),
              5);
}

// Signed in already today: the road opens the sign-in with its button and the dialog only closes.
TEST_F(EndToEndTest, TheRewardsRoadOnADayAlreadySignedInOnlyLooksAtTheSignIn) {
    // The clock's day in UTC+8.
    const int today = static_cast<int>((static_cast<long long>(options.clockTime) + 28800) / 86400);
    pastTheGuidesWith(0, R"(, "lastLoginDay": )" + std::to_string(today) + R"(, "lianxu": 3)");
    options.road = HeadlessRun::Road::Rewards;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(result.log,
                  {"tap FirstShowLayer's sign-in button", "sign-in dialog SingInDailyLayer open",
                   "tap SingInDailyLayer's big button", "today's sign-in was already claimed",
                   "tap FirstShowLayer's gift button"});
}

// Only the evolution screen opens the lottery page, and only a set at level 10 reaches it.
TEST_F(EndToEndTest, BelowLevelTenTheRewardsRoadSaysWhyNoLotteryPageOpens) {
    pastTheGuidesWith(1);
    options.road = HeadlessRun::Road::Rewards;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(result.log, {"signed in on day 1: ",
                               "no lottery page: only the evolution screen opens it, and a piece "
                               "of the flown set is at level 1, not 10",
                               "gift screen GiftLayer closed: ", "outcome rewards taken"});
    EXPECT_EQ(lineWith(result.log, "lottery page ShowLotteryLayer open"), result.log.size());
    EXPECT_EQ(lineWith(result.log, "tap ShouYeLayer's start item"), result.log.size());
}

// Past the guides the road starts at the carousel, with the day's sign-in claimed first.
TEST_F(EndToEndTest, TheHangarRoadPagesTheCarouselIsOfferedATopUpForAnUnlockAndUpgradesAPiece) {
    pastTheGuidesWith(0);
    options.road = HeadlessRun::Road::Hangar;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    // The day's sign-in, claimed first, brings 500 gold.
    expectInOrder(
        result.log,
        {"signed in on day 1: gold 10000", "carousel PlaneShow open: page 1, plane 100",
         "hangar: start page ShouYeLayer with its carousel PlaneShow: gold 10500, levels 100 lv 1",
         "carousel PlaneShow turned by the right arrow: page 2, plane 102, locked for gold",
         "carousel PlaneShow turned by the left arrow: page 1, plane 100",
         "carousel PlaneShow turned by the left arrow: page 4, plane 101, locked for gold",
         "carousel PlaneShow turned by the swipe: page 1, plane 100",
         "plane 102 unlocks for 50000 gold: gold 10500", "tap PlaneShow's unlock button",
         "top-up offer ChargingLayer open on pack 1: gold 10500",
         "tap ChargingLayer's close button", "tap ShouYeLayer's home item",
         "tap FirstShowLayer's upgrade item", "upgrade screen PlaneUpgradeLayer open: gold 10500",
         "tap PlaneUpgradeShowLayer's upgrade button", "upgraded to level 2: gold 10250",
         "upgrade screen PlaneUpgradeLayer closed: gold 10250", "outcome hangar visited"});
    EXPECT_EQ(std::count_if(result.log.begin(), result.log.end(),
                            [](const std::string& line) {
                                return line.find("plane 102 unlocked") != std::string::npos;
                            }),
              0);
}

// Stage 2 asks more than the Falcon's set at level 10, whose body's souls pay for star 3.
TEST_F(EndToEndTest, OnASetAtLevelTenTheHangarRoadEvolvesAPieceThroughThePowerHint) {
    pastTheGuidesWith(1);
    falconSetAtLevelTen(25);
    options.road = HeadlessRun::Road::Hangar;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(result.log,
                  {"pre-battle dialog open: stage 2", "power hint open",
                   "tap the power hint's get-stronger button",
                   "the evolution screen PlaneEvolutionLayer open: 4 pieces, bonus 36%",
                   "before: piece 100 star 2, souls ", "after: piece 100 star 3, souls ",
                   "tap the evolution screen PlaneEvolutionLayer's big button",
                   "lottery page ShowLotteryLayer open: ", "tap LotteryDrawLayer's one-draw button",
                   "lottery board LotteryDrawLayer redrawn", "tap ShowLotteryLayer's close button",
                   "lottery page ShowLotteryLayer closed: ",
                   "tap the evolution screen PlaneEvolutionLayer's close button",
                   "tap ChooseStage's back button", "carousel PlaneShow turned by the right arrow",
                   "upgrade screen PlaneUpgradeLayer open: ", "outcome hangar visited"});
    // One draw: no ten-draw, no top-up.
    EXPECT_EQ(lineWith(result.log, "ten-draw"), result.log.size());
    EXPECT_EQ(lineWith(result.log, "tap ShowLotteryLayer's \"+\""), result.log.size());
    // The ten souls of star 3 are spent from what the bag holds then.
    const auto soulsIn = [&result](const std::string& line) {
        const std::string& text = result.log.at(lineWith(result.log, line));
        return std::stoi(text.substr(text.find("souls ") + 6));
    };
    EXPECT_EQ(soulsIn("after: piece 100"), soulsIn("before: piece 100") - 10);
}

// Every piece of the set pays for its stars with souls of its own, and a star is no power.
TEST_F(EndToEndTest, OnASetAtLevelTenTheHangarRoadEvolvesTheWingmanWithItsSouls) {
    pastTheGuidesWith(1, R"(, "fir": false)");
    std::string fighters = R"({"fid":500,"curLv":1,"star":1,"ptype":5})";
    for (int fid : {100, 200, 300, 400}) {
        fighters += R"(,{"fid":)" + std::to_string(fid) + R"(,"curLv":10,"star":2,"ptype":)" +
                    std::to_string(fid / 100) + "}";
    }
    std::string bag = R"([{"pid":100,"number":0},{"pid":200,"number":40}])";
    fighters = "[" + fighters + "]";
    Scrambler::apply(fighters);
    Scrambler::apply(bag);
    std::ofstream(options.saveDir + "/tb_fighter0.json", std::ios::binary) << fighters;
    std::ofstream(options.saveDir + "/tb_item.json", std::ios::binary) << bag;
    options.road = HeadlessRun::Road::Hangar;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    const std::string& before = result.log.at(lineWith(result.log, "before: piece "));
    const std::string& after = result.log.at(lineWith(result.log, "after: piece "));
    EXPECT_THAT(before, ::testing::HasSubstr("before: piece 200 star 2, souls 40/10; power "));
    EXPECT_THAT(after, ::testing::HasSubstr("after: piece 200 star 3, souls 30/30; power "));
    EXPECT_EQ(before.substr(before.find("power")), after.substr(after.find("power")));
}

TEST_F(EndToEndTest, OnASaveWithEnoughGoldTheHangarRoadUnlocksPlane102) {
    pastTheGuidesWith(0);
    std::string profile = R"({"goldNum": 400000})";
    Scrambler::apply(profile);
    std::ofstream(options.saveDir + "/tb_user_info.json", std::ios::binary) << profile;
    options.road = HeadlessRun::Road::Hangar;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(result.log, {"plane 102 unlocks for 50000 gold: gold 410500",
                               "tap PlaneShow's unlock button", "plane 102 unlocked: gold 360500",
                               "upgraded to level 2: gold 360250", "outcome hangar visited"});
    EXPECT_EQ(std::count_if(result.log.begin(), result.log.end(),
                            [](const std::string& line) {
                                return line.find("top-up offer") != std::string::npos;
                            }),
              0);
}

// After the first stage the title screen's pointer waits on the upgrade item and takes every
// other touch: a road follows it to the upgrade screen first, as a player would, and goes on with
// `goesOn`. One road a test: the game's singletons live for the process.
void expectTheUpgradeGuideFollowedFirst(const HeadlessRun::Result& result,
                                        const std::string& goesOn) {
    ASSERT_TRUE(result.ok) << result.message << "\n" << joined(result.log);
    expectInOrder(
        result.log,
        {"title screen open", "the new-player pointer waits on FirstShowLayer's upgrade item",
         "tap FirstShowLayer's upgrade item", "tap PlaneUpgradeShowLayer's upgrade button",
         "upgraded: piece 100 at level 2", "tap PlaneUpgradeLayer's close button",
         "setting written: isXinShou3 = false", goesOn, "guide step 3 done 0 -> 1"});
    // No battle comes first: the first stage is behind the player.
    EXPECT_EQ(lineWith(result.log, "battle start"), result.log.size());
}

// Without the catalogue no pack offer opens: the road ends at the first one it asks for (the
// hangar's top-up offer for plane 102), and the message names the file besides the screen.
TEST_F(EndToEndTest, ARoadThatFailsOnADamagedTableNamesTheFile) {
    useContentWithout("json/dic_buy.json");
    pastTheGuidesWith(0);
    options.strictAssets = false;
    options.road = HeadlessRun::Road::Hangar;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.message,
                ::testing::EndsWith("(damaged content pack: dic_buy.json is missing or holds no "
                                    "rows)"));
    EXPECT_THAT(result.log, ::testing::Contains(::testing::HasSubstr("failed: " + result.message)));
}

// A whole pack adds nothing to a road's own failure.
TEST_F(EndToEndTest, ARoadThatFailsOnAWholePackNamesNoFile) {
    pastTheGuidesWith(0);
    options.strictAssets = false;
    options.road = HeadlessRun::Road::Stage;
    options.stage = 2;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    EXPECT_EQ(result.message, "stage 2 is locked: 0 stages are passed");
}

TEST_F(EndToEndTest, AfterTheFirstStageTheHangarRoadFollowsTheUpgradeGuideFirst) {
    afterTheFirstStage();
    options.road = HeadlessRun::Road::Hangar;
    expectTheUpgradeGuideFollowedFirst(HeadlessRun::play(options),
                                       "carousel PlaneShow turned by the right arrow");
}

// The sign-in button, under the pointer's shade until then, opens the day's sign-in after it.
TEST_F(EndToEndTest, AfterTheFirstStageTheRewardsRoadFollowsTheUpgradeGuideFirst) {
    afterTheFirstStage();
    options.road = HeadlessRun::Road::Rewards;
    expectTheUpgradeGuideFollowedFirst(HeadlessRun::play(options),
                                       "tap FirstShowLayer's sign-in button");
}

TEST(HeadlessRunRoads, EveryRoadButTheTitleScreenHasAName) {
    HeadlessRun::Road road = HeadlessRun::Road::TitleScreen;
    EXPECT_TRUE(HeadlessRun::roadByName("stage", road));
    EXPECT_EQ(road, HeadlessRun::Road::Stage);
    EXPECT_TRUE(HeadlessRun::roadByName("endless", road));
    EXPECT_EQ(road, HeadlessRun::Road::Endless);
    EXPECT_EQ(HeadlessRun::roadName(road), "endless");
    EXPECT_TRUE(HeadlessRun::roadByName("rewards", road));
    EXPECT_EQ(road, HeadlessRun::Road::Rewards);
    EXPECT_TRUE(HeadlessRun::roadByName("hangar", road));
    EXPECT_EQ(road, HeadlessRun::Road::Hangar);
    EXPECT_EQ(HeadlessRun::roadName(road), "hangar");
    EXPECT_TRUE(HeadlessRun::roadByName("all", road));
    EXPECT_EQ(road, HeadlessRun::Road::All);
    EXPECT_EQ(HeadlessRun::roadName(HeadlessRun::Road::TitleScreen), "title screen");
    for (const char* name :
         {"", "Stage", "title", "title screen", "Endless", "stage ", "reward", "Hangar", "All"}) {
        EXPECT_FALSE(HeadlessRun::roadByName(name, road)) << name;
    }
}

}  // namespace

namespace {

// A relative save folder is the working folder's: the game reads the save it holds and keeps it.
TEST_F(EndToEndTest, ARelativeSaveFolderIsReadFromTheWorkingFolder) {
    pastTheGuidesWith(0, R"(, "lianxu": 6)");
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
    options.saveDir = "save";
    // What is asked here is the save, not the pack.
    options.strictAssets = false;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    std::filesystem::current_path(working);
    EXPECT_TRUE(result.ok) << result.message;
    engine::SettingsStore::reset();
    engine::FileUtils::getInstance()->setWritablePath(scratch + "/save");
    EXPECT_FALSE(engine::SettingsStore::getInstance()->getBoolForKey("isXinShou1", true))
        << "the save was overwritten as a fresh install's";
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("lianxu", 0), 6);
}

}  // namespace
