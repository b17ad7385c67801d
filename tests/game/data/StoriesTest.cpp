/*
 * Checks that story lines are picked from one stage's file by section kind. Each test writes files
 * into the gk folder through a TableFolder and then calls MyUtil::getStoryVectorByType with the
 * stage id and the kind, a call that must read the file anew each time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"

namespace {

std::vector<std::string> messages(const std::vector<StoryModel>& lines) {
    std::vector<std::string> out;
    for (const StoryModel& line : lines) {
        out.push_back(line.msg);
    }
    return out;
}

// Holds the awkward sections too: one without a kind, one of kind 2 without data, and a last one
// of kind 2 whose line lacks pos and id.
const char* const kStory = R"([
 {"stage":2,"data":[{"pos":1,"id":3,"name":"Reyes","msg":"a"},{"pos":2,"id":4,"name":"Pilot","msg":"b"}]},
 {"stage":3,"data":[{"pos":1,"id":3,"name":"Reyes","msg":"c"}]},
 {"data":[{"msg":"no kind"}]},
 {"stage":2},
 {"stage":2,"data":[{"name":"Nobody","msg":"d"}]}
])";

TEST(Stories, SectionsOfTheKindAreJoinedInFileOrder) {
    TableFolder folder;
    folder.writeTable("gk/7.json", kStory);
    const std::vector<StoryModel> before = MyUtil::getStoryVectorByType(7, 2);
    // Lines a and b come from the first section and d from the last. The absent pos and id of d
    // read as 0 below.
    EXPECT_EQ(messages(before), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(before[0].pos, 1);
    EXPECT_EQ(before[0].id, 3);
    EXPECT_EQ(before[0].name, "Reyes");
    EXPECT_EQ(before[2].pos, 0);
    EXPECT_EQ(before[2].id, 0);
    EXPECT_EQ(messages(MyUtil::getStoryVectorByType(7, 3)), (std::vector<std::string>{"c"}));
}

TEST(Stories, StageIdIsWrittenWithoutLeadingZeros) {
    TableFolder folder;
    folder.writeTable("gk/07.json", kStory);
    // The file 07.json is not found for id 7, so the result stays empty until 7.json exists.
    EXPECT_TRUE(MyUtil::getStoryVectorByType(7, 2).empty());
    folder.writeTable("gk/7.json", kStory);
    EXPECT_EQ(MyUtil::getStoryVectorByType(7, 2).size(), 3u);
}

TEST(Stories, KindWithoutSectionsOrMissingFileGivesNoLines) {
    TableFolder folder;
    folder.writeTable("gk/2.json",
                      R"([{"stage":3,"data":[{"pos":1,"id":1,"name":"n","msg":"m"}]}])");
    EXPECT_TRUE(MyUtil::getStoryVectorByType(2, 2).empty());
    EXPECT_TRUE(MyUtil::getStoryVectorByType(3, 2).empty());
    // JSON cut off in the middle gives no lines, just like id 3, whose file was never written.
    folder.writeTable("gk/4.json", R"([{"stage":2,"data":[)");
    EXPECT_TRUE(MyUtil::getStoryVectorByType(4, 2).empty());
}

TEST(Stories, FileChangedOnDiskIsSeenAtTheNextCall) {
    TableFolder folder;
    folder.writeTable("gk/1.json", R"([{"stage":2,"data":[{"msg":"old"}]}])");
    EXPECT_EQ(messages(MyUtil::getStoryVectorByType(1, 2)), (std::vector<std::string>{"old"}));
    folder.writeTable("gk/1.json", R"([{"stage":2,"data":[{"msg":"new"}]}])");
    EXPECT_EQ(messages(MyUtil::getStoryVectorByType(1, 2)), (std::vector<std::string>{"new"}));
}

}  // namespace
