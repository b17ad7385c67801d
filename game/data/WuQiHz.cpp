/*
 * Fills the weapon part of a boss form from one JSON row, leaving priority, hpPercent and fires as
 * they were. Rotation, placement and waves of fire each arrive packed in one text cell, which is
 * split level by level into lists and numbers.
 */
#include "game/data/WuQiHz.h"

#include "game/data/CellList.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

namespace {

// Wave delays are stored in fifths of a second.
constexpr float kDelaySteps = 5.0f;

}  // namespace

void WuQiHz::fillWeapon(const rapidjson::Value& row) {
    wpid = MyUtil::getJsonInt(row, "wpid");

    // The cell "90,2#-45,1;3" gives the angles -90 and 45, the durations 2 and 1, and rotateTimes
    // 3.
    const CellList rotation(MyUtil::getJsonString(row, "r"), ';');
    rotateTimes = rotation.intAt(1);
    rotateAngles.clear();
    rotateDurations.clear();
    for (const std::string& step : CellList(rotation.at(0), '#')) {
        const CellList values(step, ',');
        rotateAngles.push_back(ClampedInt::negated(values.intAt(0)));
        rotateDurations.push_back(values.floatAt(1));
    }

    awp = MyUtil::getJsonString(row, "awp");
    a1 = MyUtil::getJsonString(row, "a1");
    a2 = MyUtil::getJsonString(row, "a2");

    const CellList place(MyUtil::getJsonString(row, "xycf"), ',');
    x = place.floatAt(0);
    y = -place.floatAt(1);
    layer = place.intAt(2);
    flip = place.intAt(3);
    fireInterval = place.floatAt(4);

    // Fresh lists are made instead of clearing the old ones, because copies of this record share
    // those and would change with it.
    waveBarrageIds = std::make_shared<std::vector<std::vector<int>>>();
    waveDelays = std::make_shared<std::vector<std::vector<float>>>();
    waveAttacks = std::make_shared<std::vector<std::vector<float>>>();
    // The cell "7,5,20#8,10,30;9,0,15" gives two waves: barrages 7 and 8 with delays of 1 and 2
    // seconds, then barrage 9 with no delay.
    for (const std::string& wave : CellList(MyUtil::getJsonString(row, "btA"), ';')) {
        std::vector<int> barrageIds;
        std::vector<float> delays;
        std::vector<float> attacks;
        for (const std::string& shot : CellList(wave, '#')) {
            const CellList values(shot, ',');
            barrageIds.push_back(values.intAt(0));
            delays.push_back(values.floatAt(1) / kDelaySteps);
            attacks.push_back(values.floatAt(2));
        }
        waveBarrageIds->push_back(std::move(barrageIds));
        waveDelays->push_back(std::move(delays));
        waveAttacks->push_back(std::move(attacks));
    }
}
