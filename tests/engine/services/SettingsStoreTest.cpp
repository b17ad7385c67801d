/*
 * Settings are written, flushed and read back from a JSON file in a temporary folder made for the
 * test. Setters change memory, flush() saves it, and restart() throws the memory away so that the
 * next read comes from the file. Tests that touch the file directly first drain the save store,
 * which keeps them from racing a save in progress. Damaged files, extreme numbers and failed
 * writes get their own groups, where the rule is that a bad value yields the caller's default.
 */
#include "engine/services/SettingsStore.h"

#include "engine/base/ResetRegistry.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SaveStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using engine::FileUtils;
using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        // mkdtemp() replaces the X characters in place, so the string holds the real folder name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The slash is needed because filePath() simply joins folder and file name.
        folder_ = pattern + "/";
        FileUtils::getInstance()->setWritablePath(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static SettingsStore* store() { return SettingsStore::getInstance(); }

    // What a new process would see: nothing in memory, only the file.
    static void restart() { SettingsStore::reset(); }

    std::string filePath() const { return folder_ + "settings.json"; }

    // The file as the store left it on disk.
    std::string fileText() const {
        // Without this a save that was handed over but not yet written could be missed, and the
        // old text would be returned.
        engine::SaveStore::getInstance()->drain();
        std::ifstream in(filePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void writeSettingsFile(const std::string& text) const {
        engine::SaveStore::getInstance()->drain();
        // The stream is a temporary, so it is closed and its text written out when the statement
        // ends, before the store can read the file.
        std::ofstream(filePath(), std::ios::binary) << text;
    }

    std::string folder_;
};

// The same key is asked for with different defaults, which shows that a default is returned but
// not remembered. Reading alone must not create the file either.
TEST_F(SettingsStoreTest, AbsentKeysGiveTheCallersDefault) {
    EXPECT_TRUE(store()->getBoolForKey("isPlayMusic", true));
    EXPECT_FALSE(store()->getBoolForKey("isPlayMusic"));
    EXPECT_EQ(store()->getIntegerForKey("ZXday", 17), 17);
    EXPECT_EQ(store()->getIntegerForKey("ZXday"), 0);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("f", 2.5f), 2.5f);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("d", -1.25), -1.25);
    EXPECT_EQ(store()->getStringForKey("username", "none"), "none");
    EXPECT_EQ(store()->getStringForKey("username"), "");
    EXPECT_FALSE(fs::exists(filePath()));
}

void writeOneOfEach(SettingsStore* settings) {
    settings->setBoolForKey("fir", false);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int and has
    // no negative literal of its own.
    settings->setIntegerForKey("chuangguantimes", -2147483647 - 1);
    settings->setIntegerForKey("page", 2147483647);
    settings->setFloatForKey("volume", 0.1f);
    settings->setDoubleForKey("ratio", 1.0 / 3.0);
    settings->setStringForKey("username", "pilot");
}

