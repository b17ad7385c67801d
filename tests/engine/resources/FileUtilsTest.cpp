/*
 * Checks how file names are turned into paths: search paths in order, then the resource root, with
 * absolute names taken as they are. SetUp writes the same file name into several folders with a
 * different text in each, so the text read back tells which one was found. Further tests cover the
 * memory of found names, which must follow changes of paths, root and disk, and the writable
 * folder. The object under test is shared through getInstance, so settings act on one common state
 * until a reset.
 */
#include "engine/resources/FileUtils.h"

#include "engine/base/ResetRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

using engine::FileUtils;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& text) {
    // An output stream does not create folders, so the parents have to exist first.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A resource root with the same name in several folders, plus a folder outside the root.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fileutils-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        root_ = (base_ / "content").string() + "/";
        outside_ = (base_ / "outside").string() + "/";
        // The text names the folder the file lies in, which lets a test see at once where a
        // look-up ended.
        writeFile(fs::path(root_) / "a.txt", "root");
        writeFile(fs::path(root_) / "json" / "a.txt", "json");
        writeFile(fs::path(root_) / "json" / "only.txt", "only");
        writeFile(fs::path(root_) / "Resources" / "a.txt", "res");
        writeFile(fs::path(outside_) / "a.txt", "outside");
        files()->setResourceRoot(root_);
    }
    void TearDown() override { fs::remove_all(base_); }

    // Fetches the instance at each use, so that no pointer is held across a reset.
    static FileUtils* files() { return FileUtils::getInstance(); }

    fs::path base_;
    std::string root_;
    std::string outside_;
};

struct LookupCase {
    std::vector<std::string> searchPaths;  // "@" stands for the folder outside the root
    std::string name;
    std::string expectedText;  // "" when the name must not resolve
};

// The case's name in the test's name.
void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name << " in";
    for (const std::string& path : c.searchPaths) {
        *out << " " << path;
    }
}

// Each LookupCase runs as a test of its own with freshly written folders.
class FileUtilsLookupTest : public FileUtilsTest,
                            public ::testing::WithParamInterface<LookupCase> {};

TEST_P(FileUtilsLookupTest, TriesSearchPathsInOrderThenTheRoot) {
    const LookupCase& c = GetParam();
    std::vector<std::string> paths;
    for (const std::string& path : c.searchPaths) {
        // The outside folder gets its name while the test runs, whereas the table is built
        // earlier; hence the "@" that is replaced here.
        paths.push_back(path == "@" ? outside_ : path);
    }
    files()->setSearchPaths(paths);
    const std::string name = c.name == "@a.txt" ? outside_ + "a.txt" : c.name;

    // Reading, asking for existence and resolving must agree on whether the name was found.
    EXPECT_EQ(files()->getStringFromFile(name), c.expectedText);
    EXPECT_EQ(files()->isFileExist(name), !c.expectedText.empty());
    EXPECT_EQ(files()->fullPathForFilename(name).empty(), c.expectedText.empty());
}

// "only.txt" with Resources alone is found neither there nor in the root, but adding "json" finds
// it. "json/only.txt" survives a missing search path, because the root is tried last and the name
// leads on from there. The absolute name skips the search paths, or the file in "json" would have
// won. The name "json" exists in the root but is a folder, so it does not resolve.
INSTANTIATE_TEST_SUITE_P(Lookups, FileUtilsLookupTest,
                         ::testing::Values(LookupCase{{"json", "Resources"}, "a.txt", "json"},
                                           LookupCase{{"Resources", "json"}, "a.txt", "res"},
                                           LookupCase{{"Resources/"}, "a.txt", "res"},
                                           LookupCase{{}, "a.txt", "root"},
                                           LookupCase{{"Resources"}, "only.txt", ""},
                                           LookupCase{{"Resources", "json"}, "only.txt", "only"},
                                           LookupCase{{"missing"}, "json/only.txt", "only"},
                                           LookupCase{{"@", "json"}, "a.txt", "outside"},
                                           LookupCase{{"json"}, "@a.txt", "outside"},
                                           LookupCase{{"json"}, "nothing.txt", ""},
                                           LookupCase{{"json"}, "", ""},
                                           LookupCase{{}, "json", ""}));

TEST_F(FileUtilsTest, ResolvesToThePathOfTheFileFound) {
    files()->addSearchPath("Resources");
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), root_ + "Resources/a.txt");
    // The missing slash is added when the path is stored, so the list reads back differently from
    // what was passed in.
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{"Resources/"});
}

