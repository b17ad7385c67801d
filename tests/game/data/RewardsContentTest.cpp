/*
 * Checks the game's real tables against each other, where the neighbouring tests use made-up rows.
 * The fixture points the file lookup at the content folder and turns decoding on, and the tests
 * then walk the reward tables. Ids that a reward names must be found in the item or skill
 * dictionary, and tables that are indexed by id must have no gaps. The small names... helpers hold
 * the rules for ids that are valid without a record.
 */
#include <gtest/gtest.h>

#include "engine/resources/FileUtils.h"
#include "game/data/CellList.h"
#include "game/data/CellNumber.h"
#include "game/data/DictionaryTable.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

namespace {

// The shipped pack, scrambled, as the app reads it after start-up.
class RewardsContentTest : public ::testing::Test {
  protected:
    // All of this has to be set before a test asks for its first table, since tables such as the
    // pack catalogue are kept once read.
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // CONTENT_DIR is a macro that the build has to define.
        files->setResourceRoot(CONTENT_DIR);
        files->setSearchPaths({"json", "Resources", "Resources/json"});
        MyUtil::isEncoding = true;
    }
};

TEST_F(RewardsContentTest, PackCatalogueHoldsThePacksThatTheGameOpens) {
    const auto& packs = *MyUtil::getChargeMap();
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 17, 18, 19, 20, 21, 30}) {
        // Ends the test at the first missing pack, because at(id) below would throw.
        ASSERT_EQ(packs.count(id), 1u) << "pack " << id;
        // The lottery's draws grant what the wheel drew and nothing of their own.
        const bool draw = id == 13 || id == 14;
        // Works both ways: a draw pack with contents fails, and so does any other listed pack
        // without them.
        EXPECT_EQ(packs.at(id)->gpsid.empty(), draw) << "pack " << id;
        // A col missing from the table reads as 0, so this also catches a forgotten cell.
        EXPECT_GT(packs.at(id)->col, 0) << "pack " << id;
    }
    // The skill cell's pack grants uses of the cell's skill, which stands in for id 0.
    ASSERT_EQ(packs.at(3)->gpsid.size(), 1u);
    EXPECT_EQ(packs.at(3)->gpsid.at(0)->type, 2);
    EXPECT_EQ(packs.at(3)->gpsid.at(0)->pid, 0);
}

TEST_F(RewardsContentTest, RewardTablesAreFilled) {
    // The five grades exist even when the file is missing, so finding them proves nothing. Each
    // one must hold a prize.
    for (const auto& grade : *MyUtil::getPrizeInfo()) {
        EXPECT_FALSE(grade.second->empty()) << "grade " << grade.first;
    }
    const auto& days = *MyUtil::getSingInDailyInfo();
    ASSERT_EQ(days.size(), 7u);
    for (size_t i = 0; i < days.size(); ++i) {
        // The row at index 0 must be day 1, and so on up to day 7. The loader keeps file order and
        // does not sort, so the file itself has to be in order.
        EXPECT_EQ(days[i]->id, static_cast<int>(i) + 1);
    }
    const auto& buffs = *MyUtil::getEndlessBuffList();
    ASSERT_FALSE(buffs.empty());
    for (size_t i = 0; i < buffs.size(); ++i) {
        EXPECT_EQ(buffs[i]->id, static_cast<int>(i) + 1) << "the entry dialog indexes by id - 1";
    }
    EXPECT_FALSE(MyUtil::getChuangguanGift(0).empty());
}

TEST_F(RewardsContentTest, GiftTablesHoldTheIdsTheGiftScreenAsksFor) {
    DictionaryTable* table = DictionaryTable::getInstance();
    for (int id : {1, 2, 3, 10}) {
        EXPECT_NE(table->getDicBuyModelByID(id), nullptr) << "pack " << id;
    }
    for (int id = 1; id <= 5; ++id) {
        // The ids have to run from 1 to 5 without a gap, and 6 must give null.
        EXPECT_NE(table->getDicRewardModelByID(id), nullptr) << "gift " << id;
    }
    EXPECT_EQ(table->getDicRewardModelByID(6), nullptr) << "the chain ends";
}

// Ids that stand for no dictionary record: the random pick, and the skill-kind specials (revives
// and the two endless boosters).
constexpr int kRandomPick = 9999;

// The random pick is tested first, as it has no record to look up.
bool namesItem(int pid) {
    return pid == kRandomPick || MyUtil::getPackageModelById(pid, 1) != nullptr;
}

// Only ids outside the special ones need a record in the skill dictionary.
bool namesSkill(int sid) {
    return sid == kRandomPick || sid == 501 || sid == 502 || sid == 1000 ||
           MyUtil::getSkillModelById(sid) != nullptr;
}

