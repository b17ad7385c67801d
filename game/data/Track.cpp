/*
 * Parses a track row into four parallel lists. The "xytr" cell separates steps with ";" and the
 * numbers within a step with ",", and each step adds one entry to every list, which keeps them
 * equally long.
 */
#include "game/data/Track.h"

#include <string>

#include "game/data/CellList.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

namespace {

// Step times and waits are stored in fifths of a second.
constexpr float kTimeSteps = 5.0f;

}  // namespace

Track Track::fromRow(const rapidjson::Value& row) {
    Track track;
    track.trackid = MyUtil::getJsonInt(row, "trackid");
    track.points = std::make_unique<std::vector<engine::Vec2>>();
    track.times = std::make_unique<std::vector<float>>();
    track.angles = std::make_unique<std::vector<float>>();
    track.waits = std::make_unique<std::vector<float>>();
    for (const std::string& item : CellList(MyUtil::getJsonString(row, "xytr"), ';')) {
        const CellList step(item, ',');
        // The step "30,-40,10,90,5" becomes the move (30, 40), a time of 2 seconds, the angle 90
        // and a wait of 1 second.
        track.points->emplace_back(step.floatAt(0), -step.floatAt(1));
        track.times->push_back(step.floatAt(2) / kTimeSteps);
        track.angles->push_back(step.floatAt(3));
        track.waits->push_back(step.floatAt(4) / kTimeSteps);
    }
    return track;
}
