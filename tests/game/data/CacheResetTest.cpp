/*
 * Checks that data cached by MyUtil does not outlive a reset. Each RefillCase writes a file, reads
 * it through a cache, then does the same with other content in a new TableFolder and expects the
 * new content. A separate test calls resetAll directly to check the scrambling flag.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "TableFolder.h"
#include "engine/base/ResetRegistry.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace {

// A cache filled before a reset is read again from the files after it, as in a new process.
struct RefillCase {
    // Serves as the file name, the printed form of the case and the base of the test name.
    const char* name;
    bool save;
    const char* before;
    const char* after;
    // Maps whatever the cache holds to "before" or "after", so one test body fits the different
    // kinds of table.
    std::function<std::string()> read;
};

void PrintTo(const RefillCase& c, std::ostream* out) {
    *out << c.name;
}

class CacheRefillTest : public ::testing::TestWithParam<RefillCase> {};

void store(const TableFolder& folder, const RefillCase& c, const char* text) {
    if (c.save) {
        folder.writeSave(c.name, text);
    } else {
        folder.writeTable(c.name, text);
    }
}

TEST_P(CacheRefillTest, IsReadAfreshAfterAReset) {
    const RefillCase& c = GetParam();
    {
        const TableFolder folder;
        store(folder, c, c.before);
        EXPECT_EQ(c.read(), "before");
    }
    const TableFolder folder;
    store(folder, c, c.after);
    EXPECT_EQ(c.read(), "after");
}

INSTANTIATE_TEST_SUITE_P(
    Caches, CacheRefillTest,
    ::testing::Values(
        RefillCase{"dic_bullet.json", false, R"([{"bulletid":1,"img":"before"}])",
                   R"([{"bulletid":1,"img":"after"}])",
                   [] {
                       const BulletModel* bullet = MyUtil::getBulletById(1);
                       // Cutting at the dot ignores an added extension. Without a dot, find
                       // returns npos and substr keeps the whole name.
                       return bullet == nullptr ? std::string()
                                                : bullet->image.substr(0, bullet->image.find('.'));
                   }},
        RefillCase{"dic_my.json", false, R"({"k":"before"})", R"({"k":"after"})",
                   [] { return MyUtil::getChineseByKey("k"); }},
        RefillCase{"tb_user_info.json", true, R"({"goldNum":1})", R"({"goldNum":2})",
                   [] { return std::string(MyUtil::getUserGold() == 1 ? "before" : "after"); }}),
    [](const ::testing::TestParamInfo<RefillCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            // GoogleTest accepts only letters, digits and underscores here, so "dic_my.json"
            // becomes "dic_my_json". The cast is needed because isalnum is undefined for negative
            // char values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(CacheResetTest, ScramblingIsOffAgainAfterAReset) {
    MyUtil::isEncoding = true;
    engine::ResetRegistry::resetAll();
    EXPECT_FALSE(MyUtil::isEncoding);
}

}  // namespace
