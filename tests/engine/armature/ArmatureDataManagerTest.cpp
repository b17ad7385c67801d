/*
 * Checks how the store loads, remembers and drops armature exports. Files are tracked by path,
 * while the data in them is looked up by armature name, which has to equal the file's base name. A
 * synchronous add has its result ready on return; an asynchronous one normally loads and calls
 * back in a later host step, so those tests count completions before and after stepping. A file
 * that can't be loaded is recorded in MissingAssets under its path.
 */
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ArmatureFixture.h"
#include "engine/core/Scheduler.h"
#include "engine/resources/MissingAssets.h"

namespace armature_test {
namespace {

using engine::ArmatureDataManager;
using engine::MissingAssets;

using ArmatureDataManagerTest = ArmatureFixture;

ArmatureDataManager* store() {
    return ArmatureDataManager::getInstance();
}

TEST_F(ArmatureDataManagerTest, SyncAddKnowsTheArmatureByTheFileBaseName) {
    EXPECT_TRUE(store()->addArmatureFileInfo(exportPath("hero")));
    const auto data = store()->getArmatureData("hero");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->movements.size(), 3u);
    EXPECT_TRUE(store()->isFileLoaded(exportPath("hero")));
    // Adding a loaded file again counts as success and leaves no record of a missing asset.
    EXPECT_TRUE(store()->addArmatureFileInfo(exportPath("hero")));
    EXPECT_TRUE(MissingAssets::getInstance()->getEntries().empty());
}

// A failed add leaves three traces to check: no data, the path not marked as loaded, and the path
// recorded as missing.
TEST_F(ArmatureDataManagerTest, FileThatCannotBeLoadedAddsNothingAndIsRecorded) {
    struct Case {
        const char* what;
        std::string path;
        // The name that must stay unknown afterwards. In the last case it differs from the file's
        // base name.
        const char* armature;
    };
    const std::vector<Case> cases = {
        {"missing", exportPath("nowhere"), "nowhere"},
        {"not JSON", exportPath("broken"), "broken"},
        {"armature named unlike the file", exportPath("renamed"), "hero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(store()->addArmatureFileInfo(c.path));
        EXPECT_EQ(store()->getArmatureData(c.armature), nullptr);
        EXPECT_FALSE(store()->isFileLoaded(c.path));
        EXPECT_TRUE(MissingAssets::getInstance()->contains(c.path));
    }
}

// Removal has to forget the path as well as the data. If the path still counted as loaded, the
// asynchronous add would complete at once and the count would be 1 before the step.
TEST_F(ArmatureDataManagerTest, RemovedExportCanBeLoadedAgain) {
    store()->addArmatureFileInfo(exportPath("hero"));
    store()->removeArmatureFileInfo(exportPath("hero"));
    EXPECT_EQ(store()->getArmatureData("hero"), nullptr);
    EXPECT_FALSE(store()->isFileLoaded(exportPath("hero")));

    int completions = 0;
    store()->addArmatureFileInfoAsync(exportPath("hero"), [&completions](float) { ++completions; });
    EXPECT_EQ(completions, 0);
    host.step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(store()->getArmatureData("hero"), nullptr);
}

// The callback itself checks that the data is in, as callers rely on it there. Of the three steps
// only the first may complete the request.
TEST_F(ArmatureDataManagerTest, AsyncAddCompletesDuringTheNextFrame) {
    std::vector<uint64_t> completedInFrame;
    const uint64_t base = host.getFrame();
    store()->addArmatureFileInfoAsync(exportPath("hero"), [&](float done) {
        EXPECT_EQ(done, 1.0f);
        EXPECT_NE(store()->getArmatureData("hero"), nullptr);
        completedInFrame.push_back(host.getFrame());
    });
    EXPECT_TRUE(completedInFrame.empty());
    EXPECT_EQ(store()->getArmatureData("hero"), nullptr);
    host.step(3);
    EXPECT_EQ(completedInFrame, (std::vector<uint64_t>{base + 1}));
}

// Three situations are counted: a loaded file completes during the call, the first request for
// "slow" waits for a step, and a second request for it completes at once although the first is
// still open. The first one then completes on its own, which makes three.
TEST_F(ArmatureDataManagerTest, AsyncAddOfAnExportLoadedOrRequestedCompletesAtOnce) {
    int completions = 0;
    const auto count = [&completions](float) { ++completions; };
    store()->addArmatureFileInfo(exportPath("hero"));
    store()->addArmatureFileInfoAsync(exportPath("hero"), count);
    EXPECT_EQ(completions, 1);

    store()->addArmatureFileInfoAsync(exportPath("slow"), count);
    EXPECT_EQ(completions, 1);
    store()->addArmatureFileInfoAsync(exportPath("slow"), count);
    EXPECT_EQ(completions, 2);
    host.step(1);
    EXPECT_EQ(completions, 3);
    host.step(5);
    EXPECT_EQ(completions, 3);
}

// A caller that waits for its completion must not hang on a missing file, so failure completes too
// and shows only in the missing assets.
TEST_F(ArmatureDataManagerTest, AsyncAddOfAMissingFileStillCompletesOnce) {
    int completions = 0;
    store()->addArmatureFileInfoAsync(exportPath("nowhere"),
                                      [&completions](float) { ++completions; });
    host.step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(MissingAssets::getInstance()->contains(exportPath("nowhere")));
}

// Writes `count` small exports to the writable folder and returns their paths.
std::vector<std::string> writeExports(int count) {
    std::vector<std::string> paths;
    for (int i = 1; i <= count; ++i) {
        const std::string name = "generated_" + std::to_string(i);
        const std::string path =
            engine::FileUtils::getInstance()->getWritablePath() + name + ".ExportJson";
        // The name inside has to match the file's base name or the store refuses the export. The
        // temporary stream closes at the end of the statement, so the file is fully written before
        // its path is handed out.
        std::ofstream(path) << R"({"name": ")" << name
                            << R"(", "movements": [{"name": "a", "frames": 1}]})";
        paths.push_back(path);
    }
    return paths;
}

