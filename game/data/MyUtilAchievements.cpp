#include "game/data/MyUtilAchievements.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "engine/resources/JsonText.h"
#include "game/data/CellNumber.h"
#include "game/data/KeptSaveFiles.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

namespace {

const char* const kProgressFile = "tb_honor.json";
const char* const kDefinitionTable = "dic_honor.json";
const char* const kDefaultProgress =
    "[{\"type\":1,\"num\":0,\"show\":0,\"state\":0},{\"type\":2,\"num\":0,\"show\":0,\"state\":0},"
    "{\"type\":3,\"num\":0,\"show\":0,\"state\":0},{\"type\":4,\"num\":0,\"show\":0,\"state\":0},"
    "{\"type\":5,\"num\":0,\"show\":0,\"state\":0},{\"type\":6,\"num\":0,\"show\":0,\"state\":0},"
    "{\"type\":7,\"num\":0,\"show\":0,\"state\":0},{\"type\":8,\"num\":0,\"show\":0,\"state\":0}]";
// Marks a chain the join walk reached without finding its current tier.
const int kNoTier = 10000;
const int kBestScoreType = 6;

const std::string& progressFile() {
    static const std::string name(kProgressFile);
    return name;
}

// The progress rows in file order, as records without definition fields, written over
// `records`. The text is read into a buffer kept between calls: a battle counts skills used and
// bosses destroyed as they come.
void readProgressInto(std::vector<AchievementModel>& records) {
    records.clear();
    if (!MyUtil::isSaveFileExist(progressFile())) {
        MyUtil::writeStringToFile(kProgressFile, kDefaultProgress);
    }
    KeptSaveParse parse;
    KeptDocument& document = parse.document();
    static std::string text;
    MyUtil::readSaveFileInto(progressFile(), text);
    // Room for the counters to gain digits without the buffer growing mid-battle.
    if (text.capacity() < text.size() + text.size() / 2) {
        text.reserve(2 * text.size());
    }
    if (!MyUtil::parseSaveText(progressFile(), text, MyUtil::SaveRoot::Array, document)) {
        if (text.empty()) {
            return;
        }
        // Damaged, and kept aside: start again from the default chains, as a new install does.
        MyUtil::writeStringToFile(kProgressFile, kDefaultProgress);
        engine::parseJson(document, kDefaultProgress);
    }
    for (const auto& row : document.GetArray()) {
        AchievementModel record;
        record.type = MyUtil::getJsonInt(row, "type");
        record.num = MyUtil::getJsonInt(row, "num");
        record.show = MyUtil::getJsonInt(row, "show");
        record.state = MyUtil::getJsonInt(row, "state");
        records.push_back(record);
    }
}

std::vector<AchievementModel> readProgress() {
    std::vector<AchievementModel> records;
    readProgressInto(records);
    return records;
}

// Rewrites the progress file with the rows' counters.
void writeProgress(const std::vector<AchievementModel>& records) {
    kept_save::writeRows(
        progressFile(), {"type", "num", "show", "state"}, records,
        [](const AchievementModel& record) {
            return kept_save::RowNumbers{record.type, record.num, record.show, record.state};
        });
}

// A reward list cell: pieces cut at ';', read from their leading digits, zeros dropped.
std::vector<int> rewardList(const rapidjson::Value& row, const char* key) {
    const std::unique_ptr<std::vector<std::string>> pieces(
        MyUtil::splitString(MyUtil::getJsonString(row, key), ';'));
    std::vector<int> values;
    for (const std::string& piece : *pieces) {
        const int value = CellNumber::toInt(piece);
        if (value != 0) {
            values.push_back(value);
        }
    }
    return values;
}

void copyTier(const rapidjson::Value& row, AchievementModel& record) {
    record.id = MyUtil::getJsonInt(row, "id");
    record.target = MyUtil::getJsonInt(row, "num");
    record.name = MyUtil::getJsonString(row, "name");
    record.info = MyUtil::getJsonString(row, "info");
    record.gold = MyUtil::getJsonInt(row, "gold");
    record.pid = rewardList(row, "pid");
    record.num1 = rewardList(row, "num1");
    record.sid = rewardList(row, "sid");
    record.num2 = rewardList(row, "num2");
}

void sortByType(std::vector<AchievementModel>& records) {
    for (size_t p = 0; p < records.size(); ++p) {
        for (size_t q = p + 1; q < records.size(); ++q) {
            if (records[q].type < records[p].type) {
                std::swap(records[p], records[q]);
            }
        }
    }
}

// Open chains first, the most advanced first; completed chains last.
void sortForDisplay(std::vector<AchievementModel>& records) {
    std::sort(
        records.begin(), records.end(), [](const AchievementModel& a, const AchievementModel& b) {
            return a.state != 1 && (b.state == 1 || a.progressPercent() > b.progressPercent());
        });
}

// Joins the definitions to the progress records, which stand in type order: the k-th record is
// chain k. With `onlyWithTier`, chains without a current tier are dropped.
std::vector<AchievementModel> buildRecords(bool onlyWithTier) {
    std::vector<AchievementModel> records = readProgress();
    sortByType(records);
    rapidjson::Document definitions;
    const bool haveDefinitions =
        MyUtil::readJsonTable(kDefinitionTable, definitions) && definitions.IsArray();
    std::vector<bool> joined(records.size(), false);
    if (haveDefinitions) {
        const auto rows = definitions.GetArray();
        size_t r = 0;
        size_t k = 1;
        while (r < rows.Size() && k <= records.size()) {
            AchievementModel& record = records[k - 1];
            if (onlyWithTier) {
                record.id = kNoTier;
            }
            const int chain = MyUtil::getJsonInt(rows[r], "type");
            if (chain != static_cast<int>(k)) {
                if (chain < static_cast<int>(k)) {
                    ++r;
                } else {
                    ++k;
                }
                continue;
            }
            const rapidjson::Value& row = rows[r];
            ++r;
            if (MyUtil::getJsonInt(row, "id") % 100 == record.show) {
                copyTier(row, record);
                joined[k - 1] = true;
                ++k;
            }
        }
    }
    if (onlyWithTier) {
        std::vector<AchievementModel> withTier;
        for (size_t i = 0; i < records.size(); ++i) {
            if (joined[i] && records[i].id != kNoTier) {
                withTier.push_back(std::move(records[i]));
            }
        }
        records = std::move(withTier);
    }
    sortForDisplay(records);
    return records;
}

int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::vector<AchievementModel> MyUtilAchievements::getAchievementVector() {
    return buildRecords(true);
}

std::vector<AchievementModel> MyUtilAchievements::getAchievementVector2() {
    return buildRecords(false);
}

void MyUtilAchievements::addAchievementValueByType(int type, int value) {
    // Kept between calls, as the texts are.
    static std::vector<AchievementModel> records;
    readProgressInto(records);
    for (AchievementModel& record : records) {
        if (record.type != type) {
            continue;
        }
        record.num = type == kBestScoreType
                         ? std::max(record.num, value)
                         : clampToInt(static_cast<long long>(record.num) + value);
    }
    writeProgress(records);
}

void MyUtilAchievements::saveAchievementModel(std::vector<AchievementModel> records) {
    writeProgress(records);
}

int MyUtilAchievements::getAchievementCountByType(int type) {
    rapidjson::Document definitions;
    if (!MyUtil::readJsonTable(kDefinitionTable, definitions) || !definitions.IsArray()) {
        return 0;
    }
    int count = 0;
    for (const auto& row : definitions.GetArray()) {
        if (MyUtil::getJsonInt(row, "type") == type) {
            ++count;
        }
    }
    return count;
}
