/*
 * Turns a stage script into the groups a battle plays, each with its boss, fleet, missile and
 * timeline settings and its list of entries. Many settings are packed into string cells, which
 * small readers split by ';', ',' or '#'. Loading a script first overwrites the shared StageInfo
 * header, then reads the groups, then makes sure the fleet table is loaded. Fleets hold the same
 * kind of entries as groups and go through the same entry reader, so a change to the entry format
 * affects both.
 */
#include "game/data/MyUtilStages.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/resources/JsonText.h"
#include "game/data/CacheReset.h"
#include "game/data/CellList.h"
#include "game/data/MyUtil.h"
#include "game/data/StageInfo.h"
#include "rapidjson/document.h"

std::map<int, PassInfoList*>* MyUtilStages::fleetList = nullptr;

namespace {

// Stored for a count of -1 (missiles) and read as "without end" by the battle.
constexpr int kWithoutEnd = 99999999;

// The member `key` of `row`; a null value when it is absent.
const rapidjson::Value& memberOf(const rapidjson::Value& row, const char* key) {
    // Static because a reference to it is returned. Callers can test the result with IsNull or
    // IsArray without first asking whether the member exists.
    static const rapidjson::Value absent;
    if (!row.IsObject()) {
        return absent;
    }
    const auto member = row.FindMember(key);
    return member == row.MemberEnd() ? absent : member->value;
}

// Runs even for a script that failed to parse, so the previous stage's header does not linger; the
// background model is then null.
void writeHeader(const rapidjson::Document& script) {
    StageInfo* header = StageInfo::getInstance();
    header->music = MyUtil::getJsonString(script, "music");
    header->bossMusic = MyUtil::getJsonString(script, "bossMusic");
    header->bgModel =
        script.IsObject() ? MyUtil::getBackgroudById(MyUtil::getJsonInt(script, "bg")) : nullptr;
    const rapidjson::Value& move = memberOf(script, "bg_move");
    // The background moves unless told otherwise: a missing or null bg_move gives true, 0 gives
    // false.
    header->bgMove = move.IsNull() || MyUtil::getJsonInt(script, "bg_move") != 0;
}

// Later pieces are optional: "3;2" sets kind 3 and level 2 and leaves the text, out type and
// weapon set at the model's defaults.
void readBoss(const std::string& cell, StageModel& group) {
    const CellList pieces(cell, ';');
    group.kind = pieces.intAt(0);
    if (pieces.size() >= 2) {
        group.bossLevel = pieces.intAt(1);
    }
    if (pieces.size() >= 3) {
        group.bossText = pieces.at(2);
    }
    if (pieces.size() >= 4) {
        group.bossOutType = pieces.intAt(3);
    }
    if (pieces.size() >= 5) {
        group.bossWeaponSet = pieces.intAt(4);
    }
}

// A wait without fleet ids would leave the battle nothing to pick, so it sends none.
void readFleet(const std::string& cell, StageModel& group) {
    const CellList pieces(cell, ';');
    // Created in both cases, so the list may be empty but is not null after this reader.
    group.fleetIds = std::make_unique<std::vector<int>>();
    if (pieces.intAt(0) < 0 || pieces.size() < 2) {
        group.fleetDelay = -1.0f;
        return;
    }
    *group.fleetIds = CellList(pieces.at(1), ',').ints();
    // "10;4,7" gives a delay of 10 / 5 + 2 = 4 and fleet ids 4 and 7.
    group.fleetDelay = pieces.floatAt(0) / 5 + 2;
}

// Likewise a missile count without missile ids fires nothing.
void readMissiles(const std::string& cell, StageModel& group) {
    group.gmIds = std::make_unique<std::vector<int>>();
    const CellList pieces(cell, ';');
    if (cell == "-1" || pieces.size() < 3) {
        group.gmInterval = -1.0f;
        group.gmCount = 0;
        return;
    }
    // Unlike the fleet delay, the interval is taken as written: "2.5;-1;8,9" gives interval 2.5,
    // the endless count, and ids 8 and 9.
    group.gmInterval = pieces.floatAt(0);
    const int count = pieces.intAt(1);
    group.gmCount = count == -1 ? kWithoutEnd : count;
    *group.gmIds = CellList(pieces.at(2), ',').ints();
}

// "10,1.5;20,3" gives times 10 and 20 with speeds 1.5 and 3, matched by index. A cell of "0"
// creates neither list, so the pointers have to be tested before use.
void readSpeedTimeline(const std::string& cell, StageModel& group) {
    if (cell == "0") {
        return;
    }
    group.speedTimes = std::make_unique<std::vector<float>>();
    group.speeds = std::make_unique<std::vector<float>>();
    for (const std::string& item : CellList(cell, ';')) {
        const CellList pieces(item, ',');
        group.speedTimes->push_back(pieces.floatAt(0));
        group.speeds->push_back(pieces.floatAt(1));
    }
}

// Same layout and same "0" rule as the speed timeline, with a whole-number id as the second piece.
void readShakeTimeline(const std::string& cell, StageModel& group) {
    if (cell == "0") {
        return;
    }
    group.shakeTimes = std::make_unique<std::vector<float>>();
    group.shakeIds = std::make_unique<std::vector<int>>();
    for (const std::string& item : CellList(cell, ';')) {
        const CellList pieces(item, ',');
        group.shakeTimes->push_back(pieces.floatAt(0));
        group.shakeIds->push_back(pieces.intAt(1));
    }
}

std::unique_ptr<StageModel> readGroup(const rapidjson::Value& row) {
    auto group = std::make_unique<StageModel>();
    group->stage = MyUtil::getJsonInt(row, "stage");
    group->dType = MyUtil::getJsonInt(row, "dType");
    group->delay = static_cast<float>(MyUtil::getJsonDouble(row, "delay") / 5);
    readBoss(MyUtil::getJsonString(row, "isBoss"), *group);
    readFleet(MyUtil::getJsonString(row, "fleet"), *group);
    readSpeedTimeline(MyUtil::getJsonString(row, "bgt"), *group);
    readShakeTimeline(MyUtil::getJsonString(row, "bgs"), *group);
    readMissiles(MyUtil::getJsonString(row, "gm"), *group);
    // A missing "data" member arrives as a null value and gives an empty entry list, not a null
    // pointer.
    group->entries = MyUtil::getPassInfoByJsonArray(memberOf(row, "data"));
    return group;
}

void readHitPoints(const std::string& cell, PassInfo& entry) {
    const CellList pieces(cell, ';');
    entry.hp = pieces.floatAt(0);
    entry.hpBars = pieces.intAt(1);
    entry.pullType = pieces.intAt(2);
}

// The second piece is itself a comma list: "3;1,0,2;150;11,12" gives drop id 3, jewel counts 1, 0
// and 2, score 150 and reinforcements 11 and 12. Without a fourth piece the reinforcement pointer
// is not set.
void readDrop(const std::string& cell, PassInfo& entry) {
    const CellList pieces(cell, ';');
    entry.dropId = pieces.intAt(0);
    const CellList jewels(pieces.at(1), ',');
    entry.jewels6 = jewels.intAt(0);
    entry.jewels7 = jewels.intAt(1);
    entry.jewels8 = jewels.intAt(2);
    entry.score = pieces.intAt(2);
    if (pieces.size() >= 4) {
        entry.reinforcementIds =
            std::make_shared<const std::vector<int>>(CellList(pieces.at(3), ',').ints());
    }
}

void readTrack(const std::string& cell, PassInfo& entry) {
    const CellList pieces(cell, ';');
    entry.trackId = pieces.intAt(0);
    entry.trackRepeat = pieces.intAt(1);
}

// The file counts y downward from the top of a view `height` points high; times are in fifths of
// a second.
void readPoints(const std::string& cell, float height, PassInfo& entry) {
    // With a height of 800, "100,50,10;300,-40,25" starts at (100, 750) at time 2 and exits at
    // (300, 840) at time 5. A negative y in the file thus lies above the top of the view.
    const CellList items(cell, ';');
    const CellList start(items.at(0), ',');
    entry.startX = start.floatAt(0);
    entry.startY = height - start.floatAt(1);
    entry.startTime = start.floatAt(2) / 5;
    const CellList exit(items.at(1), ',');
    entry.exitX = exit.floatAt(0);
    entry.exitY = height - exit.floatAt(1);
    entry.exitTime = exit.floatAt(2) / 5;
}

void readWaves(const std::string& cell, PassInfo& entry) {
    std::vector<std::vector<int>> barrages;
    std::vector<std::vector<float>> delays;
    std::vector<std::vector<float>> attacks;
    MyUtilStages::readWaveCell(cell, barrages, delays, attacks);
    // The filled lists are moved, not copied, behind pointers to const, so holders that share them
    // can't alter each other's waves.
    entry.waveBarrages = std::make_shared<const std::vector<std::vector<int>>>(std::move(barrages));
    entry.waveDelays = std::make_shared<const std::vector<std::vector<float>>>(std::move(delays));
    entry.waveAttacks = std::make_shared<const std::vector<std::vector<float>>>(std::move(attacks));
}

void readMovements(const std::string& cell, PassInfo& entry) {
    std::vector<std::string> names;
    // "-1" means no movements. The pointer is still set, to an empty list.
    if (cell != "-1") {
        const CellList pieces(cell, ',');
        names.assign(pieces.begin(), pieces.end());
    }
    entry.anins = std::make_shared<const std::vector<std::string>>(std::move(names));
}

std::unique_ptr<PassInfo> readEntry(const rapidjson::Value& row, float height) {
    auto entry = std::make_unique<PassInfo>();
    // These three cells are kept as raw text, while tkid, btA and Anin are parsed below.
    entry->tkid2 = MyUtil::getJsonString(row, "tkid2");
    entry->btA2 = MyUtil::getJsonString(row, "btA2");
    entry->Anin2 = MyUtil::getJsonString(row, "Anin2");
    entry->id = MyUtil::getJsonInt(row, "id");
    entry->pid = MyUtil::getJsonInt(row, "pid");
    entry->bLoop = MyUtil::getJsonInt(row, "bLoop");
    readHitPoints(MyUtil::getJsonString(row, "hp"), *entry);
    readDrop(MyUtil::getJsonString(row, "drop"), *entry);
    readTrack(MyUtil::getJsonString(row, "tkid"), *entry);
    readPoints(MyUtil::getJsonString(row, "sExyt"), height, *entry);
    readWaves(MyUtil::getJsonString(row, "btA"), *entry);
    readMovements(MyUtil::getJsonString(row, "Anin"), *entry);
    entry->started = false;
    return entry;
}

}  // namespace

