#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>

#include "HeadlessRun.h"
#include "TableRows.h"
#include "game/data/Scrambler.h"
#include "rapidjson/document.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

namespace {

using Edit = std::function<void(rapidjson::Document&)>;

enum class Harm { Edited, CutInHalf, Removed };

// How the road ends without the strict check.
enum class Ending {
    BackAtTheMenus,
    // The loading screen finds no battle to build: no stage, or no bullet to fire.
    NoBattle,
};

// A piece of the built pack damaged as hostile or broken content would be.
struct Damage {
    const char* name;
    // A file of the pack, relative to its root.
    const char* file;
    Harm harm;
    // Applied to the file's JSON when edited.
    Edit edit;
    // The start of what the strict check names; null for a pack the check passes.
    const char* strictMessage;
    Ending ending = Ending::BackAtTheMenus;
};

// The boss of stage 1 and its weapon set.
constexpr int kBoss = 1950;
constexpr rapidjson::SizeType kBossGroup = 4;
// A laser barrage of the boss's weapons.
constexpr int kBossLaser = 140;

rapidjson::Value& bossEntry(rapidjson::Document& script) {
    return script["data"][kBossGroup]["data"][0];
}

void setString(rapidjson::Document& document, rapidjson::Value& row, const char* key,
               const char* text) {
    row[key].SetString(text, document.GetAllocator());
}

// Every enemy of the script, so that the ones the autopilot shoots down carry it.
void setEveryEntry(rapidjson::Document& script, const char* key, const char* text) {
    for (rapidjson::Value& group : script["data"].GetArray()) {
        for (rapidjson::Value& entry : group["data"].GetArray()) {
            setString(script, entry, key, text);
        }
    }
}

void makeFlyBy(rapidjson::Document& script, rapidjson::Value& group) {
    setString(script, group, "isBoss", "2;6;300;1");
    group["data"].SetArray();
}

Edit removeFromEveryRow(const char* key) {
    return [key](rapidjson::Document& table) {
        for (rapidjson::Value& row : table.GetArray()) {
            row.RemoveMember(key);
        }
    };
}

const Damage kDamages[] = {
    {"TruncatedScript", "stage/stage01.json", Harm::CutInHalf, nullptr,
     "stage/stage01.json is missing", Ending::NoBattle},
    {"MissingScript", "stage/stage01.json", Harm::Removed, nullptr, "stage/stage01.json is missing",
     Ending::NoBattle},
    {"ScriptDataOfTheWrongType", "stage/stage01.json", Harm::Edited,
     [](rapidjson::Document& script) { script["data"].SetInt(5); },
     "stage/stage01.json has no \"data\"", Ending::NoBattle},
    {"BossWithoutItsArmature", "animation/boss/boss_c1.ExportJson", Harm::Removed, nullptr,
     "armature animation/boss/boss_c1.ExportJson"},
    {"EmptyBulletTable", "json/dic_bullet.json", Harm::Edited,
     [](rapidjson::Document& table) { table.SetArray(); }, "bullet ", Ending::NoBattle},
    {"EnemyRowsWithoutImg", "json/dic_plane.json", Harm::Edited, removeFromEveryRow("img"),
     "enemy "},
    {"EnemyRowsWithoutWh", "json/dic_plane.json", Harm::Edited, removeFromEveryRow("wh"), "enemy "},
    {"EnemyRowsWithoutDir", "json/dic_plane.json", Harm::Edited, removeFromEveryRow("dir"),
     "enemy "},
    {"EnemyRowsWithoutRatio", "json/dic_plane.json", Harm::Edited, removeFromEveryRow("ratio"),
     "enemy "},
    {"EnemyRowsWithoutAnin", "json/dic_plane.json", Harm::Edited, removeFromEveryRow("anin"),
     "enemy "},
    {"BossHealthBarsBelowZero", "stage/stage01.json", Harm::Edited,
     [](rapidjson::Document& script) { setString(script, bossEntry(script), "hp", "6000;-3;0"); },
     "stage/stage01.json group 5 enemy 1 has a negative health bar count"},
    {"EntriesWithoutTheirFields", "stage/stage01.json", Harm::Edited,
     [](rapidjson::Document& script) {
         for (rapidjson::Value& group : script["data"].GetArray()) {
             for (rapidjson::Value& entry : group["data"].GetArray()) {
                 entry.RemoveMember("hp");
                 entry.RemoveMember("btA");
             }
         }
     },
     "stage/stage01.json group 1 enemy 1 has no \"hp\""},
    {"EmptiedGroups", "stage/stage01.json", Harm::Edited,
     [](rapidjson::Document& script) {
         for (rapidjson::Value& group : script["data"].GetArray()) {
             group["data"].SetArray();
         }
     },
     "stage/stage01.json group 1 has no enemies"},
    // A fly-by lists no enemies: it shows the stage's boss, which the last group makes.
    {"FlyByOfTheStagesBoss", "stage/stage01.json", Harm::Edited,
     [](rapidjson::Document& script) { makeFlyBy(script, script["data"][0]); }, nullptr},
    {"FlyByWithoutABossToShow", "stage/stage01.json", Harm::Edited,
     [](rapidjson::Document& script) {
         makeFlyBy(script, script["data"][0]);
         script["data"][kBossGroup]["data"].SetArray();
     },
     "stage/stage01.json group 1 has no enemies"},
    {"BossPartRestingAWave", "json/dic_boss_wp.json", Harm::Edited,
     [](rapidjson::Document& table) {
         setString(table, rowWhere(table, "wpid", 833), "btA", "142,0,50;0,0,0");
     },
     nullptr},
    {"BossLaserOfASpriteBullet", "json/barrage.json", Harm::Edited,
     [](rapidjson::Document& table) {
         setString(table, rowWhere(table, "barrageid", kBossLaser), "xyridt", "0,60,0,101,0");
     },
     "bullet 101 (named by barrage 140"},
    {"BossRatioFarBelowZero", "json/dic_plane.json", Harm::Edited,
     [](rapidjson::Document& table) {
         rowWhere(table, "planeid", kBoss)["ratio"].SetDouble(-1e30);
     },
     "enemy 1950"},
    {"EnemyHitPointsPast32Bits", "stage/stage01.json", Harm::Edited,
     [](rapidjson::Document& script) {
         setString(script, script["data"][0]["data"][0], "hp", "2147483648;0");
     },
     "stage/stage01.json group 1 enemy 1 has hit points out of range"},
    {"DropScoreAtTheTop", "stage/stage01.json", Harm::Edited,
     [](rapidjson::Document& script) { setEveryEntry(script, "drop", "0;1,0,0;2147483647"); },
     nullptr},
    {"JewelCountsPast32Bits", "stage/stage01.json", Harm::Edited,
     [](rapidjson::Document& script) {
         setEveryEntry(script, "drop", "0;2147483647,2147483647,50000000;100");
     },
     nullptr},
    {"FiftyMillionJewels", "stage/stage01.json", Harm::Edited,
     [](rapidjson::Document& script) { setEveryEntry(script, "drop", "0;50000000,0,0;100"); },
     nullptr},
    // The gift screen's third new-player row selling the result dialog's pack: the stage road
    // plays, and only the strict check names it.
    {"GiftRowSellingAnotherPack", "json/dic_buy.json", Harm::Edited,
     [](rapidjson::Document& table) {
         rapidjson::Value& pack = rowWhere(table, "id", 12);
         setString(table, pack, "info1", "Double your rewards");
         setString(table, pack, "gpsid", "1,1000,2000,0;2,9999,1,0;");
     },
     "json/dic_buy1.json row 3 (\"Starter pack III\") sells dic_buy.json row 12"},
    {"BossWeaponLayerPast32Bits", "json/dic_boss_wp.json", Harm::Edited,
     [](rapidjson::Document& table) {
         for (rapidjson::Value& row : table.GetArray()) {
             setString(table, row, "xycf", "-80,30,3000000000,0,3");
         }
     },
     nullptr},
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// Stage 1's road on a copy of the built pack with one piece damaged, on a save folder of its own.
class DamagedPackTest : public ::testing::TestWithParam<Damage> {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pack-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        std::filesystem::copy(CONTENT_DIR, scratch + "/content",
                              std::filesystem::copy_options::recursive);
        damage(GetParam());
        options.contentDir = scratch + "/content";
        options.saveDir = scratch + "/save";
        options.fixedClock = true;
        options.clockTime = 1767225600.0;
        options.road = HeadlessRun::Road::Stage;
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }

    void damage(const Damage& damage) const {
        const std::string path = scratch + "/content/" + damage.file;
        switch (damage.harm) {
            case Harm::CutInHalf:
                write(path, read(path).substr(0, read(path).size() / 2));
                return;
            case Harm::Removed:
                ASSERT_TRUE(std::filesystem::remove(path));
                return;
            case Harm::Edited:
                break;
        }
        std::string text = read(path);
        Scrambler::apply(text);
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        ASSERT_FALSE(document.HasParseError()) << damage.file;
        damage.edit(document);
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        std::string damaged(buffer.GetString(), buffer.GetSize());
        Scrambler::apply(damaged);
        write(path, damaged);
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string scratch;
    HeadlessRun::Options options;
};

// The strict check names the damaged piece before the road; a pack it passes must play.
TEST_P(DamagedPackTest, TheStrictCheckNamesTheDamagedPiece) {
    options.strictAssets = true;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    if (GetParam().strictMessage == nullptr) {
        EXPECT_TRUE(result.ok) << result.message;
        return;
    }
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.message, ::testing::StartsWith(std::string("damaged content pack: ") +
                                                      GetParam().strictMessage));
}

// Without the check the game keeps its fallbacks: the road ends within its frame limit, at a
// result or back at the menus, with nothing undefined and nothing leaked on the way.
TEST_P(DamagedPackTest, WithoutTheCheckTheRoadEndsWithinItsFrameLimit) {
    // The whole stage takes under 3,400 frames.
    options.frameLimit = 8000;
    const HeadlessRun::Result result = HeadlessRun::play(options);
    switch (GetParam().ending) {
        case Ending::BackAtTheMenus:
            EXPECT_TRUE(result.ok) << result.message;
            EXPECT_THAT(result.log, ::testing::Contains(::testing::HasSubstr("back at the menus")));
            break;
        case Ending::NoBattle:
            EXPECT_THAT(result.message, ::testing::StartsWith("no battle came"));
            // The road names the damaged piece too, the stage script by its file.
            EXPECT_THAT(result.message,
                        ::testing::HasSubstr(std::string("(damaged content pack: ") +
                                             GetParam().strictMessage));
            EXPECT_THAT(result.log, ::testing::Contains(::testing::HasSubstr(
                                        "the battle loading screen went back to the menus")));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedPackTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
