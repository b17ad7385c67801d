/*
 * Checks the path from bytes on disk to values in the game: finding a file, undoing the XOR when
 * MyUtil::isEncoding is on, parsing the JSON and reading members with defaults. Saves go the other
 * way, through a temporary file that replaces the old one, and a save that does not parse is
 * copied to a name ending in .bad. The flag, the file paths and the cached tables are shared
 * static state, so a test sets what it needs before its first read. The splitting and day-count
 * helpers are checked with tables of cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

#include "TableFolder.h"
#include "engine/base/Clock.h"
#include "engine/resources/FileUtils.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/MyUtil.h"
#include "game/data/Scrambler.h"
#include "rapidjson/document.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that no line ending is translated. A file that cannot be opened gives an
// empty string, not an error.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The name is appended directly, so the writable path has to end with a separator.
std::string savePath(const std::string& name) {
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

// Every byte value, the key byte and zero included.
std::string everyByte() {
    std::string text;
    for (int byte = 0; byte < 256; ++byte) {
        text += static_cast<char>(byte);
    }
    return text;
}

TEST(DataFiles, ScrambledPackReadsTheSameAsThePlainOne) {
    engine::FileUtils::getInstance()->setResourceRoot(CONTENT_DIR);
    MyUtil::isEncoding = true;
    size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(PLAIN_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), PLAIN_CONTENT_DIR);
        const std::string scrambled = (fs::path(CONTENT_DIR) / relative).string();
        // The first check proves the packed file really is scrambled, the second that reading it
        // restores the plain bytes. A file absent from the pack reads as empty text and fails one
        // of the two.
        EXPECT_NE(readBytes(scrambled), readBytes(entry.path())) << relative;
        EXPECT_EQ(MyUtil::getStringFromName(scrambled), readBytes(entry.path())) << relative;
        ++compared;
    }
    // Without this the test would pass when the folder holds no JSON file and the loop compares
    // nothing.
    EXPECT_GT(compared, 0u);
}

TEST(DataFiles, TablesReadFromTheScrambledPack) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(CONTENT_DIR);
    // Tables are asked for by bare name, so the folders that may hold them have to be set before
    // the first lookup.
    files->setSearchPaths({"json", "Resources", "Resources/json"});
    MyUtil::isEncoding = true;
    EXPECT_EQ(MyUtil::getChineseByKey("sq021"), "Music");
    // Covers characters outside ASCII, whose several bytes must all come through the XOR intact.
    EXPECT_EQ(MyUtil::getChineseByKey("gold_sign"), "\u00d71000 \u2605");
    ASSERT_NE(MyUtil::getSkillModelById(104), nullptr);
    EXPECT_EQ(MyUtil::getSkillModelById(104)->sname, "Overdrive");
    EXPECT_EQ(MyUtil::getStoryVectorByType(1, 3).size(), 1u);
}

TEST(DataFiles, PlainTableReadWhileScramblingIsOnIsEmpty) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(PLAIN_CONTENT_DIR);
    files->setSearchPaths({"json"});
    // With the flag on, the XOR is applied to the plain text too and leaves no valid JSON. The
    // table then counts as empty and the key gives an empty string.
    MyUtil::isEncoding = true;
    EXPECT_EQ(MyUtil::getChineseByKey("sq021"), "");
}

TEST(DataFiles, MissingFileReadsAsEmptyText) {
    TableFolder folder;
    EXPECT_EQ(MyUtil::getStringFromName("nothing.json"), "");
    EXPECT_EQ(MyUtil::readSaveFile("nothing.json"), "");
    EXPECT_FALSE(MyUtil::isSaveFileExist("nothing.json"));
}

TEST(DataFiles, BareNameIsFoundAlongTheSearchPathsAndFullPathUsedAsItIs) {
    TableFolder folder;
    folder.writeTable("a.json", "[1]");
    folder.writeSave("b.json", "[2]");
    EXPECT_EQ(MyUtil::getStringFromName("a.json"), "[1]");
    EXPECT_EQ(MyUtil::getStringFromName(savePath("b.json")), "[2]");
    // A bare name is looked up among the resources and not in the writable folder, so a save is
    // found here only by its full path.
    EXPECT_EQ(MyUtil::getStringFromName("b.json"), "");
}

TEST(DataFiles, MissingTableStaysEmptyForTheRunEvenIfItAppearsLater) {
    TableFolder folder;
    EXPECT_EQ(MyUtil::getChineseByKey("sq021"), "");
    folder.writeTable("dic_my.json", R"({"sq021":"Music"})");
    EXPECT_EQ(MyUtil::getChineseByKey("sq021"), "");
    // The map exists but is empty: the failed load is remembered, which is why the file written
    // above is not picked up.
    ASSERT_NE(MyUtil::mapChinese, nullptr);
    EXPECT_TRUE(MyUtil::mapChinese->empty());
}

TEST(DataFiles, ScrambledSaveReadsBackByteForByteAndIsTheXorOnDisk) {
    TableFolder folder;
    MyUtil::isEncoding = true;
    // The byte run makes the text hold the key byte, which turns into zero on disk, and zero,
    // which turns into the key. Code that stopped at a zero byte would cut the text short.
    const std::string text = everyByte() + R"([{"pid":100,"number":10}])";
    ASSERT_TRUE(MyUtil::tryWriteStringToFile("tb_test.json", text));

    std::string expected = text;
    for (char& byte : expected) {
        // Works on unsigned char so that bytes above 127 are not sign-extended before the XOR.
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ Scrambler::kKey);
    }
    EXPECT_EQ(folder.readSave("tb_test.json"), expected);
    EXPECT_EQ(MyUtil::readSaveFile("tb_test.json"), text);
}

TEST(DataFiles, PlainSaveIsWrittenAsItIs) {
    TableFolder folder;
    MyUtil::writeStringToFile("tb_test.json", everyByte());
    EXPECT_EQ(folder.readSave("tb_test.json"), everyByte());
}

TEST(DataFiles, SecondWriteLeavesOnlyTheSecondText) {
    TableFolder folder;
    // The first text is longer than the second on purpose: if the file were overwritten without
    // being replaced or truncated, the tail of the first would remain after "[]".
    MyUtil::writeStringToFile("tb_test.json", R"([{"gkid":1,"gkstar":3}])");
    MyUtil::writeStringToFile("tb_test.json", "[]");
    EXPECT_EQ(folder.readSave("tb_test.json"), "[]");
    EXPECT_FALSE(fs::exists(savePath("tb_test.json.tmp")));
}

TEST(DataFiles, FailedWriteLeavesTheOldFileWhole) {
    TableFolder folder;
    folder.writeSave("tb_test.json", "[1,2,3]");
    // The temporary file cannot be created where a folder stands in its way.
    fs::create_directory(savePath("tb_test.json.tmp"));
    // Both ways of writing are tried. tryWriteStringToFile reports the failure; for
    // writeStringToFile the unchanged file is what shows that nothing was damaged.
    EXPECT_FALSE(MyUtil::tryWriteStringToFile("tb_test.json", "[]"));
    MyUtil::writeStringToFile("tb_test.json", "[]");
    EXPECT_EQ(folder.readSave("tb_test.json"), "[1,2,3]");
}

TEST(DataFiles, WriteOverAFolderFailsAndLeavesNoTemporaryFile) {
    TableFolder folder;
    // Here the temporary file can be created and it is the final replacement that fails, so the
    // writer has to remove the temporary file itself.
    fs::create_directory(savePath("tb_test.json"));
    EXPECT_FALSE(MyUtil::tryWriteStringToFile("tb_test.json", "[]"));
    EXPECT_TRUE(fs::is_directory(savePath("tb_test.json")));
    EXPECT_FALSE(fs::exists(savePath("tb_test.json.tmp")));
}

TEST(DataFiles, WriteIntoAMissingFolderFails) {
    TableFolder folder;
    // The writer does not create folders, so a writable path that does not exist makes the write
    // fail.
    engine::FileUtils::getInstance()->setWritablePath(savePath("no/such/folder/"));
    EXPECT_FALSE(MyUtil::tryWriteStringToFile("tb_test.json", "[]"));
    EXPECT_FALSE(MyUtil::isSaveFileExist("tb_test.json"));
}

// whole is the result expected from parseSaveText; keptAside tells whether a .bad copy must
// appear. They are separate because empty text is not a whole save, yet leaves nothing worth
// keeping.
struct SaveTextCase {
    const char* text;
    MyUtil::SaveRoot root;
    bool whole;
    bool keptAside;
};

// GoogleTest finds this overload by argument type and uses it to show the parameter instead of raw
// bytes.
void PrintTo(const SaveTextCase& c, std::ostream* out) {
    *out << (c.root == MyUtil::SaveRoot::Array ? "array " : "object ") << c.text;
}

class SaveTextTest : public ::testing::TestWithParam<SaveTextCase> {};

TEST_P(SaveTextTest, DamagedSaveIsKeptBesideIt) {
    const SaveTextCase& c = GetParam();
    TableFolder folder;
    folder.writeSave("tb_test.json", c.text);
    rapidjson::Document document;
    EXPECT_EQ(MyUtil::parseSaveText("tb_test.json", MyUtil::readSaveFile("tb_test.json"), c.root,
                                    document),
              c.whole);
    EXPECT_EQ(folder.hasSave("tb_test.json.bad"), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(folder.readSave("tb_test.json.bad"), c.text);
    }
    // The damaged save is copied, not moved: the original must still be in place with the same
    // text.
    EXPECT_EQ(folder.readSave("tb_test.json"), c.text);
}

// Text counts as damaged when it does not parse, such as the array cut off after its comma, and
// also when it is valid JSON with the wrong root, such as "[]" where an object is expected.
INSTANTIATE_TEST_SUITE_P(
    SaveTexts, SaveTextTest,
    ::testing::Values(SaveTextCase{"[{\"a\":1}]", MyUtil::SaveRoot::Array, true, false},
                      SaveTextCase{"{\"a\":1}", MyUtil::SaveRoot::Object, true, false},
                      SaveTextCase{"", MyUtil::SaveRoot::Array, false, false},
                      SaveTextCase{"[{\"a\":1},", MyUtil::SaveRoot::Array, false, true},
                      SaveTextCase{"{\"a\":1}", MyUtil::SaveRoot::Array, false, true},
                      SaveTextCase{"[]", MyUtil::SaveRoot::Object, false, true},
                      SaveTextCase{"garbage", MyUtil::SaveRoot::Object, false, true}));

TEST(DataFiles, WronglyScrambledSaveIsKeptAsItIsOnDisk) {
    TableFolder folder;
    folder.writeSave("tb_test.json", "[1,2]");
    MyUtil::isEncoding = true;
    rapidjson::Document document;
    EXPECT_FALSE(MyUtil::parseSaveText("tb_test.json", MyUtil::readSaveFile("tb_test.json"),
                                       MyUtil::SaveRoot::Array, document));
    // The copy must hold the bytes as they are on disk, not the garbled text that readSaveFile
    // made of them and passed to the parser.
    EXPECT_EQ(folder.readSave("tb_test.json.bad"), "[1,2]");
}

TEST(DataFiles, RowMembersReadAsZeroOrEmptyWhenAbsentOrMistyped) {
    rapidjson::Document row;
    // The first of two members with the same name counts, so n is 7. 3000000000 does not fit an
    // int and is clamped to 2147483647, while the 64-bit reader returns it in full. A number is
    // not turned into a string, nor a string into a number.
    row.Parse(R"({"n":7,"n":8,"big":3000000000,"f":2.75,"s":"text","t":5,"neg":-4})");
    EXPECT_EQ(MyUtil::getJsonInt(row, "n"), 7);
    EXPECT_EQ(MyUtil::getJsonInt(row, "absent"), 0);
    EXPECT_EQ(MyUtil::getJsonInt(row, "s"), 0);
    EXPECT_EQ(MyUtil::getJsonInt(row, "big"), 2147483647);
    EXPECT_EQ(MyUtil::getJsonInt(row, "neg"), -4);
    EXPECT_EQ(MyUtil::getJsonInt64(row, "big"), 3000000000LL);
    EXPECT_DOUBLE_EQ(MyUtil::getJsonDouble(row, "f"), 2.75);
    EXPECT_DOUBLE_EQ(MyUtil::getJsonDouble(row, "n"), 7.0);
    EXPECT_EQ(MyUtil::getJsonString(row, "s"), "text");
    EXPECT_EQ(MyUtil::getJsonString(row, "t"), "");
    EXPECT_EQ(MyUtil::getJsonString(row, "absent"), "");
    rapidjson::Document notAnObject;
    // RapidJSON's member lookup requires an object, so the reader has to check the type before it
    // searches an array.
    notAnObject.Parse("[1]");
    EXPECT_EQ(MyUtil::getJsonInt(notAnObject, "n"), 0);
}

struct SplitCase {
    std::string text;
    char separator;
    std::vector<std::string> pieces;
};

// Bytes outside printable ASCII are shown as hex, so the test names stay readable.
void PrintTo(const SplitCase& c, std::ostream* out) {
    for (const char byte : c.text + " at " + c.separator) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first comparison;
        // where it is unsigned, they fail the second. The mask below drops the sign extension, so
        // '\xff' prints as \xff and not as eight digits.
        if (byte >= 0x20 && byte < 0x7f) {
            *out << byte;
        } else {
            *out << "\\x" << std::hex << std::setw(2) << std::setfill('0')
                 << (static_cast<unsigned>(byte) & 0xffu) << std::dec;
        }
    }
}

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, CutsAtEverySeparator) {
    const SplitCase& c = GetParam();
    // MyUtil's version returns a heap-allocated vector that the caller has to delete, hence the
    // unique_ptr. The version in Tools must cut the text in the same way.
    const std::unique_ptr<std::vector<std::string>> pieces(
        MyUtil::splitString(c.text, c.separator));
    EXPECT_EQ(*pieces, c.pieces);
    EXPECT_EQ(Tools::splitString(c.text, c.separator), c.pieces);
}

// A text with n separators gives n + 1 pieces, empty ones included: "1;2;3;" has three and gives
// four, and empty text gives one empty piece. The last case passes its length because a string
// built from a plain literal would end at the zero byte.
INSTANTIATE_TEST_SUITE_P(Cases, SplitTest,
                         ::testing::Values(SplitCase{"", ';', {""}},
                                           SplitCase{"1;2;3", ';', {"1", "2", "3"}},
                                           SplitCase{"1;2;3;", ';', {"1", "2", "3", ""}},
                                           SplitCase{";;", ';', {"", "", ""}},
                                           SplitCase{"abc", ';', {"abc"}},
                                           SplitCase{"1,2;3,4", ',', {"1", "2;3", "4"}},
                                           SplitCase{"a#b##", '#', {"a", "b", "", ""}},
                                           SplitCase{"x\xffy", '\xff', {"x", "y"}},
                                           SplitCase{std::string("a\0b", 3), '\0', {"a", "b"}}));

struct DayCase {
    double seconds;
    int day;
};

void PrintTo(const DayCase& c, std::ostream* out) {
    *out << c.seconds;
}

class TodayTest : public ::testing::TestWithParam<DayCase> {};

// The day is the whole part of (seconds + 28800) / 86400. For 57600 that is 86400 / 86400 = 1,
// while 57599.9 still falls in day 0.
TEST_P(TodayTest, CountsWholeDaysInUtcPlusEight) {
    engine::Clock::setFixedTime(GetParam().seconds);
    EXPECT_EQ(Tools::getToday(), GetParam().day);
}

INSTANTIATE_TEST_SUITE_P(Cases, TodayTest,
                         ::testing::Values(DayCase{0.0, 0}, DayCase{57599.9, 0},
                                           DayCase{57600.0, 1}, DayCase{1798761600.0, 20819},
                                           DayCase{1798819199.0, 20819},
                                           DayCase{1798819200.0, 20820}));

TEST(DataFiles, ToolsIsOneInstanceWithAnEmptyBag) {
    Tools* tools = Tools::getInstance();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(Tools::getInstance(), tools);
    // The instance is shared within the process, so this holds only while nothing run earlier has
    // filled the bag.
    EXPECT_TRUE(tools->userPackages.empty());
}

}  // namespace
