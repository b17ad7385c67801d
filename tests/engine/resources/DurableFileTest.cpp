/*
 * Checks file writing and damage handling that protect saved data: whole replacement through a
 * temporary file, numbered copies of damaged files, removal of left-over temporaries and the
 * listener told about each write. Every test works in its own new folder, made in SetUp and
 * deleted in TearDown. Failures are provoked with real file system obstacles, such as a folder
 * standing where the temporary file should go.
 */
#include "engine/resources/DurableFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using engine::DurableFile;
namespace fs = std::filesystem;

namespace {

class DurableFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "durable-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The slash is needed because path() simply joins the folder and the name.
        folder_ = pattern + "/";
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return folder_ + name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, so the tests ask the file system when
    // absence is what matters.
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string folder_;
};

TEST_F(DurableFileTest, EachNewDamageIsKeptBesideTheEarlierOnesUpToTheLimit) {
    // Makes two damages more than there are places. With a limit of 3, damages 0 to 4 would be
    // offered: 0 goes to ".bad", 1 to ".bad.1", 2 to ".bad.2", and the last two are not kept. The
    // earliest damage is never overwritten.
    for (int damage = 0; damage < DurableFile::kDamagedCopies + 2; ++damage) {
        write("save.json", "damage " + std::to_string(damage));
        DurableFile::keepDamagedCopy(path("save.json"));
    }
    EXPECT_EQ(read("save.json.bad"), "damage 0");
    for (int copy = 1; copy < DurableFile::kDamagedCopies; ++copy) {
        EXPECT_EQ(read("save.json.bad." + std::to_string(copy)), "damage " + std::to_string(copy));
    }
    EXPECT_FALSE(fs::exists(path("save.json.bad." + std::to_string(DurableFile::kDamagedCopies))));
}

TEST_F(DurableFileTest, TheSameDamageReadAgainIsKeptOnce) {
    write("save.json", "[1,");
    DurableFile::keepDamagedCopy(path("save.json"));
    // The second call finds the same bytes already kept and uses up no further place.
    DurableFile::keepDamagedCopy(path("save.json"));
    EXPECT_EQ(read("save.json.bad"), "[1,");
    EXPECT_FALSE(fs::exists(path("save.json.bad.1")));
}

TEST_F(DurableFileTest, StaleTemporariesAreRemovedAndNothingElse) {
    write("tb_item.json", "[]");
    write("tb_item.json.tmp", "[{");
    write("settings.json.tmp", "{");
    // The near misses: a longer ending that merely begins like the one looked for, and below it a
    // folder with exactly that ending. Only plain files that end in ".tmp" may go.
    write("notes.tmpl", "x");
    fs::create_directory(path("folder.tmp"));
    DurableFile::removeStaleTemporaries(folder_);
    EXPECT_FALSE(fs::exists(path("tb_item.json.tmp")));
    EXPECT_FALSE(fs::exists(path("settings.json.tmp")));
    EXPECT_EQ(read("tb_item.json"), "[]");
    EXPECT_TRUE(fs::exists(path("notes.tmpl")));
    EXPECT_TRUE(fs::exists(path("folder.tmp")));
}

TEST_F(DurableFileTest, AReplacementLeavesNoTemporaryAndAFailureKeepsTheOldBytes) {
    ASSERT_TRUE(DurableFile::replaceWhole(path("a.json"), "new"));
    EXPECT_EQ(read("a.json"), "new");
    EXPECT_FALSE(fs::exists(path("a.json.tmp")));
    // A folder under the temporary's name makes the write fail before the real file is touched, so
    // the old bytes must survive.
    fs::create_directory(path("a.json.tmp"));
    EXPECT_FALSE(DurableFile::replaceWhole(path("a.json"), "newer"));
    EXPECT_EQ(read("a.json"), "new");
}

// The listener hears both outcomes with the reason of a failure: a tool can report a lost save.
TEST_F(DurableFileTest, TheWriteListenerHearsEveryReplacementAndWhyOneFailed) {
    struct Heard {
        std::string path;
        std::string bytes;
        std::string failure;
    };
    std::vector<Heard> heard;
    // The listener holds a reference to the local list, so it has to be taken off before this test
    // returns.
    DurableFile::setWriteListener(
        [&heard](const std::string& path, const std::string& bytes, const char* failure) {
            // A null reason means success and is stored as "ok", since a string cannot be built
            // from a null pointer.
            heard.push_back({path, bytes, failure != nullptr ? failure : "ok"});
        });
    fs::create_directory(path("b.json.tmp"));
    EXPECT_TRUE(DurableFile::replaceWhole(path("a.json"), "new"));
    EXPECT_FALSE(DurableFile::replaceWhole(path("b.json"), "lost"));
    EXPECT_FALSE(DurableFile::replaceWhole(path("missing/c.json"), "lost too"));
    DurableFile::setWriteListener(nullptr);
    // Writing works without a listener as well, and the count of three below shows that this write
    // was not heard.
    EXPECT_TRUE(DurableFile::replaceWhole(path("a.json"), "unheard"));

    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].path, path("a.json"));
    EXPECT_EQ(heard[0].bytes, "new");
    EXPECT_EQ(heard[0].failure, "ok");
    EXPECT_EQ(heard[1].path, path("b.json"));
    EXPECT_EQ(heard[1].bytes, "lost");
    // The reason is the system's own error text, here for the folder in the way and below for the
    // parent folder that does not exist.
    EXPECT_EQ(heard[1].failure, "Is a directory");
    EXPECT_EQ(heard[2].failure, "No such file or directory");
}

}  // namespace