// The result has three forms: an empty list when the text is not a JSON object, null when the
// object has no "data" array, and otherwise one group per row. Callers must check for null.
std::unique_ptr<StageList> MyUtilStages::getStageListInfo(std::string path) {
    const std::string text = MyUtil::getStringFromName(path);
    rapidjson::Document script;
    if (!engine::parseJson(script, text)) {
        // A failed parse is reduced to a null root, so the checks below handle it like any other
        // script that is not an object.
        script.SetNull();
    }
    writeHeader(script);
    if (!script.IsObject()) {
        return std::make_unique<StageList>();
    }
    const rapidjson::Value& groups = memberOf(script, "data");
    if (!groups.IsArray()) {
        return nullptr;
    }
    auto stages = std::make_unique<StageList>();
    for (const rapidjson::Value& row : groups.GetArray()) {
        stages->push_back(readGroup(row));
    }
    // Loads the fleets along with the stage, so that the first getFleetById does not have to parse
    // the table.
    getFleetListInfo();
    return stages;
}

std::unique_ptr<PassInfoList> MyUtilStages::getPassInfoByJsonArray(const rapidjson::Value& array) {
    auto entries = std::make_unique<PassInfoList>();
    if (!array.IsArray()) {
        return entries;
    }
    // Read once for the whole array. The flipped y values are fixed to the view height at load
    // time, and for fleets that is when the table is first built.
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    for (const rapidjson::Value& row : array.GetArray()) {
        entries->push_back(readEntry(row, height));
    }
    return entries;
}

