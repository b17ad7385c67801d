/*
 * Checks how MyUtil::getTrackById turns the packed xytr text of a track row into parallel lists of
 * points, times, angles and waits. One table holds all the parsing cases, and a second test covers
 * repeated and unknown ids.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"
#include "game/data/Track.h"

namespace {

using ::testing::ElementsAreArray;

// Steps are split by semicolons and their pieces by commas, in the order x, y, time, angle, wait.
// For "0,-300,7.5,-45,10" the point is (0, 300), the time 7.5 / 5 = 1.5, the angle -45 and the
// wait 10 / 5 = 2. A sixth piece is ignored.
struct TrackCase {
    int trackid;
    const char* xytr;
    std::vector<std::pair<float, float>> points;
    std::vector<float> times;
    std::vector<float> angles;
    std::vector<float> waits;
};

TEST(TracksTest, ReadsSteps) {
    const TrackCase cases[] = {
        // y negated; times and waits in fifths of a second.
        {1, "10,20,5,90,0", {{10, -20}}, {1}, {90}, {0}},
        {2,
         "0,-300,7.5,-45,10;-5,0,1,0,2.5",
         {{0, 300}, {-5, 0}},
         {1.5f, 0.2f},
         {-45, 0},
         {2, 0.5f}},
        {3, "1,2,3,4,5,6", {{1, -2}}, {0.6f}, {4}, {1}},
        // A short item reads zeros instead of running past its pieces.
        {4, "8", {{8, 0}}, {0}, {0}, {0}},
    };
    TableFolder folder;
    std::string rows = "[";
    for (const TrackCase& c : cases) {
        // At size 1 the text holds only the opening bracket, so the first row gets no comma.
        rows += std::string(rows.size() > 1 ? "," : "") +
                "{\"trackid\":" + std::to_string(c.trackid) + ",\"xytr\":\"" + c.xytr + "\"}";
    }
    folder.writeTable("dic_track.json", rows + "]");

    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.xytr);
        const Track* track = MyUtil::getTrackById(c.trackid);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->trackid, c.trackid);
        std::vector<std::pair<float, float>> points;
        for (const engine::Vec2& p : *track->points) {
            points.emplace_back(p.x, p.y);
        }
        // Compares exactly, without a tolerance; a negated zero still equals the expected 0.
        EXPECT_EQ(points, c.points);
        EXPECT_THAT(*track->times, ElementsAreArray(c.times));
        EXPECT_THAT(*track->angles, ElementsAreArray(c.angles));
        EXPECT_THAT(*track->waits, ElementsAreArray(c.waits));
    }
}

TEST(TracksTest, LaterRowReplacesEarlierAndUnknownIdGivesNull) {
    TableFolder folder;
    folder.writeTable("dic_track.json",
                      R"([{"trackid":1,"xytr":"1,1,5,0,0"},{"trackid":1,"xytr":"2,2,5,0,0"}])");
    const Track* track = MyUtil::getTrackById(1);
    ASSERT_NE(track, nullptr);
    EXPECT_FLOAT_EQ(track->points->at(0).x, 2);
    EXPECT_EQ(MyUtil::getTrackById(2), nullptr);
}

}  // namespace
