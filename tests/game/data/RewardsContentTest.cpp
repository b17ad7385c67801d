#include <gtest/gtest.h>

#include "DictionaryTable.h"
#include "MyUtil.h"
#include "engine/resources/FileUtils.h"

namespace {

// The shipped pack, scrambled, as the app reads it after start-up.
class RewardsContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(CONTENT_DIR);
        files->setSearchPaths({"json", "Resources", "Resources/json"});
        MyUtil::isEncoding = true;
    }
};

TEST_F(RewardsContentTest, PackCatalogueHoldsThePacksThatTheGameOpens) {
    const auto& packs = *MyUtil::getChargeMap();
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 17, 18, 19, 20, 21, 30}) {
        ASSERT_EQ(packs.count(id), 1u) << "pack " << id;
        EXPECT_FALSE(packs.at(id)->gpsid.empty()) << "pack " << id;
        EXPECT_GT(packs.at(id)->col, 0) << "pack " << id;
    }
    EXPECT_EQ(packs.at(3)->gpsid.at(0)->pid, 9999);
}

TEST_F(RewardsContentTest, RewardTablesAreFilled) {
    for (const auto& grade : *MyUtil::getPrizeInfo()) {
        EXPECT_FALSE(grade.second->empty()) << "grade " << grade.first;
    }
    const auto& days = *MyUtil::getSingInDailyInfo();
    ASSERT_EQ(days.size(), 7u);
    for (size_t i = 0; i < days.size(); ++i) {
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
        EXPECT_NE(table->getDicRewardModelByID(id), nullptr) << "gift " << id;
    }
    EXPECT_EQ(table->getDicRewardModelByID(6), nullptr) << "the chain ends";
}

TEST_F(RewardsContentTest, LeaderboardAndNameTablesAreFilled) {
    EXPECT_GE(MyUtil::getRankListInfo()->size(), 10u);
    EXPECT_EQ(MyUtil::getRankTopListInfo()->size(), 3u);
    EXPECT_FALSE(MyUtil::getRandomName().empty());
    EXPECT_FALSE(MyUtil::xing->empty());
    EXPECT_FALSE(MyUtil::ming->empty());
    EXPECT_FALSE(MyUtil::getPBNames()->empty());
}

}  // namespace
