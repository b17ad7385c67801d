/*
 * Keeps two leaderboards and three name lists in static pointers, each filled on first use and
 * then handed out as the same object. The leaderboards come from a save file when one exists,
 * otherwise from the bundled table or, for the top list, from the head of the rank list. A server
 * reply overwrites both in memory and then writes both files, so the next start reads what the
 * reply brought. Name lists come from comma-separated cells of JSON tables, and random names are
 * drawn from two of them. Every list is registered with CacheReset when it is created.
 */
#include "game/data/MyUtilLeaderboards.h"

#include <cstddef>
#include <cstdlib>
#include <memory>

#include "engine/resources/JsonText.h"
#include "game/data/CacheReset.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

// Null means not loaded yet, while an empty list counts as loaded and is not read again.
std::vector<PlayerInfo>* MyUtilLeaderboards::rankList = nullptr;
std::vector<PlayerInfo>* MyUtilLeaderboards::rankTopList = nullptr;
std::vector<std::string>* MyUtilLeaderboards::xing = nullptr;
std::vector<std::string>* MyUtilLeaderboards::ming = nullptr;
std::vector<std::string>* MyUtilLeaderboards::pbNames = nullptr;

namespace {

const char* const kRankFile = "tb_rank.json";
const char* const kTopFile = "tb_rank_top.json";
constexpr size_t kTopRowsFromRankList = 3;

PlayerInfo readTopRow(const rapidjson::Value& row) {
    PlayerInfo player;
    player.nickName = MyUtil::getJsonString(row, "nickName");
    player.score = MyUtil::getJsonInt(row, "score");
    player.isVIP = MyUtil::getJsonInt(row, "isVIP");
    return player;
}

// Extends the top row with the two fields that only the rank list stores. Rows of the top file
// therefore leave deviceID and ROWNUM as PlayerInfo sets them.
PlayerInfo readRankRow(const rapidjson::Value& row) {
    PlayerInfo player = readTopRow(row);
    player.deviceID = MyUtil::getJsonString(row, "deviceID");
    player.ROWNUM = MyUtil::getJsonInt(row, "ROWNUM");
    return player;
}

// The caller must have checked that the value is an array, since GetArray requires one. Rows are
// added behind whatever the list already holds.
template <typename ReadRow>
void appendRows(const rapidjson::Value& rows, ReadRow readRow, std::vector<PlayerInfo>& list) {
    for (const rapidjson::Value& row : rows.GetArray()) {
        list.push_back(readRow(row));
    }
}

// The rows of a saved leaderboard; none when the file is empty or damaged.
template <typename ReadRow>
void appendSavedRows(const char* fileName, ReadRow readRow, std::vector<PlayerInfo>& list) {
    rapidjson::Document document;
    if (MyUtil::parseSaveText(fileName, MyUtil::readSaveFile(fileName), MyUtil::SaveRoot::Array,
                              document)) {
        appendRows(document, readRow, list);
    }
}

void writeTopRow(rapidjson::Writer<rapidjson::StringBuffer>& writer, const PlayerInfo& player) {
    writer.StartObject();
    writer.Key("nickName");
    // The explicit length keeps a name whole even if it contains a zero character.
    writer.String(player.nickName.data(), static_cast<rapidjson::SizeType>(player.nickName.size()));
    writer.Key("score");
    writer.Int(player.score);
    writer.Key("isVIP");
    writer.Int(player.isVIP);
    writer.EndObject();
}

void writeRankRow(rapidjson::Writer<rapidjson::StringBuffer>& writer, const PlayerInfo& player) {
    writer.StartObject();
    writer.Key("deviceID");
    writer.String(player.deviceID.data(), static_cast<rapidjson::SizeType>(player.deviceID.size()));
    writer.Key("nickName");
    writer.String(player.nickName.data(), static_cast<rapidjson::SizeType>(player.nickName.size()));
    writer.Key("score");
    writer.Int(player.score);
    writer.Key("isVIP");
    writer.Int(player.isVIP);
    writer.Key("ROWNUM");
    writer.Int(player.ROWNUM);
    writer.EndObject();
}

// Compact JSON array of the rows; strings escaped as JSON requires.
template <typename WriteRow>
std::string listText(const std::vector<PlayerInfo>& list, WriteRow writeRow) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const PlayerInfo& player : list) {
        writeRow(writer, player);
    }
    writer.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// An absent list of the reply counts as empty; a present one must be an array of objects.
bool isRowList(const rapidjson::Value* rows) {
    if (rows == nullptr) {
        return true;
    }
    if (!rows->IsArray()) {
        return false;
    }
    for (const rapidjson::Value& row : rows->GetArray()) {
        if (!row.IsObject()) {
            return false;
        }
    }
    return true;
}

// The object must really be an object. The result points into its document and is valid only while
// that document lives.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

// Hands the caller a new heap list in every case, never null by its own branches, so a missing or
// malformed cell simply gives no names.
std::vector<std::string>* newNameList(const rapidjson::Value* holder) {
    if (holder == nullptr || !holder->IsObject()) {
        return new std::vector<std::string>();
    }
    const rapidjson::Value* names = findMember(*holder, "name");
    if (names == nullptr || !names->IsString()) {
        return new std::vector<std::string>();
    }
    return MyUtil::splitString(MyUtil::getJsonString(*holder, "name"), ',');
}

