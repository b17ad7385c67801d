/*
 * Turns one row of text cells into a firing pattern, splitting a cell into items at semicolons and
 * an item into its values at commas. Values are taken by position, so their order in the cell is
 * part of the format.
 */
#include "game/data/BarrageInfo.h"

#include "game/data/CellList.h"
#include "game/data/CellNumber.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

namespace {

constexpr int kTurningType = 7;

}  // namespace

BarrageInfo BarrageInfo::fromRow(const rapidjson::Value& row) {
    BarrageInfo info;
    info.barrageid = MyUtil::getJsonInt(row, "barrageid");

    const CellList xyz(MyUtil::getJsonString(row, "xyz"), ';');
    info.basePoints = std::make_unique<std::vector<engine::Vec2>>();
    info.basePoints->emplace_back(xyz.floatAt(0), xyz.floatAt(1));
    info.z = xyz.intAt(2);

    info.delays = std::make_unique<std::vector<float>>();
    info.offsets = std::make_unique<std::vector<engine::Vec2>>();
    info.angles = std::make_unique<std::vector<float>>();
    info.bulletIds = std::make_unique<std::vector<int>>();
    // Each item adds one entry to all four lists, which keeps them equally long: "10,20,90,5,0.1"
    // gives offset (10, -20), angle -90, bullet 5 and delay 0.1.
    for (const std::string& item : CellList(MyUtil::getJsonString(row, "xyridt"), ';')) {
        const CellList shot(item, ',');
        info.offsets->emplace_back(shot.floatAt(0), -shot.floatAt(1));
        info.angles->push_back(-shot.floatAt(2));
        info.bulletIds->push_back(shot.intAt(3));
        info.delays->push_back(shot.floatAt(4));
    }

    // The type comes first and its parameters follow as one comma list: "2;10,30" gives type 2
    // with parameters 10 and 30.
    const CellList type(MyUtil::getJsonString(row, "barType"), ';');
    info.barType = type.intAt(0);
    for (const std::string& param : CellList(type.at(1), ',')) {
        info.barParams.push_back(CellNumber::toFloat(param));
    }

    const CellList cis(MyUtil::getJsonString(row, "cis"), ',');
    info.count = cis.intAt(0);
    info.interval = cis.floatAt(1);
    info.speed = cis.floatAt(2);

    info.effectNames = std::make_unique<std::vector<std::string>>();
    info.effectParticles = std::make_unique<std::vector<int>>();
    for (const std::string& item : CellList(MyUtil::getJsonString(row, "tx"), ';')) {
        const CellList effect(item, ',');
        info.effectNames->push_back(effect.at(0));
        info.effectParticles->push_back(effect.intAt(1));
    }

    // For other types the cell is not read and turns stays empty. The number of turns follows this
    // cell, not the number of shots.
    if (info.barType == kTurningType) {
        for (const std::string& item : CellList(MyUtil::getJsonString(row, "rd"), ';')) {
            const CellList turn(item, ',');
            info.turns.emplace_back(turn.floatAt(0), turn.floatAt(1));
        }
    }
    return info;
}