// The defaults given here differ from the stored values, so a lost key cannot pass unnoticed.
// Floats are compared exactly, as saving must not round them.
void expectOneOfEach(SettingsStore* settings) {
    EXPECT_FALSE(settings->getBoolForKey("fir", true));
    EXPECT_EQ(settings->getIntegerForKey("chuangguantimes", 5), -2147483647 - 1);
    EXPECT_EQ(settings->getIntegerForKey("page"), 2147483647);
    EXPECT_EQ(settings->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(settings->getDoubleForKey("ratio"), 1.0 / 3.0);
    EXPECT_EQ(settings->getStringForKey("username"), "pilot");
}

TEST_F(SettingsStoreTest, EveryTypeSurvivesAFlushAndARestart) {
    writeOneOfEach(store());
    // The first check reads from memory and the one after the restart from the file, so a failure
    // tells which side lost the value.
    expectOneOfEach(store());
    ASSERT_TRUE(store()->flush());
    restart();
    expectOneOfEach(store());
}

// Both a changed value and a new key fall back to the last flush: 101 returns to 100, and the flag
// is absent again.
TEST_F(SettingsStoreTest, UnflushedWritesAreLostOnRestart) {
    store()->setIntegerForKey("ZXday", 100);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("ZXday", 101);
    store()->setBoolForKey("isXinShou1", true);
    restart();
    EXPECT_EQ(store()->getIntegerForKey("ZXday"), 100);
    EXPECT_FALSE(store()->getBoolForKey("isXinShou1"));
}

TEST_F(SettingsStoreTest, ARegistryResetIsARestart) {
    for (int round = 0; round < 2; ++round) {
        // A registry reset reaches beyond the settings store, so the writable path is set again
        // before the file is used.
        FileUtils::getInstance()->setWritablePath(folder_);
        store()->setIntegerForKey("lianxu", round + 1);
        ASSERT_TRUE(store()->flush());
        // This value is never flushed. If the reset saved pending changes, 50 would come back in
        // place of the round's number.
        store()->setIntegerForKey("lianxu", 50);
        engine::ResetRegistry::resetAll();
        FileUtils::getInstance()->setWritablePath(folder_);
        EXPECT_EQ(store()->getIntegerForKey("lianxu"), round + 1);
    }
}

TEST_F(SettingsStoreTest, NothingWrittenAndNeverFlushedLeavesNoFile) {
    store()->setStringForKey("deviceID", "abc");
    // Dropping the memory does not save it first, so neither the value nor a file is left.
    restart();
    EXPECT_EQ(store()->getStringForKey("deviceID"), "");
    EXPECT_FALSE(fs::exists(filePath()));
}

class SettingsStringTest : public SettingsStoreTest,
                           public ::testing::WithParamInterface<std::string> {};

TEST_P(SettingsStringTest, AnyStringRoundTrips) {
    const std::string& value = GetParam();
    // The string serves as key and as value, so escaping is tested in both places, including an
    // empty key.
    store()->setStringForKey(value, value);
    ASSERT_TRUE(store()->flush());
    restart();
    // The default differs from the empty string, which tells a stored empty value from a missing
    // one.
    EXPECT_EQ(store()->getStringForKey(value, "default"), value);
}

// The entry with a zero byte gives its length, 10, because the constructor would otherwise stop
// after "nul".
INSTANTIATE_TEST_SUITE_P(
    Strings, SettingsStringTest,
    ::testing::Values(std::string("say \"hi\""), std::string("C:\\dir\\"),
                      std::string("tab\tnew\nline\rcr"), std::string("nul\0inside", 10),
                      std::string("\x01\x02\x1f\x7f"), std::string("\xe4\xb8\xad\xe6\x96\x87"),
                      std::string("\xff\xfe not utf-8"), std::string(""), std::string("}{\",:[]")));

TEST_F(SettingsStoreTest, FlushReplacesTheFileWithoutLeavingATemporary) {
    store()->setIntegerForKey("a", 1);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("b", 2);
    ASSERT_TRUE(store()->flush());
    // The second flush writes the whole set again, not just the new key.
    EXPECT_EQ(fileText(), "{\"a\":1,\"b\":2}");
    // One entry in the folder means that just the settings file is left. The count comes after
    // fileText(), whose drain lets the save finish first.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(SettingsStoreTest, AFailedFlushKeepsTheOldFileWhole) {
    store()->setStringForKey("username", "before");
    ASSERT_TRUE(store()->flush());
    // Reading the text also waits for the first save, so that save no longer needs the temporary
    // name when a folder takes it.
    const std::string before = fileText();
    // A folder where the temporary file should go makes the write fail.
    fs::create_directory(filePath() + ".tmp");

    store()->setStringForKey("username", "after");
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(fileText(), before);
    // The failed value lived in memory alone, so the restart brings back the earlier one.
    restart();
    EXPECT_EQ(store()->getStringForKey("username"), "before");
}

TEST_F(SettingsStoreTest, FlushIntoAMissingFolderReportsFailure) {
    FileUtils::getInstance()->setWritablePath(folder_ + "missing");
    store()->setBoolForKey("fir", false);
    // The store does not create the missing folder but reports the failure to its caller.
    EXPECT_FALSE(store()->flush());
}

class SettingsFileTest : public SettingsStoreTest,
                         public ::testing::WithParamInterface<const char*> {};

// An unusable file costs the stored values but does not block the store: reads give the default,
// and the next flush writes a good file over it.
TEST_P(SettingsFileTest, AnUnusableFileReadsAsEmptyAndIsReplacedOnFlush) {
    writeSettingsFile(GetParam());
    EXPECT_EQ(store()->getIntegerForKey("ZXday", 9), 9);
    store()->setIntegerForKey("ZXday", 3);
    ASSERT_TRUE(store()->flush());
    restart();
    EXPECT_EQ(store()->getIntegerForKey("ZXday"), 3);
}

// The last two are valid objects in which just the value is of no use, so they test the getter
// rather than the loading.
INSTANTIATE_TEST_SUITE_P(BadFiles, SettingsFileTest,
                         ::testing::Values("", "{\"ZXday\":", "[1,2]", "42", "not json",
                                           "{\"ZXday\":null}", "{\"ZXday\":[1]}"));

class DamagedSettingsTest : public SettingsStoreTest,
                            public ::testing::WithParamInterface<std::string> {};

// Before the damaged text is overwritten it is kept beside the settings file with ".bad" added to
// the name, byte for byte.
TEST_P(DamagedSettingsTest, AreKeptAsBadBeforeTheFlushReplacesThem) {
    writeSettingsFile(GetParam());
    EXPECT_EQ(store()->getIntegerForKey("ZXday", 9), 9);
    store()->setIntegerForKey("ZXday", 3);
    ASSERT_TRUE(store()->flush());
    std::ifstream kept(filePath() + ".bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), GetParam());
}

// The long bracket runs would exhaust the stack of a parser that recurses without a depth limit.
// The last one is balanced and still counts as damaged.
INSTANTIATE_TEST_SUITE_P(BadFiles, DamagedSettingsTest,
                         ::testing::Values("{\"ZXday\":", "[1,2]", "not json",
                                           std::string(200000, '['),
                                           std::string(100000, '[') + std::string(100000, ']')));

TEST_F(SettingsStoreTest, DoublesSurviveAFlushAndARestartBitForBit) {
    // The fixed seed gives the same values in every run, so a failure can be repeated.
    std::mt19937_64 bits(7);
    std::vector<double> values = {0.1, 1.0 / 3.0, std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min(), -2.5e-308};
    while (values.size() < 500) {
        const uint64_t pattern = bits();
        double value = 0.0;
        // Random bits are copied into a double to reach the whole range of exponents, which evenly
        // drawn numbers would hardly touch. Infinities and NaNs are skipped, as JSON has no form
        // for them.
        std::memcpy(&value, &pattern, sizeof value);
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    for (size_t i = 0; i < values.size(); ++i) {
        store()->setDoubleForKey("d" + std::to_string(i), values[i]);
    }
    // Several passes give a small loss in writing or reading the chance to show.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(store()->flush());
        restart();
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const double read = store()->getDoubleForKey("d" + std::to_string(i));
        // Comparing bytes also tells 0.0 from -0.0, which == would treat as equal.
        EXPECT_EQ(std::memcmp(&read, &values[i], sizeof read), 0) << i << ": " << values[i];
    }
}

// The largest double is about 1.797e308, so 1.8e308 cannot be held. That key is dropped and the
// other one stays.
TEST_F(SettingsStoreTest, ANumberBeyondTheDoubleRangeLeavesTheOtherKeys) {
    writeSettingsFile(R"({"big":1.8e308,"k":4})");
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("big", 2.0), 2.0);
    EXPECT_EQ(store()->getIntegerForKey("k"), 4);
    ASSERT_TRUE(store()->flush());
    // No setter was called, yet the flush writes the file again without the dropped key.
    EXPECT_EQ(fileText(), R"({"k":4})");
}

// A JSON value and what the getters should make of it. A field equal to the default used in the
// test, which is -1, -1.0, false or "dflt", means that this type cannot be read from the value.
struct ReadCase {
    const char* json;
    int asInt;
    double asDouble;
    bool asBool;
    const char* asString;
};

// The case's name in the test's name.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.json;
}