void MyUtilStages::getFleetListInfo() {
    if (fleetList != nullptr) {
        return;
    }
    // Set before the file is read, so an unreadable table stays empty and is not read again on
    // every lookup.
    fleetList = new std::map<int, PassInfoList*>();
    CacheReset::freeOnReset(fleetList);
    rapidjson::Document document;
    if (!MyUtil::readJsonTable("fleet.json", document) || !document.IsArray()) {
        return;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        PassInfoList*& slot = (*fleetList)[MyUtil::getJsonInt(row, "fleetid")];
        delete slot;
        // The map holds plain pointers, so release hands the list over to it. When a fleetid
        // repeats, the earlier list has just been deleted and the later one takes its place.
        slot = getPassInfoByJsonArray(memberOf(row, "data")).release();
    }
}

PassInfoList* MyUtilStages::getFleetById(int fleetid) {
    getFleetListInfo();
    const auto found = fleetList->find(fleetid);
    return found == fleetList->end() ? nullptr : found->second;
}

// Waves are parted by ';', shots by '#'. "5,10,1.5#6,0,2;7,5,1" gives barrages {5,6} and {7},
// delays {2,0} and {1}, attacks {1.5,2} and {1}. The three outputs keep the same shape, so one
// pair of indexes finds a shot in each.
void MyUtilStages::readWaveCell(const std::string& cell, std::vector<std::vector<int>>& barrages,
                                std::vector<std::vector<float>>& delays,
                                std::vector<std::vector<float>>& attacks) {
    barrages.clear();
    delays.clear();
    attacks.clear();
    for (const std::string& wave : CellList(cell, ';')) {
        // These references hold only until the next emplace_back on the outer lists, which may
        // move the elements, so they are taken anew for each wave.
        std::vector<int>& waveBarrages = barrages.emplace_back();
        std::vector<float>& waveDelays = delays.emplace_back();
        std::vector<float>& waveAttacks = attacks.emplace_back();
        for (const std::string& shot : CellList(wave, '#')) {
            const CellList pieces(shot, ',');
            waveBarrages.push_back(pieces.intAt(0));
            waveDelays.push_back(pieces.floatAt(1) / 5);
            waveAttacks.push_back(pieces.floatAt(2));
        }
    }
}