// Type 1 is an item (1000 gold), type 2 a skill; the reward pop-up draws no other type.
bool namesReward(int type, int id) {
    // && binds tighter than ||, but the conditional splits first: type 1 is judged as an item
    // only, type 2 as a skill, and any other type gives false.
    return type == 1 ? namesItem(id) : type == 2 && namesSkill(id);
}

TEST_F(RewardsContentTest, EveryRewardNamesAnItemOrSkillThatExists) {
    for (const auto& pack : *MyUtil::getChargeMap()) {
        for (const Items* item : pack.second->gpsid) {
            // Pid 0 passes for packs alone, for the sake of pack 3. The prize and sign-in checks
            // further down make no such exception.
            EXPECT_TRUE(item->pid == 0 || namesReward(item->type, item->pid))
                << "pack " << pack.first << " type " << item->type << " id " << item->pid;
        }
    }
    DictionaryTable* gifts = DictionaryTable::getInstance();
    for (int id : {1, 2, 3, 10}) {
        const DicBuy* pack = gifts->getDicBuyModelByID(id);
        // The pointer is used right below, so a missing pack must end the test. The id checks use
        // EXPECT instead, so that one run reports every bad id.
        ASSERT_NE(pack, nullptr);
        // Only the keys are looked up, items in pnum and skills in snum.
        for (const auto& entry : pack->pnum) {
            EXPECT_TRUE(namesItem(entry.first)) << "gift pack " << id << " item " << entry.first;
        }
        for (const auto& entry : pack->snum) {
            EXPECT_TRUE(namesSkill(entry.first)) << "gift pack " << id << " skill " << entry.first;
        }
    }
    for (int id = 1; id <= 5; ++id) {
        const DicReward* gift = gifts->getDicRewardModelByID(id);
        ASSERT_NE(gift, nullptr);
        for (const auto& entry : gift->pnum) {
            EXPECT_TRUE(namesItem(entry.first)) << "online gift " << id << " item " << entry.first;
        }
        for (const auto& entry : gift->snum) {
            EXPECT_TRUE(namesSkill(entry.first))
                << "online gift " << id << " skill " << entry.first;
        }
    }
    for (const auto& grade : *MyUtil::getPrizeInfo()) {
        for (const PrizeInfo* prize : *grade.second) {
            EXPECT_TRUE(namesReward(prize->type, prize->pid)) << "prize " << prize->id;
        }
    }
    for (const SingPrizeInfo* day : *MyUtil::getSingInDailyInfo()) {
        EXPECT_TRUE(namesReward(day->type, day->pid)) << "sign-in day " << day->id;
    }
    for (const auto& stage : *MyUtil::getPassPropertyInfo()) {
        for (int id : stage.second->rewardIds) {
            EXPECT_TRUE(namesItem(id)) << "stage " << stage.first << " reward " << id;
        }
    }
    for (const EndlessBuff* buff : *MyUtil::getEndlessBuffList()) {
        // Only for type 5 does num name a record. For other types it can be a plain figure, such
        // as the 50 of a score bonus.
        if (buff->type == 5) {
            EXPECT_NE(MyUtil::getWPById(buff->num), nullptr) << "buff " << buff->id;
        }
    }
}

TEST_F(RewardsContentTest, AchievementTiersRewardItemsAndSkillsThatExist) {
    rapidjson::Document tiers;
    // Reads the raw table, so the cells are split here by hand. A table that fails to load ends
    // the test, as there would be no tiers to walk.
    ASSERT_TRUE(MyUtil::readJsonTable("dic_honor.json", tiers));
    ASSERT_TRUE(tiers.IsArray());
    for (const rapidjson::Value& tier : tiers.GetArray()) {
        const int id = MyUtil::getJsonInt(tier, "id");
        for (const std::string& piece : CellList(MyUtil::getJsonString(tier, "pid"), ';')) {
            const int pid = CellNumber::toInt(piece);
            // A tier may leave out its item by giving 0, and the same holds for the skill below.
            EXPECT_TRUE(pid == 0 || namesItem(pid)) << "tier " << id << " item " << pid;
        }
        for (const std::string& piece : CellList(MyUtil::getJsonString(tier, "sid"), ';')) {
            const int sid = CellNumber::toInt(piece);
            EXPECT_TRUE(sid == 0 || namesSkill(sid)) << "tier " << id << " skill " << sid;
        }
    }
}

TEST_F(RewardsContentTest, LeaderboardAndNameTablesAreFilled) {
    EXPECT_GE(MyUtil::getRankListInfo()->size(), 10u);
    EXPECT_EQ(MyUtil::getRankTopListInfo()->size(), 3u);
    // The name is drawn first on purpose: the next two lines go straight through the static
    // pointers xing and ming, and nothing else in this test would set them.
    EXPECT_FALSE(MyUtil::getRandomName().empty());
    EXPECT_FALSE(MyUtil::xing->empty());
    EXPECT_FALSE(MyUtil::ming->empty());
    EXPECT_FALSE(MyUtil::getPBNames()->empty());
}

}  // namespace