TEST_F(ArmatureDataManagerTest, EveryRequestCompletesOnceHoweverTheCompletionsAreSpread) {
    const std::vector<std::string> files = writeExports(25);
    // 26 requests: the file of request 9 is asked for again as request 18.
    std::vector<std::string> requests(files.begin(), files.begin() + 17);
    // Counting from 0, files[8] was requested at index 8 and is asked for again at index 17. The
    // eight files left bring the total to 17 + 1 + 8 = 26.
    requests.push_back(files[8]);
    requests.insert(requests.end(), files.begin() + 17, files.end());
    ASSERT_EQ(requests.size(), 26u);

    // With 1 per frame the 25 open requests spread over many frames, with 7 they come in groups.
    // The value 0 must not hold them back for good, since the same limit of 60 frames applies.
    for (const std::size_t perFrame : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
        SCOPED_TRACE("completions per frame: " + std::to_string(perFrame));
        for (const std::string& file : files) {
            // Makes the store forget the files of the previous round; otherwise the requests would
            // complete at once.
            store()->removeArmatureFileInfo(file);
        }
        host.setMainThreadTasksPerFrame(perFrame);
        std::map<std::size_t, int> completionsByRequest;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            store()->addArmatureFileInfoAsync(
                requests[i], [&completionsByRequest, i](float) { ++completionsByRequest[i]; });
        }
        // Before a step only the repeated request has completed, because its file was already on
        // order.
        EXPECT_EQ(completionsByRequest, (std::map<std::size_t, int>{{17, 1}}));

        const bool allDone = host.stepUntil([&] { return completionsByRequest.size() == 26; }, 60);
        ASSERT_TRUE(allDone);
        // The size of the map counts requests, not calls, so it can't reveal a second completion.
        // These extra steps give a late duplicate time to arrive before the counts are compared.
        host.step(3);
        for (const auto& entry : completionsByRequest) {
            EXPECT_EQ(entry.second, 1) << "request " << entry.first;
        }
        for (int i = 1; i <= 25; ++i) {
            EXPECT_NE(store()->getArmatureData("generated_" + std::to_string(i)), nullptr);
        }
    }
    for (const std::string& file : files) {
        std::remove(file.c_str());
    }
}

}  // namespace
}  // namespace armature_test