class SettingsReadTest : public SettingsStoreTest,
                         public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReadTest, ReadsAValueThroughEachGetter) {
    const ReadCase& c = GetParam();
    // The text is inserted as it stands, so 7 gives {"k":7} and a string case has to bring its own
    // quotes.
    writeSettingsFile(std::string("{\"k\":") + c.json + "}");
    EXPECT_EQ(store()->getIntegerForKey("k", -1), c.asInt);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("k", -1.0), c.asDouble);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("k", -1.0f), static_cast<float>(c.asDouble));
    EXPECT_EQ(store()->getBoolForKey("k", false), c.asBool);
    EXPECT_EQ(store()->getStringForKey("k", "dflt"), c.asString);
}

// Fractions are cut towards zero, so 2.75 reads as 2 and -2.75 as -2. 4294967296 is 2 to the power
// of 32 and gives the default as an int instead of wrapping to 0. Types are not converted into
// each other: 7 is not a true flag, and the text "12" is not a number.
INSTANTIATE_TEST_SUITE_P(Values, SettingsReadTest,
                         ::testing::Values(ReadCase{"7", 7, 7.0, false, "dflt"},
                                           ReadCase{"2.75", 2, 2.75, false, "dflt"},
                                           ReadCase{"-2.75", -2, -2.75, false, "dflt"},
                                           ReadCase{"1e30", -1, 1e30, false, "dflt"},
                                           ReadCase{"1.8e308", -1, -1.0, false, "dflt"},
                                           ReadCase{"-1.8e308", -1, -1.0, false, "dflt"},
                                           ReadCase{"4294967296", -1, 4294967296.0, false, "dflt"},
                                           ReadCase{"true", -1, -1.0, true, "dflt"},
                                           ReadCase{"\"12\"", -1, -1.0, false, "12"}));

// A key holds one value whatever its type, so the int replaces the text and the string getter
// falls back to its default.
TEST_F(SettingsStoreTest, AValueMayChangeItsType) {
    store()->setStringForKey("k", "text");
    store()->setIntegerForKey("k", 4);
    EXPECT_EQ(store()->getIntegerForKey("k"), 4);
    EXPECT_EQ(store()->getStringForKey("k", "gone"), "gone");
}

TEST_F(SettingsStoreTest, ANonFiniteNumberStillLeavesAReadableFile) {
    store()->setDoubleForKey("bad", std::numeric_limits<double>::infinity());
    store()->setIntegerForKey("good", 5);
    ASSERT_TRUE(store()->flush());
    restart();
    EXPECT_EQ(store()->getIntegerForKey("good"), 5);
    // The infinity was saved as 0 and not left out, since a missing key would give the default
    // 1.0.
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("bad", 1.0), 0.0);
}

}  // namespace
