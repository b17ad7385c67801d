/*
 * Checks how stage scripts become groups, entries and a header, first with small built scripts and
 * then with the shipped ones. The text helpers nest: an entry goes into a group and a group into a
 * script, which the fixture writes to a file and reads through MyUtil::getStageListInfo. That call
 * returns the groups and also sets the StageInfo singleton and MyUtil::fleetList, so the tests
 * inspect those after a read. The parameterized tests point FileUtils at a content folder instead
 * and look up the ids that the scripts name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TableFolder.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "game/data/MyUtil.h"
#include "game/data/StageInfo.h"
#include "game/data/WuQiHz.h"

namespace {

// One group whose cells a test overrides; every other cell is the plain "none" form.
struct GroupCells {
    std::string isBoss = "0";
    std::string fleet = "-1";
    std::string gm = "-1";
    std::string bgt = "0";
    std::string bgs = "0";
    // Goes into the JSON without quotes, so it must be the text of a number. One unit reads as 0.2
    // seconds.
    std::string delay = "0";
};

// Cells of one entry, preset to values that give no bars, jewels or movements, so a test states
// just the cell it studies.
struct EntryCells {
    std::string hp = "100;0";
    std::string drop = "0;0,0,0;10";
    std::string sExyt = "0,0,0;0,0,0";
    std::string btA = "1,0,10";
    std::string anin = "-1";
};

// The columns without a cell are fixed, and EntryHitPointsAndDrops relies on them: tkid 3;4 must
// read as track 3 with repeat 4, and btA2 and Anin2 must come through as raw text.
std::string entryText(const EntryCells& cells) {
    return R"({"id":1,"pid":2,"tkid":"3;4","hp":")" + cells.hp + R"(","drop":")" + cells.drop +
           R"(","sExyt":")" + cells.sExyt + R"(","btA":")" + cells.btA +
           R"(","bLoop":-1,"Anin":")" + cells.anin +
           R"(","tkid2":"-1","btA2":"5,0,1","Anin2":"a,b"})";
}

std::string groupText(const GroupCells& cells, const std::string& entries) {
    return R"({"stage":1,"delay":)" + cells.delay + R"(,"dType":1,"isBoss":")" + cells.isBoss +
           R"(","fleet":")" + cells.fleet + R"(","gm":")" + cells.gm + R"(","bgt":")" + cells.bgt +
           R"(","bgs":")" + cells.bgs + R"(","data":[)" + entries + "]}";
}

// The extra text lands just before the data key, so it has to end with its own comma, as in
// "bg_move":0,.
std::string scriptText(const std::string& groups, const std::string& extra = "") {
    return R"({"bg":1,"music":"m.mp3","bossMusic":"b.mp3",)" + extra + R"("data":[)" + groups +
           "]}";
}

class StagesTest : public ::testing::Test {
  protected:
    // Each call overwrites the same file and reads it at once. The caller owns the returned list,
    // which is null for a script without a data key.
    std::unique_ptr<StageList> readScript(const std::string& text) {
        tables.writeTable("stage/test.json", text);
        return MyUtil::getStageListInfo("stage/test.json");
    }
    // The reference points into script, which the next readGroup or readEntry replaces, so finish
    // with one group before reading another.
    const StageModel& readGroup(const GroupCells& cells) {
        script = readScript(scriptText(groupText(cells, entryText({}))));
        return *script->at(0);
    }
    const PassInfo& readEntry(const EntryCells& cells) {
        script = readScript(scriptText(groupText({}, entryText(cells))));
        return *script->at(0)->entries->at(0);
    }

    TableFolder tables;
    std::unique_ptr<StageList> script;
};

TEST_F(StagesTest, MissileCellNoneOrThreePieces) {
    struct Case {
        std::string gm;
        float interval;
        int count;
        std::vector<int> ids;
    };
    // A negative interval does not stop the rest from being read: -1;2;3 still gives count 2 and
    // id 3. A count of -1 becomes 99999999. Unlike the delay column, the interval is not scaled.
    const std::vector<Case> cases = {
        {"-1", -1.0f, 0, {}},
        {"-1;2;3", -1.0f, 2, {3}},
        {"4;3;1,2", 4.0f, 3, {1, 2}},
        {"2.5;-1;7", 2.5f, 99999999, {7}},
    };
    for (const Case& c : cases) {
        GroupCells cells;
        cells.gm = c.gm;
        const StageModel& group = readGroup(cells);
        EXPECT_FLOAT_EQ(group.gmInterval, c.interval) << c.gm;
        EXPECT_EQ(group.gmCount, c.count) << c.gm;
        EXPECT_EQ(*group.gmIds, c.ids) << c.gm;
    }
}

TEST_F(StagesTest, FleetCellWaitAndIds) {
    struct Case {
        std::string fleet;
        float delay;
        std::vector<int> ids;
    };
    // The wait is scaled by 0.2 and 2 seconds are added: 3 gives 0.6 + 2 = 2.6, and 0 gives 2. A
    // negative wait drops the ids after it.
    const std::vector<Case> cases = {
        {"-1", -1.0f, {}},
        {"-5;9", -1.0f, {}},
        {"3;7,8", 2.6f, {7, 8}},
        {"0;1", 2.0f, {1}},
        // A wait without ids leaves nothing to send.
        {"10", -1.0f, {}},
    };
    for (const Case& c : cases) {
        GroupCells cells;
        cells.fleet = c.fleet;
        const StageModel& group = readGroup(cells);
        EXPECT_FLOAT_EQ(group.fleetDelay, c.delay) << c.fleet;
        EXPECT_EQ(*group.fleetIds, c.ids) << c.fleet;
    }
}

TEST_F(StagesTest, TimelinesAreNullOnlyForTheTextZero) {
    GroupCells none;
    const StageModel& plain = readGroup(none);
    EXPECT_EQ(plain.speedTimes, nullptr);
    EXPECT_EQ(plain.speeds, nullptr);
    EXPECT_EQ(plain.shakeTimes, nullptr);
    EXPECT_EQ(plain.shakeIds, nullptr);

    GroupCells timed;
    // This cell begins with 0 but is not just the text 0, so it is a timeline: speed 100 at time
    // 0. Times are kept as written, without the factor 0.2.
    timed.bgt = "0,100";
    timed.bgs = "1.5,3;3.5,1";
    const StageModel& group = readGroup(timed);
    EXPECT_EQ(*group.speedTimes, std::vector<float>({0.0f}));
    EXPECT_EQ(*group.speeds, std::vector<float>({100.0f}));
    EXPECT_EQ(*group.shakeTimes, std::vector<float>({1.5f, 3.5f}));
    EXPECT_EQ(*group.shakeIds, std::vector<int>({3, 1}));
}

TEST_F(StagesTest, BossCellAndDelay) {
    struct Case {
        std::string isBoss;
        std::string delay;
        int kind, level;
        std::string text;
        int outType, weaponSet;
        float seconds;
    };
    // The pieces are kind, level, text, out type and weapon set. Missing ones read as zero or
    // empty text, and a sixth is ignored. The delay is scaled by 0.2, so 7 gives 1.4 and 7.5 gives
    // 1.5: the fraction is kept.
    const std::vector<Case> cases = {
        {"0", "7", 0, 0, "", 0, 0, 1.4f},
        {"1;5", "7.5", 1, 5, "", 0, 0, 1.5f},
        {"2;6;300;1", "0", 2, 6, "300", 1, 0, 0.0f},
        {"1;8;Sky Warden;2;3;99", "10", 1, 8, "Sky Warden", 2, 3, 2.0f},
    };
    for (const Case& c : cases) {
        GroupCells cells;
        cells.isBoss = c.isBoss;
        cells.delay = c.delay;
        const StageModel& group = readGroup(cells);
        EXPECT_EQ(group.kind, c.kind) << c.isBoss;
        EXPECT_EQ(group.bossLevel, c.level) << c.isBoss;
        EXPECT_EQ(group.bossText, c.text) << c.isBoss;
        EXPECT_EQ(group.bossOutType, c.outType) << c.isBoss;
        EXPECT_EQ(group.bossWeaponSet, c.weaponSet) << c.isBoss;
        EXPECT_FLOAT_EQ(group.delay, c.seconds) << c.delay;
    }
}

TEST_F(StagesTest, AbsentDelayReadsZero) {
    const auto stages = readScript(
        scriptText(R"({"stage":1,"dType":1,"isBoss":"0","fleet":"-1","gm":"-1","bgt":"0",)"
                   R"("bgs":"0","data":[]})"));
    EXPECT_FLOAT_EQ(stages->at(0)->delay, 0.0f);
}

TEST_F(StagesTest, EntryHitPointsAndDrops) {
    EntryCells two;
    // With two pieces the pull type falls back to 0. The default drop cell has three pieces, which
    // leaves reinforcementIds null rather than empty.
    two.hp = "1500;2";
    const PassInfo& boss = readEntry(two);
    EXPECT_FLOAT_EQ(boss.hp, 1500.0f);
    EXPECT_EQ(boss.hpBars, 2);
    EXPECT_EQ(boss.pullType, 0);
    EXPECT_EQ(boss.reinforcementIds, nullptr);

    EntryCells full;
    full.hp = "250.5;0;3";
    full.drop = "6;3,2,1;500;4,5";
    // This read replaces script, so boss must not be used from here on.
    const PassInfo& entry = readEntry(full);
    EXPECT_FLOAT_EQ(entry.hp, 250.5f);
    EXPECT_EQ(entry.pullType, 3);
    EXPECT_EQ(entry.dropId, 6);
    EXPECT_EQ(entry.jewels6, 3);
    EXPECT_EQ(entry.jewels7, 2);
    EXPECT_EQ(entry.jewels8, 1);
    EXPECT_EQ(entry.score, 500);
    ASSERT_NE(entry.reinforcementIds, nullptr);
    EXPECT_EQ(*entry.reinforcementIds, std::vector<int>({4, 5}));
    EXPECT_EQ(entry.trackId, 3);
    EXPECT_EQ(entry.trackRepeat, 4);
    EXPECT_EQ(entry.bLoop, -1);
    EXPECT_EQ(entry.btA2, "5,0,1");
    EXPECT_EQ(entry.Anin2, "a,b");
    EXPECT_FALSE(entry.started);
}

TEST_F(StagesTest, EntryPointsFlipAgainstTheVisibleHeight) {
    ASSERT_FLOAT_EQ(engine::Director::getInstance()->getVisibleSize().height, 854.0f);
    EntryCells cells;
    // Y is subtracted from the height: 0 becomes 854 and 200 becomes 654. The third number is a
    // time scaled by 0.2, so 10 gives 2 seconds and 5 gives 1.
    cells.sExyt = "100,0,10;100,200,5";
    const PassInfo& entry = readEntry(cells);
    EXPECT_FLOAT_EQ(entry.startX, 100.0f);
    EXPECT_FLOAT_EQ(entry.startY, 854.0f);
    EXPECT_FLOAT_EQ(entry.startTime, 2.0f);
    EXPECT_FLOAT_EQ(entry.exitX, 100.0f);
    EXPECT_FLOAT_EQ(entry.exitY, 654.0f);
    EXPECT_FLOAT_EQ(entry.exitTime, 1.0f);
}

TEST_F(StagesTest, EntryMovementsNoneVersusEmpty) {
    struct Case {
        std::string anin;
        std::vector<std::string> names;
    };
    // The text -1 means no movements, while an empty cell is still split and yields one empty
    // name.
    const std::vector<Case> cases = {
        {"-1", {}},
        {"", {""}},
        {"idle,attack", {"idle", "attack"}},
    };
    for (const Case& c : cases) {
        EntryCells cells;
        cells.anin = c.anin;
        EXPECT_EQ(*readEntry(cells).anins, c.names) << c.anin;
    }
}

TEST_F(StagesTest, EntryWavesPerShot) {
    EntryCells cells;
    // Three nested lists of the same shape come out: the first index is the shot, split at
    // semicolons, and the second the barrage within it, split at #. Delays are scaled by 0.2, so 5
    // gives 1 and 10 gives 2, while attacks stay as written. Barrage 0 keeps its place.
    cells.btA = "11,0,30#12,5,31;0,10,0";
    const PassInfo& entry = readEntry(cells);
    EXPECT_EQ(*entry.waveBarrages, std::vector<std::vector<int>>({{11, 12}, {0}}));
    EXPECT_EQ(*entry.waveDelays, std::vector<std::vector<float>>({{0.0f, 1.0f}, {2.0f}}));
    EXPECT_EQ(*entry.waveAttacks, std::vector<std::vector<float>>({{30.0f, 31.0f}, {0.0f}}));
}

TEST_F(StagesTest, CopiesOfAnEntryShareItsLists) {
    const PassInfo& entry = readEntry({});
    PassInfo copy = entry;
    // The flag belongs to the copy alone, but the list pointers compared below are the same, so a
    // change made through the copy's lists would show in the entry.
    copy.started = true;
    EXPECT_FALSE(entry.started);
    EXPECT_EQ(copy.waveBarrages, entry.waveBarrages);
    EXPECT_EQ(copy.anins, entry.anins);
}

TEST_F(StagesTest, HeaderParallaxDefaultsOn) {
    // Background 1 has to be defined first, or both sides of the bgModel comparison could be null
    // and prove nothing.
    tables.writeTable("dic_bg_img.json", R"([{"bg_id":1,"btype":2,"img":"sky"}])");
    tables.writeTable("dic_bg_stage.json",
                      R"([{"bg":1,"bg_c":"1,1,5,-1","bg_i1":"0","bg_i2":"0","bg_v1":"0",)"
                      R"("bg_v2":"0"}])");
    struct Case {
        std::string extra;
        bool parallax;
    };
    const std::vector<Case> cases = {
        {"", true}, {R"("bg_move":0,)", false}, {R"("bg_move":2,)", true}};
    for (const Case& c : cases) {
        readScript(scriptText("", c.extra));
        const StageInfo* header = StageInfo::getInstance();
        EXPECT_EQ(header->bgMove, c.parallax) << c.extra;
        EXPECT_EQ(header->music, "m.mp3");
        EXPECT_EQ(header->bossMusic, "b.mp3");
        EXPECT_EQ(header->bgModel, MyUtil::getBackgroudById(1));
        EXPECT_NE(header->bgModel, nullptr);
    }
}

TEST_F(StagesTest, EmptyDataBuildsTheFleetTableAndNoDataDoesNot) {
    // Without a data key the list is null and fleetList stays unbuilt. This must be checked before
    // the next read, because an empty array is enough to build the table, even with no fleet.json
    // written.
    const auto none = readScript(R"({"bg":1,"music":"m","bossMusic":"b"})");
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(MyUtil::fleetList, nullptr);

    const auto empty = readScript(scriptText(""));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
    EXPECT_NE(MyUtil::fleetList, nullptr);
}

TEST_F(StagesTest, MissingOrBrokenScriptGivesAnEmptyListAndEmptyHeader) {
    // The empty text selects a file that was never written; the other is JSON cut off in the
    // middle. Both give an empty list, unlike the null for a script without data.
    for (const std::string& text : {std::string(), std::string(R"({"bg":1,"data":[)")}) {
        // The old values show that a failed read clears the header instead of keeping the previous
        // music.
        StageInfo::getInstance()->music = "old";
        StageInfo::getInstance()->bossMusic = "old";
        const auto stages =
            text.empty() ? MyUtil::getStageListInfo("stage/missing.json") : readScript(text);
        ASSERT_NE(stages, nullptr);
        EXPECT_TRUE(stages->empty());
        EXPECT_EQ(StageInfo::getInstance()->music, "");
        EXPECT_EQ(StageInfo::getInstance()->bossMusic, "");
        EXPECT_EQ(StageInfo::getInstance()->bgModel, nullptr);
    }
}

TEST_F(StagesTest, EachReadGivesAnIndependentScript) {
    const std::string text = scriptText(groupText({}, entryText({})));
    const auto first = readScript(text);
    const auto second = readScript(text);
    first->at(0)->entries->at(0)->started = true;
    EXPECT_NE(first->at(0)->entries->at(0).get(), second->at(0)->entries->at(0).get());
    EXPECT_FALSE(second->at(0)->entries->at(0)->started);
}

TEST_F(StagesTest, FleetTableKeepsTheLaterDefinition) {
    EntryCells other;
    other.hp = "999;0";
    // The later row for id 4 replaces the first instead of adding to it, hence two entries and not
    // three. Fleet 5 has no data and gives an empty list, whereas the undefined 6 gives null.
    tables.writeTable("fleet.json", "[{\"fleetid\":4,\"data\":[" + entryText({}) +
                                        "]},{\"fleetid\":4,\"data\":[" + entryText(other) + "," +
                                        entryText(other) + "]},{\"fleetid\":5}]");
    const PassInfoList* fleet = MyUtil::getFleetById(4);
    ASSERT_NE(fleet, nullptr);
    ASSERT_EQ(fleet->size(), 2u);
    EXPECT_FLOAT_EQ(fleet->at(0)->hp, 999.0f);
    EXPECT_EQ(MyUtil::getFleetById(4), fleet);
    ASSERT_NE(MyUtil::getFleetById(5), nullptr);
    EXPECT_TRUE(MyUtil::getFleetById(5)->empty());
    EXPECT_EQ(MyUtil::getFleetById(6), nullptr);
}

// The shipped scripts name only planes, tracks, barrages, fleets, missiles, shakes, weapon sets
// and backgrounds that the shipped tables define, in both the plain and the scrambled pack.
class ShippedStagesTest : public ::testing::TestWithParam<bool> {};

TEST_P(ShippedStagesTest, ScriptsReferToDefinedIds) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const bool scrambled = GetParam();
    // The root and the isEncoding flag have to change together, or the files would be read in the
    // wrong form.
    files->setResourceRoot(scrambled ? CONTENT_DIR : PLAIN_CONTENT_DIR);
    files->setSearchPaths({"json"});
    MyUtil::isEncoding = scrambled;
    for (int stage = 1; stage <= 3; ++stage) {
        const std::string path = "stage/stage0" + std::to_string(stage) + ".json";
        const auto groups = MyUtil::getStageListInfo(path);
        ASSERT_NE(groups, nullptr) << path;
        ASSERT_FALSE(groups->empty()) << path;
        EXPECT_NE(StageInfo::getInstance()->bgModel, nullptr) << path;
        EXPECT_FALSE(StageInfo::getInstance()->music.empty()) << path;
        int bossGroups = 0;
        for (const auto& group : *groups) {
            bossGroups += group->kind != 0 ? 1 : 0;
            for (int fleet : *group->fleetIds) {
                EXPECT_NE(MyUtil::getFleetById(fleet), nullptr) << path << " fleet " << fleet;
            }
            for (int missile : *group->gmIds) {
                EXPECT_NE(MyUtil::getMissileInfoById(missile), nullptr) << path;
            }
            // Null when the group has no shakes, unlike fleetIds and gmIds, which are dereferenced
            // without a check.
            if (group->shakeIds) {
                for (int shake : *group->shakeIds) {
                    EXPECT_NE(MyUtil::getShakeModelById(shake), nullptr) << path;
                }
            }
            if (group->bossWeaponSet != 0) {
                EXPECT_FALSE(MyUtil::getWuQiHzById(group->bossWeaponSet).empty()) << path;
            }
            for (const auto& entry : *group->entries) {
                EXPECT_NE(MyUtil::getPlaneById(entry->pid), nullptr) << path << " " << entry->pid;
                EXPECT_NE(MyUtil::getTrackById(entry->trackId), nullptr) << path;
                for (const auto& wave : *entry->waveBarrages) {
                    for (int barrage : wave) {
                        // Values below 1 are not expected in the barrage table, so they are
                        // skipped.
                        if (barrage >= 1) {
                            EXPECT_NE(MyUtil::getBarrageById(barrage), nullptr) << path;
                        }
                    }
                }
                if (entry->dropId >= 5) {
                    EXPECT_NE(MyUtil::getPropDropById(entry->dropId), nullptr) << path;
                }
            }
        }
        EXPECT_GE(bossGroups, 1) << path;
    }
}

// A boss sequence counts every boss on the battle's boss list, the mid-stage ones included
// (any entry with bars is a boss): with more bosses than sequence groups, the last group's
// bosses leave at their share of health instead of falling, and the stage is cleared with its
// boss unbeaten.
TEST_P(ShippedStagesTest, EveryBossOfASequenceCanBeShotDown) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const bool scrambled = GetParam();
    files->setResourceRoot(scrambled ? CONTENT_DIR : PLAIN_CONTENT_DIR);
    files->setSearchPaths({"json"});
    MyUtil::isEncoding = scrambled;
    for (int stage = 1; stage <= 6; ++stage) {
        const std::string path = "stage/stage0" + std::to_string(stage) + ".json";
        const auto groups = MyUtil::getStageListInfo(path);
        ASSERT_NE(groups, nullptr) << path;
        ASSERT_FALSE(groups->empty()) << path;
        // A set, so a plane that returns in several groups counts once.
        std::set<int> bossPlanes;
        // If the last group makes a boss, all its planes count, even those without bars; elsewhere
        // the bars decide. Calling back() relies on the check above that the list is not empty.
        if (groups->back()->makesBoss()) {
            for (const auto& entry : *groups->back()->entries) {
                bossPlanes.insert(entry->pid);
            }
        }
        int sequenceGroups = 0;
        for (const auto& group : *groups) {
            sequenceGroups += group->kind == 4 ? 1 : 0;
            for (const auto& entry : *group->entries) {
                if (entry->hpBars >= 1) {
                    bossPlanes.insert(entry->pid);
                }
            }
        }
        // Stages without groups of kind 4 are not limited. With three such groups, a fourth
        // distinct boss plane fails the check.
        if (sequenceGroups > 0) {
            EXPECT_LE(bossPlanes.size(), static_cast<std::size_t>(sequenceGroups)) << path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, ShippedStagesTest, ::testing::Values(false, true));

}  // namespace
