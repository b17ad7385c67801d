/*
 * Loads the reward tables from JSON and hands them out in two ways. The prize, sign-in and
 * endless-buff getters build a heap list on first use, keep it in a static pointer and return that
 * same pointer afterwards, so callers share one set of records. Each pointer is set before its
 * table is read, so a table that can't be read leaves an empty list that later calls return
 * without trying again. The gift getters cache nothing and return their own copies by value.
 */
#include "game/data/MyUtilRewards.h"

#include <string>

#include "game/data/CacheReset.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

std::map<int, std::vector<PrizeInfo*>*>* MyUtilRewards::prizeInfos = nullptr;
std::vector<SingPrizeInfo*>* MyUtilRewards::singInDailyInfo = nullptr;
std::vector<EndlessBuff*>* MyUtilRewards::endlessBuffList = nullptr;

namespace {

constexpr int kLowestGrade = 1;
constexpr int kHighestGrade = 5;

// Calls `readRow` with each object row of a table whose root is an array.
template <typename ReadRow>
void forEachRow(const std::string& fileName, ReadRow readRow) {
    rapidjson::Document document;
    // A table that can't be read or whose root is not an array yields no rows, so callers see an
    // empty result and need no error path.
    if (!MyUtil::readJsonTable(fileName, document) || !document.IsArray()) {
        return;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        if (row.IsObject()) {
            readRow(row);
        }
    }
}

std::vector<EveryDayModel> readGiftList(const std::string& fileName) {
    std::vector<EveryDayModel> gifts;
    forEachRow(fileName, [&gifts](const rapidjson::Value& row) {
        EveryDayModel gift;
        gift.id = MyUtil::getJsonInt(row, "id");
        gift.type = MyUtil::getJsonInt(row, "type");
        gift.num = ClampedInt::rewardCount(MyUtil::getJsonInt(row, "num"));
        gift.pid = MyUtil::getJsonInt(row, "pid");
        gifts.push_back(gift);
    });
    return gifts;
}

}  // namespace

std::map<int, std::vector<PrizeInfo*>*>* MyUtilRewards::getPrizeInfo() {
    if (prizeInfos != nullptr) {
        return prizeInfos;
    }
    prizeInfos = new std::map<int, std::vector<PrizeInfo*>*>();
    CacheReset::freeOnReset(prizeInfos);
    // All five lists exist before any row is read, so the row reader can append without a null
    // check, and every grade is present even when the table is missing.
    for (int grade = kLowestGrade; grade <= kHighestGrade; ++grade) {
        (*prizeInfos)[grade] = new std::vector<PrizeInfo*>();
    }
    forEachRow("dic_zp.json", [](const rapidjson::Value& row) {
        const int grade = MyUtil::getJsonInt(row, "ztype");
        // A ztype of 0 or 6 is dropped here. Past this check, operator[] would insert a null list
        // for such a grade and the append would go through it.
        if (grade < kLowestGrade || grade > kHighestGrade) {
            return;
        }
        PrizeInfo* prize = PrizeInfo::create();
        prize->id = MyUtil::getJsonInt(row, "id");
        prize->ztype = grade;
        prize->type = MyUtil::getJsonInt(row, "type");
        prize->pid = MyUtil::getJsonInt(row, "pid");
        prize->num = ClampedInt::rewardCount(MyUtil::getJsonInt(row, "num"));
        // The list holds plain pointers, so this retain is the cache's own hold on the record.
        prize->retain();
        (*prizeInfos)[grade]->push_back(prize);
    });
    return prizeInfos;
}

std::vector<SingPrizeInfo*>* MyUtilRewards::getSingInDailyInfo() {
    if (singInDailyInfo != nullptr) {
        return singInDailyInfo;
    }
    singInDailyInfo = new std::vector<SingPrizeInfo*>();
    CacheReset::freeOnReset(singInDailyInfo);
    forEachRow("dic_day.json", [](const rapidjson::Value& row) {
        SingPrizeInfo* day = SingPrizeInfo::create();
        day->id = MyUtil::getJsonInt(row, "id");
        day->type = MyUtil::getJsonInt(row, "type");
        day->pid = MyUtil::getJsonInt(row, "pid");
        day->num = ClampedInt::rewardCount(MyUtil::getJsonInt(row, "num"));
        day->img = MyUtil::getJsonString(row, "img");
        day->retain();
        singInDailyInfo->push_back(day);
    });
    return singInDailyInfo;
}

std::vector<EndlessBuff*>* MyUtilRewards::getEndlessBuffList() {
    if (endlessBuffList != nullptr) {
        return endlessBuffList;
    }
    endlessBuffList = new std::vector<EndlessBuff*>();
    CacheReset::freeOnReset(endlessBuffList);
    forEachRow("dic_endless_Buff.json", [](const rapidjson::Value& row) {
        // Made with plain new and not retained, unlike the prize and sign-in records.
        auto* buff = new EndlessBuff();
        buff->id = MyUtil::getJsonInt(row, "id");
        buff->type = MyUtil::getJsonInt(row, "type");
        buff->num = MyUtil::getJsonInt(row, "num");
        buff->info = MyUtil::getJsonString(row, "info");
        endlessBuffList->push_back(buff);
    });
    return endlessBuffList;
}

const EndlessBuff* MyUtilRewards::getEndlessBuffById(int id) {
    const std::vector<EndlessBuff*>* buffs = getEndlessBuffList();
    // The position in the list decides, not the record's id field: with 5 buffs, id 1 gives index
    // 0, id 5 gives index 4, and 0 or 6 gives null. Testing for less than 1 first keeps negative
    // ids away from the unsigned cast.
    if (id < 1 || static_cast<size_t>(id) > buffs->size()) {
        return nullptr;
    }
    return (*buffs)[static_cast<size_t>(id) - 1];
}

std::vector<EveryDayModel> MyUtilRewards::getChuangguanGift(int /*stage*/) {
    return readGiftList("gift/dic_gift01.json");
}

// Uses the same table as getSingInDailyInfo, but as fresh value records without the image name.
std::vector<EveryDayModel> MyUtilRewards::getEveryDayGift() {
    return readGiftList("dic_day.json");
}
