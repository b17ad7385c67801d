#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "HeadlessWatcher.h"
#include "engine/resources/DurableFile.h"
#include "engine/testing/Host.h"

namespace {

using ::testing::ElementsAre;

// A watcher on a save folder of its own, with frames run by a host.
class HeadlessWatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "watch-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        watcher = std::make_unique<HeadlessWatcher>(
            folder, [this](const std::string& line) { streamed.push_back(line); });
        watcher->baseline();
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // As the game writes: through the durable writer.
    void write(const std::string& name, const std::string& text) {
        engine::DurableFile::replaceWhole(folder + "/" + name, text);
    }

    // Runs the frames, then looks; the lines that look added.
    std::vector<std::string> after(int frames) {
        host.step(frames);
        const std::size_t before = watcher->getLines().size();
        watcher->observe();
        return std::vector<std::string>(watcher->getLines().begin() + before,
                                        watcher->getLines().end());
    }

    engine::testing::Host host;
    std::string folder;
    std::unique_ptr<HeadlessWatcher> watcher;
    std::vector<std::string> streamed;
};

// A file rewritten every second makes one line when the run starts and one when it ends.
TEST_F(HeadlessWatcherTest, ARunOfRewritesOfOneFileIsCountedInOneLine) {
    write("profile.json", "1");
    EXPECT_THAT(after(10), ElementsAre("   10  save file written: profile.json"));
    write("profile.json", "2");
    EXPECT_THAT(after(60), ElementsAre());
    write("profile.json", "3");
    write("other.json", "x");
    EXPECT_THAT(after(60), ElementsAre("  130  save file written: other.json"));
    EXPECT_THAT(after(60), ElementsAre());
    EXPECT_THAT(after(1),
                ElementsAre("  191  save file written: profile.json 2 more times, the last at "
                            "frame 130"));
    write("profile.json", "4");
    EXPECT_THAT(after(1), ElementsAre("  192  save file written: profile.json"));
}

TEST_F(HeadlessWatcherTest, ARewriteLaterThanTheGapIsListedAgain) {
    write("profile.json", "1");
    after(1);
    write("profile.json", "2");
    EXPECT_THAT(after(static_cast<int>(HeadlessWatcher::kRepeatFrames) + 1),
                ElementsAre("   62  save file written: profile.json"));
}

TEST_F(HeadlessWatcherTest, TheEndOfTheRoadCountsARunStillGoing) {
    write("profile.json", "1");
    after(1);
    write("profile.json", "2");
    after(5);
    watcher->finish();
    EXPECT_EQ(watcher->getLines().back(),
              "    6  save file written: profile.json once more, the last at frame 6");
}

// A failed write is a line of its own and counted; a file changed behind the writer's back is
// not read again, and each line reaches the sink as it is written.
TEST_F(HeadlessWatcherTest, FailedWritesAreLoggedAndOnlyTheWritersWritesAreHeard) {
    write("profile.json", "1");
    std::filesystem::create_directory(folder + "/tb_item.json" +
                                      engine::DurableFile::kTemporarySuffix);
    write("tb_item.json", "[]");
    std::ofstream(folder + "/profile.json", std::ios::binary) << "edited by hand";
    EXPECT_THAT(after(3), ElementsAre("    3  save file written: profile.json",
                                      "    3  save failed: tb_item.json (Is a directory)"));
    EXPECT_THAT(after(100), ElementsAre());
    EXPECT_EQ(watcher->getSavesWritten(), 1);
    EXPECT_EQ(watcher->getSavesFailed(), 1);
    EXPECT_EQ(watcher->getFirstFailure(), "tb_item.json (Is a directory)");
    EXPECT_EQ(streamed, watcher->getLines());
}

TEST_F(HeadlessWatcherTest, SettingsWrittenAreReadKeyByKey) {
    write("settings.json", "{\"music\": true, \"day\": 3}");
    EXPECT_THAT(after(1), ElementsAre("    1  setting written: music = true",
                                      "    1  setting written: day = 3"));
    write("settings.json", "{\"music\": false, \"day\": 3}");
    EXPECT_THAT(after(1), ElementsAre("    2  setting written: music = false"));
}

}  // namespace
