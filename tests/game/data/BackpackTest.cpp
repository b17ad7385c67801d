/*
 * Exercises the backpack store, a singleton that keeps numbered entries of string pairs and saves
 * them as a JSON array in which the position is the number. Each test sets up a TableFolder before
 * it touches the store, and counts on starting with no entries. Changes stay in memory until
 * saveBackPck writes the file.
 */
#include <gtest/gtest.h>

#include <string>

#include "TableFolder.h"
#include "game/data/JsonFileUtil.h"
#include "game/data/MyUtil.h"

namespace {

std::string backpackPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "321.json";
}

TEST(Backpack, LoadingWithoutAFileCreatesAnEmptyArray) {
    TableFolder folder;
    JsonFileUtil::getInstance()->loadBackPack();
    EXPECT_EQ(folder.readSave("321.json"), "[]");
    EXPECT_TRUE(JsonFileUtil::getInstance()->entries.empty());
}

TEST(Backpack, AddedEntryIsNumberOneAfterAnEmptyEntryZero) {
    TableFolder folder;
    MyUtil::isEncoding = true;
    JsonFileUtil* store = JsonFileUtil::getInstance();
    store->addBackPack({{"pid", "100"}, {"name", "Falcon"}});
    // Number one is already taken, so this second add leaves no trace in the saved file.
    store->addBackPack({{"pid", "101"}});
    store->saveBackPck();
    EXPECT_EQ(folder.readSave("321.json"), R"([{},{"name":"Falcon","pid":"100"}])");
}

TEST(Backpack, RemovingTakesNumberOneOnly) {
    TableFolder folder;
    JsonFileUtil* store = JsonFileUtil::getInstance();
    store->delBackPack({});
    EXPECT_TRUE(store->entries.empty());
    // The lookup returns a reference into the store, and asking for a number that is not there
    // creates it.
    store->getbackPackByID(0)["a"] = "b";
    store->addBackPack({{"c", "d"}});
    // The argument matches nothing stored, yet number one goes: it does not select what is
    // removed.
    store->delBackPack({{"x", "y"}});
    store->saveBackPck();
    EXPECT_EQ(folder.readSave("321.json"), R"([{"a":"b"}])");
}

TEST(Backpack, LookupLoadsTheFileWhileTheStoreIsEmpty) {
    TableFolder folder;
    // Of two equal keys the first is kept, and the 5, which is not an object, reads as an empty
    // entry.
    folder.writeSave("321.json", R"([{"k":"zero"},{"k":"one","k":"again"},5])");
    JsonFileUtil* store = JsonFileUtil::getInstance();
    EXPECT_EQ(store->getbackPackByID(1).at("k"), "one");
    EXPECT_TRUE(store->getbackPackByID(2).empty());
    // Asking for number 7 adds it, so the save below writes eight elements, 0 to 7, with empty
    // objects in the gaps.
    EXPECT_TRUE(store->getbackPackByID(7).empty());
    store->saveBackPck();
    EXPECT_EQ(folder.readSave("321.json"), R"([{"k":"zero"},{"k":"one"},{},{},{},{},{},{}])");
}

TEST(Backpack, QuotesBackslashesAndControlBytesSurviveASave) {
    TableFolder folder;
    JsonFileUtil* store = JsonFileUtil::getInstance();
    const JsonFileUtil::Entry tricky{{"na\"me", "C:\\path \"quoted\""}, {"line", "a\nb\x01"}};
    store->getbackPackByID(0) = tricky;
    store->saveBackPck();
    const auto loaded = store->getDataWithJsonName(backpackPath());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.at(0), tricky);
}

TEST(Backpack, NegativeNumbersAreNotWrittenAndDoNotStallTheSave) {
    TableFolder folder;
    JsonFileUtil* store = JsonFileUtil::getInstance();
    // A JSON array has no position -1, so the save has to start at 0 and fill that gap with an
    // empty object.
    store->entries[-1] = {{"a", "b"}};
    store->entries[1] = {{"c", "d"}};
    store->saveBackPck();
    EXPECT_EQ(folder.readSave("321.json"), R"([{},{"c":"d"}])");
}

TEST(Backpack, RootThatIsNotAnArrayGivesNoEntriesAndIsKeptAside) {
    TableFolder folder;
    folder.writeSave("321.json", R"({"0":{"a":"b"}})");
    JsonFileUtil* store = JsonFileUtil::getInstance();
    EXPECT_TRUE(store->getDataWithJsonName(backpackPath()).empty());
    EXPECT_EQ(folder.readSave("321.json.bad"), R"({"0":{"a":"b"}})");
}

TEST(Backpack, FileIsNeverScrambled) {
    TableFolder folder;
    // Even with the flag on, the plain text below must load as it stands.
    MyUtil::isEncoding = true;
    folder.writeSave("321.json", R"([{"a":"b"}])");
    JsonFileUtil::getInstance()->loadBackPack();
    EXPECT_EQ(JsonFileUtil::getInstance()->entries.at(0).at("a"), "b");
}

}  // namespace
