/*
 * Builds the table of stages from "dic_gk.json" and looks stages up in it. Each row becomes a heap
 * record stored under its gkid, and once all rows are in, a second pass over the sorted map works
 * out the link point between each stage and the next. The map is built once and shared, so a
 * pointer from either getter refers to the same record. If the file can't be read, the empty map
 * is kept and lookups return null.
 */
#include "game/data/MyUtilStageProperties.h"

#include <iterator>
#include <string>
#include <vector>

#include "game/data/CacheReset.h"
#include "game/data/CellList.h"
#include "game/data/CellNumber.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

std::map<int, PassProperty*>* MyUtilStageProperties::passDicList = nullptr;

namespace {

// Stages above this id are never linked to their successor.
constexpr int kLastLinkedStage = 1000;
// A stage id that is a multiple of this ends its map page.
constexpr int kStagesPerPage = 6;
// Map height that the file's spot y counts down from.
constexpr float kMapHeight = 800.0f;

// Items are parted by '#' and their pieces by ';'. "12;a;0.8#15;b;1" gives ids 12 and 15,
// movements a and b, scales 0.8 and 1. Each item adds to all three lists, so one index describes
// one boss. A lone "&" adds nothing.
void readBossPreviews(const std::string& cell, PassProperty& stage) {
    if (cell == "&") {
        return;
    }
    for (const std::string& item : CellList(cell, '#')) {
        const CellList pieces(item, ';');
        stage.bossPlaneIds->push_back(pieces.intAt(0));
        stage.bossMovements->push_back(pieces.at(1));
        stage.bossScales->push_back(pieces.floatAt(2));
    }
}

// "7,2,50;9,1,10" gives ids 7 and 9, counts 2 and 1, odds 50 and 10, again matched by index.
void readRewards(const std::string& cell, PassProperty& stage) {
    if (cell == "&") {
        return;
    }
    for (const std::string& item : CellList(cell, ';')) {
        const CellList pieces(item, ',');
        stage.rewardIds.push_back(pieces.intAt(0));
        stage.rewardCounts.push_back(pieces.intAt(1));
        stage.rewardOdds.push_back(pieces.intAt(2));
    }
}

PassProperty* readStage(const rapidjson::Value& row) {
    auto* stage = new PassProperty();
    stage->kid = MyUtil::getJsonInt(row, "kid");
    stage->btype = MyUtil::getJsonInt(row, "btype");
    stage->gkid = MyUtil::getJsonInt(row, "gkid");
    stage->gktype = MyUtil::getJsonInt(row, "gktype");
    stage->lineR = static_cast<float>(MyUtil::getJsonDouble(row, "lineR"));
    readBossPreviews(MyUtil::getJsonString(row, "bossinfo"), *stage);
    readRewards(MyUtil::getJsonString(row, "pid_odds"), *stage);
    stage->name = MyUtil::getJsonString(row, "name");
    stage->explain = MyUtil::getJsonString(row, "explain");
    stage->combat = MyUtil::getJsonInt(row, "combat");
    const CellList spot(MyUtil::getJsonString(row, "spot_xy"), ';');
    stage->spotX = spot.floatAt(0);
    // Flips y to count upward: "120;300" becomes x 120, y 500. The link points are computed from
    // these flipped values.
    stage->spotY = kMapHeight - spot.floatAt(1);
    return stage;
}

// Stage 5 gets a line, while 6 and 12 end their pages and get none; 1000 still passes and 1001
// does not.
bool hasLinkLine(int gkid) {
    return gkid <= kLastLinkedStage && gkid % kStagesPerPage != 0;
}

// The last stage in id order has no successor and stays unlinked.
void linkStages(std::map<int, PassProperty*>& stages) {
    for (auto it = stages.begin(); it != stages.end(); ++it) {
        // The successor is the next id present in the map, not gkid + 1: with 3 and 5 but no 4,
        // stage 3 links to 5.
        const auto next = std::next(it);
        if (next == stages.end() || !hasLinkLine(it->first)) {
            continue;
        }
        PassProperty& stage = *it->second;
        stage.linked = true;
        stage.linkX = (stage.spotX + next->second->spotX) * 0.5f;
        stage.linkY = (stage.spotY + next->second->spotY) * 0.5f;
    }
}

}  // namespace

std::map<int, PassProperty*>* MyUtilStageProperties::getPassPropertyInfo() {
    if (passDicList != nullptr) {
        return passDicList;
    }
    passDicList = new std::map<int, PassProperty*>();
    CacheReset::freeOnReset(passDicList);
    rapidjson::Document document;
    if (!MyUtil::readJsonTable("dic_gk.json", document) || !document.IsArray()) {
        return passDicList;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        PassProperty* stage = readStage(row);
        PassProperty*& slot = (*passDicList)[stage->gkid];
        // A new key starts with a null slot, which delete ignores. For a repeated gkid the earlier
        // record is freed and the last row wins.
        delete slot;
        slot = stage;
    }
    // Must follow the loop, since a link needs the spots of both stages and rows may come in any
    // order.
    linkStages(*passDicList);
    return passDicList;
}

PassProperty* MyUtilStageProperties::getPassPropertyById(int gkid) {
    getPassPropertyInfo();
    const auto found = passDicList->find(gkid);
    return found == passDicList->end() ? nullptr : found->second;
}