// The game's random pick: rand() scaled by 2^-31 in float, times the count, kept below the count.
size_t randomIndex(int drawn, size_t count) {
    // The largest draws round up to 2^31 in float, making the share exactly 1 and the index equal
    // to the count; the last line pulls that back to count - 1. A draw of 1073741824 with 10 names
    // gives 0.5 and index 5. The count must not be 0, which pickName ensures.
    const float share = static_cast<float>(drawn) / 2147483648.0f;
    const auto index = static_cast<size_t>(share * static_cast<float>(count));
    return index < count ? index : count - 1;
}

std::string pickName(const std::vector<std::string>& names, int drawn) {
    return names.empty() ? std::string() : names[randomIndex(drawn, names.size())];
}

void loadNameLists() {
    rapidjson::Document document;
    const bool loaded = MyUtil::readJsonTable("dic_name.json", document) && document.IsArray();
    // A count of 0 stands for a failed load too, so the two lines below index the array only where
    // an element exists. The first element feeds xing, the second ming.
    const rapidjson::SizeType count = loaded ? document.Size() : 0;
    MyUtil::xing = newNameList(count > 0 ? &document[0] : nullptr);
    MyUtil::ming = newNameList(count > 1 ? &document[1] : nullptr);
    CacheReset::freeOnReset(MyUtil::xing);
    CacheReset::freeOnReset(MyUtil::ming);
}

}  // namespace

std::vector<PlayerInfo>* MyUtilLeaderboards::getRankListInfo() {
    if (rankList != nullptr) {
        return rankList;
    }
    rankList = new std::vector<PlayerInfo>();
    CacheReset::freeOnReset(rankList);
    // An existing save file decides the matter: if it turns out damaged, the list stays empty and
    // the bundled table is not consulted.
    if (MyUtil::isSaveFileExist(kRankFile)) {
        appendSavedRows(kRankFile, readRankRow, *rankList);
        return rankList;
    }
    rapidjson::Document document;
    if (MyUtil::readJsonTable("dic_rank.json", document) && document.IsArray()) {
        for (const rapidjson::Value& row : document.GetArray()) {
            rankList->push_back(readRankRow(row));
        }
    }
    return rankList;
}

std::vector<PlayerInfo>* MyUtilLeaderboards::getRankTopListInfo() {
    if (rankTopList != nullptr) {
        return rankTopList;
    }
    rankTopList = new std::vector<PlayerInfo>();
    CacheReset::freeOnReset(rankTopList);
    if (MyUtil::isSaveFileExist(kTopFile)) {
        appendSavedRows(kTopFile, readTopRow, *rankTopList);
        return rankTopList;
    }
    const std::vector<PlayerInfo>& ranks = *getRankListInfo();
    // Limits the copy to the rows there are: 10 ranks give 3 top rows, 2 ranks give 2. The rows
    // are copies, so later changes to the rank list do not reach them.
    const size_t count = ranks.size() < kTopRowsFromRankList ? ranks.size() : kTopRowsFromRankList;
    rankTopList->assign(ranks.begin(), ranks.begin() + static_cast<std::ptrdiff_t>(count));
    return rankTopList;
}

// Everything is validated before the first list is touched, so a rejected reply leaves memory and
// files as they were.
void MyUtilLeaderboards::updateRankList(std::string reply) {
    rapidjson::Document document;
    if (!engine::parseJson(document, reply) || !document.IsArray() || document.Empty() ||
        !document[0].IsObject()) {
        return;
    }
    const rapidjson::Value* top = findMember(document[0], "data1");
    const rapidjson::Value* ranks = findMember(document[0], "data2");
    if (!isRowList(top) || !isRowList(ranks)) {
        return;
    }
    // A list not loaded yet is created empty instead of through its getter, because its saved rows
    // would be replaced at once.
    if (rankTopList == nullptr) {
        rankTopList = new std::vector<PlayerInfo>();
        CacheReset::freeOnReset(rankTopList);
    }
    if (rankList == nullptr) {
        rankList = new std::vector<PlayerInfo>();
        CacheReset::freeOnReset(rankList);
    }
    // The vectors are emptied in place, so list pointers handed out earlier stay valid, but
    // references to their elements do not. A list absent from the reply stays empty and is saved
    // as [].
    rankTopList->clear();
    rankList->clear();
    if (top != nullptr) {
        appendRows(*top, readTopRow, *rankTopList);
    }
    if (ranks != nullptr) {
        appendRows(*ranks, readRankRow, *rankList);
    }
    MyUtil::writeStringToFile(kTopFile, listText(*rankTopList, writeTopRow));
    MyUtil::writeStringToFile(kRankFile, listText(*rankList, writeRankRow));
}

std::string MyUtilLeaderboards::getRandomName() {
    // Testing xing alone is enough, since loadNameLists sets both lists together.
    if (xing == nullptr) {
        loadNameLists();
    }
    // Two separate statements fix which draw goes to which list; inside the sum below the order of
    // the calls would be unspecified.
    const int first = std::rand();
    const int second = std::rand();
    return pickName(*xing, first) + pickName(*ming, second);
}

std::vector<std::string>* MyUtilLeaderboards::getPBNames() {
    if (pbNames != nullptr) {
        return pbNames;
    }
    rapidjson::Document document;
    const bool loaded = MyUtil::readJsonTable("dic_mg_name.json", document);
    // Here the root of the table is itself the object holding "name", not an array of such
    // objects.
    pbNames = newNameList(loaded ? &document : nullptr);
    CacheReset::freeOnReset(pbNames);
    return pbNames;
}
