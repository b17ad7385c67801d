/*
 * Damages one content table at a time and checks that the game's readers fall back to empty or
 * neutral results. A case ties a file to a probe, which tells whether real rows came through, and
 * to lookups of ids the table lacks. One test runs the probes on undamaged content to prove that
 * they can see rows. The parameterized test then crosses the tables with the kinds of damage: it
 * stores the damaged text, probes, looks up the unknown ids and probes again.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ContentFolder.h"
#include "Damage.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/DicBuy.h"
#include "game/data/DicReward.h"
#include "game/data/DictionaryTable.h"
#include "game/data/GPlane.h"
#include "game/data/JewelArrange.h"
#include "game/data/MissileInfo.h"
#include "game/data/MyUtil.h"
#include "game/data/ParticleModel.h"
#include "game/data/ShakeModel.h"
#include "game/data/StageInfo.h"
#include "game/data/Track.h"
#include "game/data/WuQiHz.h"

namespace {

// The lookups below rely on no table having a row with this id.
constexpr int kUnknownId = 987654;

// One content file and what its readers must do with it.
struct TableCase {
    // Path below the content root.
    const char* file;
    // Reads through the game's readers; true when a row of the shipped table came through.
    std::function<bool()> readsShippedRow;
    // By-id lookups for ids the table lacks; each must give null or the neutral value.
    std::function<void()> expectUnknownIdsNeutral;
};

// Looks inside the forms because the set itself is no proof: its parts can come from
// json/dic_boss_hz.json while json/dic_boss_wp.json, the table under test, gave nothing. A form
// that was not filled has an empty awp.
bool hasWeaponForms(int setId) {
    for (const auto& part : MyUtil::getWuQiHzById(setId)) {
        for (const WuQiHz& form : part) {
            if (!form.awp.empty()) {
                return true;
            }
        }
    }
    return false;
}

// The list call must come before the header is looked at, as the header is a shared instance that
// describes the stage just read. One sign of content is enough for true, so a false result means
// no groups, no music and no background. The stage99 lookup runs after stage01 has been read, so
// it also fails if the earlier stage's header is left in place.
bool readsStage(const char* path) {
    const auto groups = MyUtil::getStageListInfo(path);
    const StageInfo* header = StageInfo::getInstance();
    return (groups != nullptr && !groups->empty()) || !header->music.empty() ||
           header->bgModel != nullptr;
}

// Tests refer to a case by its index here, and the suite takes its range from the size, so a new
// row is tested without further changes. The list is built on first use, which keeps it
// independent of the order in which static objects are set up.
const std::vector<TableCase>& tableCases() {
    static const std::vector<TableCase> cases = {
        {"json/dic_my.json", [] { return !MyUtil::getChineseByKey("sq021").empty(); },
         [] { EXPECT_EQ(MyUtil::getChineseByKey("no-such-key"), ""); }},
        {"json/dic_my2.json", [] { return !MyUtil::getChineseByKey2("hello").empty(); },
         [] { EXPECT_EQ(MyUtil::getChineseByKey2("no-such-key"), ""); }},
        {"json/dic_tips.json", [] { return !MyUtil::getRandomTip().empty(); }, [] {}},
        {"json/dic_item.json", [] { return MyUtil::getPackageModelById(100, 2) != nullptr; },
         [] {
             EXPECT_EQ(MyUtil::getPackageModelById(kUnknownId, 1), nullptr);
             EXPECT_EQ(MyUtil::getPackageModelById(kUnknownId, 2), nullptr);
             EXPECT_EQ(MyUtil::getXHNumberByXHId(kUnknownId), 0);
         }},
        {"json/dic_skill.json", [] { return MyUtil::getSkillModelById(100) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getSkillModelById(kUnknownId), nullptr); }},
        {"json/dic_skill_up.json", [] { return !MyUtil::getSkillUpModelBySid(100).time.empty(); },
         [] {
             // This lookup returns an object, not a pointer, so an unknown id shows as three empty
             // lists.
             const SkillUpModel unknown = MyUtil::getSkillUpModelBySid(kUnknownId);
             EXPECT_TRUE(unknown.time.empty() && unknown.number.empty() && unknown.val.empty());
         }},
        {"json/dic_skill_gold_up.json", [] { return !MyUtil::getSkillUpFunction().empty(); },
         [] {}},
        {"json/dic_bullet.json", [] { return MyUtil::getBulletById(101) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getBulletById(kUnknownId), nullptr); }},
        {"json/barrage.json", [] { return MyUtil::getBarrageById(1) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getBarrageById(kUnknownId), nullptr); }},
        {"json/barrage_a.json", [] { return MyUtil::getBarrageById(1001) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getBarrageById(kUnknownId), nullptr); }},
        {"json/missiles.json", [] { return MyUtil::getMissileInfoById(1) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getMissileInfoById(kUnknownId), nullptr); }},
        {"json/dic_shake.json", [] { return MyUtil::getShakeModelById(1) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getShakeModelById(kUnknownId), nullptr); }},
        {"json/dic_particle.json", [] { return MyUtil::getParticleModelById(1) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getParticleModelById(kUnknownId), nullptr); }},
        {"json/dic_atk_up.json", [] { return MyUtil::getAddtionById(100) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getAddtionById(kUnknownId), nullptr); }},
        {"json/dic_lv_up.json", [] { return MyUtil::getLvUpById(100) != 0; },
         [] {
             EXPECT_EQ(MyUtil::getLvUpById(kUnknownId), 0);
             EXPECT_EQ(MyUtil::getChanceById(kUnknownId), 0);
             EXPECT_EQ(MyUtil::getHpbById(kUnknownId), 0);
             EXPECT_EQ(MyUtil::getOpAddtionById(kUnknownId, 1), 0);
             // Id 100 is one the probe finds, so these two calls test the second argument: 9 and
             // -1 must give 0 even for a known id.
             EXPECT_EQ(MyUtil::getOpAddtionById(100, 9), 0);
             EXPECT_EQ(MyUtil::getOpAddtionById(100, -1), 0);
         }},
        {"json/dic_boss_hz.json", [] { return !MyUtil::getWuQiHzById(1).empty(); },
         [] { EXPECT_TRUE(MyUtil::getWuQiHzById(kUnknownId).empty()); }},
        {"json/dic_boss_wp.json", [] { return hasWeaponForms(1); },
         [] {
             // The reader fills an object the caller passes in, so for an unknown id the form must
             // keep its initial state.
             WuQiHz form;
             MyUtil::getWuQiWpById(kUnknownId, form);
             EXPECT_TRUE(form.awp.empty());
             EXPECT_EQ(form.wpid, 0);
         }},
        {"json/dic_arrange.json", [] { return !MyUtil::getJewelArrangeVectorById(1).empty(); },
         [] { MyUtil::getJewelArrangeVectorById(kUnknownId); }},
        {"json/dic_plane.json", [] { return MyUtil::getPlaneById(1) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getPlaneById(kUnknownId), nullptr); }},
        {"json/dic_track.json", [] { return MyUtil::getTrackById(1) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getTrackById(kUnknownId), nullptr); }},
        {"json/fleet.json", [] { return MyUtil::getFleetById(1) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getFleetById(kUnknownId), nullptr); }},
        {"stage/stage01.json", [] { return readsStage("stage/stage01.json"); },
         [] { EXPECT_FALSE(readsStage("stage/stage99.json")); }},
        {"gk/1.json", [] { return !MyUtil::getStoryVectorByType(1, 3).empty(); },
         [] { EXPECT_TRUE(MyUtil::getStoryVectorByType(kUnknownId, 2).empty()); }},
        {"json/dic_bg_img.json", [] { return !MyUtil::getBgById(1).empty(); },
         [] { EXPECT_EQ(MyUtil::getBgById(kUnknownId), ""); }},
        {"json/dic_bg_stage.json", [] { return MyUtil::getBackgroudById(1) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getBackgroudById(kUnknownId), nullptr); }},
        {"json/dic_gk.json", [] { return MyUtil::getPassPropertyById(1) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getPassPropertyById(kUnknownId), nullptr); }},
        {"json/dic_pops.json", [] { return MyUtil::getPropDropById(5) != nullptr; },
         [] {
             // The row lookup has null for an unknown id, while the draw returns a number and
             // gives 0.
             EXPECT_EQ(MyUtil::getPropDropById(kUnknownId), nullptr);
             EXPECT_EQ(MyUtil::getPropTypeById(kUnknownId), 0);
         }},
        {"json/dic_fighter.json", [] { return MyUtil::getWPById(100) != nullptr; },
         [] { EXPECT_EQ(MyUtil::getWPById(kUnknownId), nullptr); }},
        {"json/dic_gold_up.json", [] { return MyUtil::getOpGoldlByLevel(1) != 0; },
         [] { EXPECT_EQ(MyUtil::getOpGoldlByLevel(kUnknownId), 0); }},
        {"json/dic_plane_up.json", [] { return MyUtil::getPlaneUpDataByIdAndLevel(100, 2) != 0; },
         [] {
             EXPECT_EQ(MyUtil::getPlaneUpDataByIdAndLevel(kUnknownId, 2), 0);
             // A known id with a level the table lacks must be as neutral as an unknown id.
             EXPECT_EQ(MyUtil::getPlaneUpDataByIdAndLevel(100, kUnknownId), 0);
             EXPECT_EQ(MyUtil::getPlaneUpShowDataByIdAndLevel(kUnknownId, 2), 0);
         }},
        {"json/dic_star_up.json", [] { return MyUtil::getOpLevelByStar(1) != 0; },
         [] {
             EXPECT_EQ(MyUtil::getOpLevelByStar(kUnknownId), 0);
             EXPECT_EQ(MyUtil::getOpNumberByStar(kUnknownId), 0);
         }},
        {"json/dic_fighter_growup.json", [] { return MyUtil::getPlaneGrowUp()->count(100) == 1; },
         [] { EXPECT_EQ(MyUtil::getPlaneGrowUp()->count(kUnknownId), 0u); }},
        {"json/dic_buy.json", [] { return MyUtil::getChargeMap()->count(1) == 1; },
         [] { EXPECT_EQ(MyUtil::getChargeMap()->count(kUnknownId), 0u); }},
        {"json/dic_zp.json", [] { return !MyUtil::getPrizeInfo()->at(1)->empty(); },
         [] {
             // The lists for grades 1 to 5 must exist even when the table is damaged, because the
             // probe above dereferences its entry without a null check.
             for (int grade = 1; grade <= 5; ++grade) {
                 EXPECT_NE(MyUtil::getPrizeInfo()->at(grade), nullptr) << grade;
             }
         }},
        {"json/dic_day.json",
         [] {
             // Either list counts as a row seen, so an unreadable table must leave both of them
             // empty.
             return !MyUtil::getSingInDailyInfo()->empty() || !MyUtil::getEveryDayGift().empty();
         },
         [] {}},
        {"json/dic_endless_Buff.json", [] { return !MyUtil::getEndlessBuffList()->empty(); },
         [] {}},
        {"json/gift/dic_gift01.json", [] { return !MyUtil::getChuangguanGift(1).empty(); }, [] {}},
        {"json/dic_honor.json", [] { return MyUtil::getAchievementCountByType(1) != 0; },
         [] {
             EXPECT_EQ(MyUtil::getAchievementCountByType(kUnknownId), 0);
             // These two results are not compared with anything; the calls just have to return on
             // a damaged table.
             MyUtil::getAchievementVector();
             MyUtil::getAchievementVector2();
         }},
        {"json/dic_buy1.json",
         [] { return DictionaryTable::getInstance()->getDicBuyModelByID(1) != nullptr; },
         [] {
             EXPECT_EQ(DictionaryTable::getInstance()->getDicBuyModelByID(kUnknownId), nullptr);
         }},
        {"json/dic_reward.json",
         [] { return DictionaryTable::getInstance()->getDicRewardModelByID(1) != nullptr; },
         [] {
             EXPECT_EQ(DictionaryTable::getInstance()->getDicRewardModelByID(kUnknownId), nullptr);
         }},
        {"json/dic_rank.json",
         [] {
             // As with the daily gifts, an unreadable table passes when both lists are empty.
             return !MyUtil::getRankListInfo()->empty() || !MyUtil::getRankTopListInfo()->empty();
         },
         [] {}},
        {"json/dic_name.json", [] { return !MyUtil::getRandomName().empty(); }, [] {}},
        {"json/dic_mg_name.json", [] { return !MyUtil::getPBNames()->empty(); }, [] {}},
    };
    return cases;
}

// The parameter is a pair: an index into tableCases() and the damage done to that table.
class DamagedTable : public ::testing::TestWithParam<std::tuple<size_t, Damage>> {
  protected:
    const TableCase& table() const { return tableCases()[std::get<0>(GetParam())]; }
    Damage damage() const { return std::get<1>(GetParam()); }

    // Built anew for each pair, as googletest makes a fixture object per test.
    ContentFolder content;
};

// The shipped tables read as rows, so an empty result below is the fallback and not a probe that
// never sees anything.
TEST(ShippedTable, EveryProbeSeesItsRows) {
    for (const TableCase& table : tableCases()) {
        ContentFolder content;
        // An expectation, not an assertion, so that one blind probe does not hide others further
        // down the list. The file is printed because the loop is a single test.
        EXPECT_TRUE(table.readsShippedRow()) << table.file;
    }
}

TEST_P(DamagedTable, FallsBackWithoutCrashing) {
    // The damaged text must be in place before the first reader runs, or a reader could keep rows
    // of the whole table.
    content.store(table().file, damage(), ContentFolder::shippedText(table().file));

    const bool readRow = table().readsShippedRow();
    // Other kinds of damage may leave text that still yields rows, so the probe's result is left
    // open for them.
    if (isUnreadable(damage())) {
        EXPECT_FALSE(readRow) << "a damaged table must read as empty";
    }
    table().expectUnknownIdsNeutral();
    // A second call must use what the first one cached (or read again) without failing.
    table().readsShippedRow();
}

// Googletest takes letters, digits and underscores in a test name, so json/dic_my.json becomes
// json_dic_my_json, followed by an underscore and the damage's name. Names must be unique, so two
// files may not differ in punctuation alone.
std::string caseName(const ::testing::TestParamInfo<DamagedTable::ParamType>& info) {
    std::string name = tableCases()[std::get<0>(info.param)].file;
    for (char& c : name) {
        // The cast is needed because isalnum is undefined for negative values, and a plain char
        // can be negative.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name + "_" + damageName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryTable, DamagedTable,
                         ::testing::Combine(::testing::Range<size_t>(0, tableCases().size()),
                                            ::testing::ValuesIn(allDamages())),
                         caseName);

}  // namespace
