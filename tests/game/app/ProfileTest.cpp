/*
 * Exercises the saved player profile through MyUtil: gold, typed counters, the revive counter and
 * the first-launch flag, along with their files on disk. The profile is held in memory once
 * loaded, so a test writes its file before the first read or drops the loaded copy. Saves are
 * queued and reach the disk when the save store drains; readSave() drains first, while diskBytes()
 * does not. Damaged files, refused spending and writes cut short are checked for what they leave
 * behind.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/resources/SaveStore.h"
#include "engine/services/SettingsStore.h"
#include "game/data/GoldHooks.h"
#include "game/data/MyUtil.h"

namespace {

class ProfileTest : public SceneFixture {
  protected:
    // The file as it is on disk now, with no commit made first.
    std::string diskBytes(const std::string& name) const {
        // Draining here would hide the difference between a queued save and a written one, which
        // the cut-off test depends on.
        std::ifstream in(saveDir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(ProfileTest, GoldIsRefusedBelowZeroAndTakenToZero) {
    writeSave("tb_user_info.json", "{\"goldNum\":100}");
    const std::string before = readSave("tb_user_info.json");

    // One more than the balance of 100 is refused, and the file must stay the same byte for byte;
    // taking exactly 100 is allowed and leaves 0.
    EXPECT_FALSE(MyUtil::addUserGold(-101));
    EXPECT_EQ(MyUtil::getUserGold(), 100);
    EXPECT_EQ(readSave("tb_user_info.json"), before);

    EXPECT_TRUE(MyUtil::addUserGold(-100));
    EXPECT_EQ(MyUtil::getUserGold(), 0);
    EXPECT_EQ(readSave("tb_user_info.json"), "{\"goldNum\":0}");
}

TEST_F(ProfileTest, FirstLaunchCreditTouchesNoScreenNorAchievement) {
    // The "fir" setting has not been cleared here, so the game still counts as being in its first
    // launch.
    ASSERT_TRUE(MyUtil::addUserGold(10000));
    EXPECT_EQ(readSave("tb_user_info.json"), "{\"goldNum\":10000}");
    EXPECT_EQ(UIScene::existingInstance(), nullptr);
    // Spending while "fir" is still set counts nothing either.
    ASSERT_TRUE(MyUtil::addUserGold(-400));
    for (const AchievementModel& record : MyUtil::getAchievementVector2()) {
        EXPECT_EQ(record.num, 0) << "type " << record.type;
    }
}

TEST_F(ProfileTest, SpendingAfterLaunchCountsForTheAchievementWithoutMakingTheScene) {
    markLaunched();
    ASSERT_TRUE(MyUtil::addUserGold(1000));
    ASSERT_TRUE(MyUtil::addUserGold(-300));
    EXPECT_EQ(UIScene::existingInstance(), nullptr);
    // Stays -1 if no record of type 3 exists, so a missing record is not mistaken for a count of
    // zero.
    int spent = -1;
    for (const AchievementModel& record : MyUtil::getAchievementVector2()) {
        if (record.type == 3) {
            spent = record.num;
        }
    }
    EXPECT_EQ(spent, 300);
}

// Gives the progress of the type 3 record, or -1 when there is none. The hooks below call it to
// capture the count at the moment they run.
int goldSpentProgress() {
    for (const AchievementModel& record : MyUtil::getAchievementVector2()) {
        if (record.type == 3) {
            return record.num;
        }
    }
    return -1;
}

TEST_F(ProfileTest, GoldHooksRunAroundTheSpendingCountAndNotForARefusal) {
    markLaunched();
    ASSERT_TRUE(MyUtil::addUserGold(1000));
    std::vector<std::string> calls;
    // Each hook records the state it sees when called, so the list shows the order of the steps as
    // well as the number of calls.
    GoldHooks::goldChanged = [&calls] {
        calls.push_back("gold " + std::to_string(MyUtil::getUserGold()) + " spent " +
                        std::to_string(goldSpentProgress()));
    };
    GoldHooks::spendingCounted = [&calls] {
        calls.push_back("counted " + std::to_string(goldSpentProgress()));
    };
    // The refused spending adds no entry. Spending 300 of 1000 gives "gold 700 spent 0" before the
    // count and "counted 300" after it; the gain of 50 runs only goldChanged.
    EXPECT_FALSE(MyUtil::addUserGold(-5000));
    EXPECT_TRUE(MyUtil::addUserGold(-300));
    EXPECT_TRUE(MyUtil::addUserGold(50));
    // The hooks are static and capture a local vector by reference, so they must be cleared before
    // this test returns.
    GoldHooks::goldChanged = nullptr;
    GoldHooks::spendingCounted = nullptr;
    EXPECT_EQ(calls,
              (std::vector<std::string>{"gold 700 spent 0", "counted 300", "gold 750 spent 300"}));
}

// The type is a plain int so that a value outside the table, such as 9, can be listed too.
struct CounterCase {
    int type;
    int index;
    long long expected;
};

// Readable in test names and failures.
void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << "type " << c.type << " index " << c.index;
}

class CounterDefaultTest : public SceneFixture,
                           public ::testing::WithParamInterface<CounterCase> {};

// No profile file is written first, so each value comes from the defaults: type 3 gives 120 for
// index 1 but 0 for index 2.
TEST_P(CounterDefaultTest, EmptyProfileGivesTheDefault) {
    const CounterCase& counter = GetParam();
    EXPECT_EQ(MyUtil::getUserInfoByType(static_cast<UserDataType>(counter.type), counter.index),
              counter.expected);
}

INSTANTIATE_TEST_SUITE_P(Defaults, CounterDefaultTest,
                         ::testing::Values(CounterCase{0, 0, 0}, CounterCase{1, 0, 1},
                                           CounterCase{3, 1, 120}, CounterCase{3, 2, 0},
                                           CounterCase{8, 0, 0}, CounterCase{9, 0, 0}),
                         [](const ::testing::TestParamInfo<CounterCase>& info) {
                             return "type" + std::to_string(info.param.type) + "index" +
                                    std::to_string(info.param.index);
                         });

// A gift number that is no number, below zero or beyond an int reads as an absent one; the other
// counters keep what they hold.
TEST_F(ProfileTest, ADamagedOnlineIndexReadsAsTheDefault) {
    // The bounds are those of a 32-bit int: 2147483647 is the largest and is kept, 4294967297 is
    // beyond it and reads as 1. Zero is valid and does not turn into the default.
    const struct {
        const char* stored;
        long long index;
    } cases[] = {
        {"-1", 1},         {"\"3\"", 1},       {"null", 1}, {"[2]", 1}, {"1e30", 1},
        {"4294967297", 1}, {"-4294967295", 1}, {"0", 0},    {"3", 3},   {"2147483647", 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The loaded profile would hide the new file. Deleting it and clearing the pointer makes
        // the next read load from disk.
        delete MyUtil::mapUserInfo;
        MyUtil::mapUserInfo = nullptr;
        writeSave("tb_user_info.json",
                  std::string("{\"online_index\":") + c.stored + ",\"revivalNum\":2}");
        EXPECT_EQ(MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0), c.index);
        // A sound counter in the same file shows that one bad value does not discard the rest.
        EXPECT_EQ(MyUtil::getUserInfoByType(USER_REVIVAL_NUM, 0), 2);
    }
}

TEST_F(ProfileTest, CountersAreWrittenInKeyOrder) {
    // Saved out of order on purpose. Keys sort as text, so new_play_gift10 comes before
    // new_play_gift2. The index becomes part of the gift keys, while the score, which does not fit
    // 32 bits, is stored under a bare key.
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 42, 1);
    ASSERT_TRUE(MyUtil::addUserGold(7));
    MyUtil::saveUserInfoByType(USER_ENDLESS_MAX_SCORE, 123456789012LL, 0);
    MyUtil::saveUserInfoByType(USER_NEW_PLAY_GIFT, 1, 10);
    MyUtil::saveUserInfoByType(USER_NEW_PLAY_GIFT, 1, 2);
    EXPECT_EQ(readSave("tb_user_info.json"),
              "{\"endLessMaxScore\":123456789012,\"goldNum\":7,\"new_play_gift10\":1,"
              "\"new_play_gift2\":1,\"online_gift1\":42}");
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ONLINE_GIFT, 1), 42);
}

TEST_F(ProfileTest, TypeOutsideTheTableWritesNothing) {
    // The file must not even be created, so an unknown type may not trigger a save of an empty
    // profile.
    MyUtil::saveUserInfoByType(static_cast<UserDataType>(9), 5, 0);
    EXPECT_FALSE(std::filesystem::exists(saveDir / "tb_user_info.json"));
}

TEST_F(ProfileTest, EmptyObjectFileLoadsAsEmptyProfile) {
    writeSave("tb_user_info.json", "{}");
    EXPECT_TRUE(MyUtil::getUserInfo()->empty());
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ONLINE_GIFT, 1), 120);
}

TEST_F(ProfileTest, DamagedFileIsKeptAsideAndReadsAsEmpty) {
    // The closing brace is missing, so the text does not parse. The original bytes are kept under
    // the .bad name.
    writeSave("tb_user_info.json", "{\"goldNum\":5");
    EXPECT_EQ(MyUtil::getUserGold(), 0);
    EXPECT_EQ(readSave("tb_user_info.json.bad"), "{\"goldNum\":5");
}

TEST_F(ProfileTest, NegativeOrUnreadableGoldReadsAsZeroAndTheProfileIsKeptAside) {
    for (const char* stored :
         {"{\"goldNum\":-10,\"revivalNum\":2}", "{\"goldNum\":\"lots\",\"revivalNum\":2}",
          "{\"goldNum\":null,\"revivalNum\":2}"}) {
        SCOPED_TRACE(stored);
        delete MyUtil::mapUserInfo;
        MyUtil::mapUserInfo = nullptr;
        // Removes the copy left by the previous pass, so the check below can only see one made in
        // this pass.
        std::filesystem::remove(saveDir / "tb_user_info.json.bad");
        writeSave("tb_user_info.json", stored);
        EXPECT_EQ(MyUtil::getUserGold(), 0);
        EXPECT_EQ(readSave("tb_user_info.json.bad"), stored);
        EXPECT_EQ(MyUtil::getUserInfoByType(USER_REVIVAL_NUM, 0), 2);
        // Counting resumes from the zero that was read, so adding 5 stores 5, and the untouched
        // revivalNum is written back with it.
        EXPECT_TRUE(MyUtil::addUserGold(5));
        EXPECT_EQ(readSave("tb_user_info.json"), "{\"goldNum\":5,\"revivalNum\":2}");
    }
}

TEST_F(ProfileTest, ScrambledProfileReadsBackAsWritten) {
    MyUtil::isEncoding = true;
    MyUtil::saveUserInfoByType(USER_REVIVAL_NUM, 3, 0);
    // readSave() returns the raw bytes, which must differ from the plain text; readSaveFile()
    // gives the text back.
    EXPECT_NE(readSave("tb_user_info.json"), "{\"revivalNum\":3}");
    EXPECT_EQ(MyUtil::readSaveFile("tb_user_info.json"), "{\"revivalNum\":3}");
}

// The online-gift tick rewrites the profile every second; a write cut off at any byte (the disk
// full, the process killed) must leave the last complete profile on disk, and the profile saved
// waits for the next commit.
TEST_F(ProfileTest, WriteCutOffAtAnyByteKeepsTheLastProfile) {
    MyUtil::isEncoding = true;
    ASSERT_TRUE(MyUtil::addUserGold(2500));
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 120, 1);
    const std::string lastWhole = readSave("tb_user_info.json");
    (*MyUtil::getUserInfo())["online_gift1"] = 119;
    // Sets how many cuts are tried: from 0 bytes up to one less than the length of the new text.
    const std::size_t newLength = MyUtil::userInfoText(*MyUtil::getUserInfo()).size();

    ::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    for (std::size_t cut = 0; cut < newLength; ++cut) {
        rlimit limited = original;
        // Only the soft limit is lowered, since a process without privileges cannot raise its hard
        // limit again. With SIGXFSZ ignored, a write past the limit fails with an error instead of
        // ending the process.
        limited.rlim_cur = cut;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        // Succeeds despite the limit because it only queues the text; drain() does the writing and
        // reports the failure.
        ASSERT_TRUE(MyUtil::saveUserInfo());
        const bool written = engine::SaveStore::getInstance()->drain();
        // Lifted before the checks, so that any other file output, such as a test report, is not
        // cut as well.
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &original), 0);
        EXPECT_FALSE(written) << "cut at byte " << cut;
        ASSERT_EQ(diskBytes("tb_user_info.json"), lastWhole) << "cut at byte " << cut;
    }
    // The queued profile with 119 is already what the game reads, although the disk still holds
    // the one with 120.
    EXPECT_EQ(MyUtil::readSaveFile("tb_user_info.json"), "{\"goldNum\":2500,\"online_gift1\":119}");

    // Nothing is saved again here: the text still waiting from the failed passes is what gets
    // written, and no temporary file may remain.
    ASSERT_TRUE(engine::SaveStore::getInstance()->drain());
    EXPECT_NE(diskBytes("tb_user_info.json"), lastWhole);
    EXPECT_FALSE(std::filesystem::exists(saveDir / "tb_user_info.json.tmp"));
}

TEST_F(ProfileTest, ReviveCounterRoundTripsThroughItsOffset) {
    EXPECT_EQ(MyUtil::getFuhuoNum(), 0);
    MyUtil::addFuhuoNum(3);
    MyUtil::addFuhuoNum(4);
    EXPECT_EQ(MyUtil::getFuhuoNum(), 7);
    // The file holds a shifted value, so the plain count must not appear as its whole content.
    EXPECT_NE(readSave("tb_user3.json"), "7");
}

TEST_F(ProfileTest, FirstFlagDefaultsToTrueAndIsStored) {
    EXPECT_TRUE(MyUtil::getIsFirst());
    MyUtil::setIsFirst(false);
    // Forces the next read to come from storage; otherwise the value still in memory would satisfy
    // the check.
    engine::SettingsStore::reset();
    EXPECT_FALSE(MyUtil::getIsFirst());
}

}  // namespace