TEST_F(FileUtilsTest, AddingToTheFrontTakesPrecedence) {
    files()->addSearchPath("json");
    files()->addSearchPath("Resources", true);
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"Resources/", "json/"}));
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "res");
}

TEST_F(FileUtilsTest, SearchPathsFollowALaterResourceRoot) {
    files()->addSearchPath("json");
    files()->setResourceRoot(outside_);
    // Search paths are kept relative to the root: the outside folder has no "json", so the look-up
    // falls through to its own a.txt.
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "outside");
    // The root is given without its closing slash here and must work all the same.
    files()->setResourceRoot(root_.substr(0, root_.size() - 1));
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "json");
}

// Found names are remembered, yet the look-up still follows the files on disk.
TEST_F(FileUtilsTest, RememberedNamesFollowFilesThatGoOrCome) {
    files()->setSearchPaths({"json", "Resources"});
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "json");
    fs::remove(fs::path(root_) / "json" / "a.txt");
    // The remembered path points to a file that has gone, so the search starts again and ends at
    // the next folder.
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "res");
    fs::remove(fs::path(root_) / "Resources" / "a.txt");
    fs::remove(fs::path(root_) / "a.txt");
    EXPECT_FALSE(files()->isFileExist("a.txt"));
    EXPECT_EQ(files()->resolvePath("a.txt"), "");
    // The failed look-ups just before must not be remembered, or the file would stay unfound after
    // its return.
    writeFile(fs::path(root_) / "json" / "a.txt", "back");
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "back");
}

TEST_F(FileUtilsTest, ChangedSearchPathsForgetRememberedNames) {
    files()->addSearchPath("json");
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "json");
    // "a.txt" is already remembered as the one in "json". Unless the new path clears that memory,
    // the old file would still be read although Resources now comes first.
    files()->addSearchPath("Resources", true);
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "res");
    files()->setSearchPaths({});
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "root");
    files()->setSearchPaths({"json"});
    files()->setResourceRoot(outside_);
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "outside");
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
    // The length is given because the text contains a zero byte, at which a plain conversion would
    // stop after the first letter. The high byte and the line ending catch a change of text on
    // reading.
    const std::string bytes("a\0b\r\n\xff\x01 end", 11);
    writeFile(fs::path(root_) / "bin.dat", bytes);
    writeFile(fs::path(root_) / "empty.txt", "");
    EXPECT_EQ(files()->getStringFromFile("bin.dat"), bytes);
    EXPECT_EQ(files()->getStringFromFile("empty.txt"), "");
    // An empty file and a missing one both read as "", so only this check tells them apart.
    EXPECT_TRUE(files()->isFileExist("empty.txt"));
}

TEST_F(FileUtilsTest, WritablePathAlwaysEndsWithASlash) {
    files()->setWritablePath(outside_.substr(0, outside_.size() - 1));
    EXPECT_EQ(files()->getWritablePath(), outside_);
    files()->setWritablePath(outside_);
    EXPECT_EQ(files()->getWritablePath(), outside_);
}

TEST_F(FileUtilsTest, WithoutAHostPathTheWritablePathIsAnExistingPrivateFolder) {
    const std::string path = files()->getWritablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), '/');
    EXPECT_TRUE(fs::is_directory(path));
    // The new instance must find the same default folder again, not make another one.
    FileUtils::reset();
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), path);
}

// Each test starts on a fresh install: no save of an earlier one is found there.
TEST_F(FileUtilsTest, AResetEmptiesTheDefaultWritableFolder) {
    const std::string path = files()->getWritablePath();
    fs::create_directories(path + "kept");
    std::ofstream(path + "kept/save.json") << "{}";
    std::ofstream(path + "save.json") << "{}";
    // The reset clears the files and the nested folder but leaves the writable folder itself in
    // place.
    engine::ResetRegistry::resetAll();
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::is_empty(path));
}

TEST_F(FileUtilsTest, EveryRegistryResetForgetsPathsAndRoot) {
    // The second round shows that the reset still reaches FileUtils after it has been reset once.
    for (int round = 0; round < 2; ++round) {
        files()->addSearchPath("json");
        engine::ResetRegistry::resetAll();
        EXPECT_TRUE(files()->getSearchPaths().empty()) << "round " << round;
        EXPECT_EQ(files()->getResourceRoot(), "");
    }
}

}  // namespace
