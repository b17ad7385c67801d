// Data tables, plain or scrambled: the input is one table's text; every getter of that table then
// walks the records it read, and a few ids it cannot hold.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "FuzzInput.h"
#include "engine/base/ResetRegistry.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/DictionaryTable.h"
#include "game/data/GPlane.h"
#include "game/data/JewelArrange.h"
#include "game/data/MissileInfo.h"
#include "game/data/MyUtil.h"
#include "game/data/ParticleModel.h"
#include "game/data/Scrambler.h"
#include "game/data/ShakeModel.h"
#include "game/data/Track.h"
#include "game/data/WuQiHz.h"
#include "rapidjson/document.h"

namespace {

// Zero, its two neighbours and both ends of int, where adding to or negating a key would overflow.
const int kOddIds[] = {0, 1, -1, INT_MIN, INT_MAX};

// Every key of the map, then the odd ids.
template <class Map, class Lookup>
void eachId(const Map* table, Lookup lookup) {
    // A null table skips only this loop; the odd ids are still looked up. The lookup runs while
    // the map is being iterated, so it must not erase the current entry.
    if (table != nullptr) {
        for (const auto& entry : *table) {
            lookup(entry.first);
        }
    }
    for (const int id : kOddIds) {
        lookup(id);
    }
}

// The ids that the rows of an uncached table hold under `key`, then the odd ids.
std::vector<int> idsIn(const char* table, const char* key) {
    // Starting from the five odd ids means that a table which cannot be read, or whose root is not
    // an array, still leaves five ids to try.
    std::vector<int> ids(std::begin(kOddIds), std::end(kOddIds));
    rapidjson::Document document;
    if (MyUtil::readJsonTable(table, document) && document.IsArray()) {
        for (const rapidjson::Value& row : document.GetArray()) {
            // Repeated values are kept, so two rows with the same id make the caller look it up
            // twice.
            ids.push_back(MyUtil::getJsonInt(row, key));
        }
    }
    return ids;
}

// Follows the link between the two weapon tables: a set id gives parts, a part gives forms, and
// each form's wpid is looked up again.
void walkWeapons() {
    for (const int set : idsIn("dic_boss_hz.json", "id")) {
        for (const auto& part : MyUtil::getWuQiHzById(set)) {
            for (const WuQiHz& form : part) {
                // The lookup fills its second argument, so a new object is used each time and
                // nothing from an earlier wpid can show through.
                WuQiHz again;
                MyUtil::getWuQiWpById(form.wpid, again);
            }
        }
    }
    // Goes over the wpids a second time from their own table, which also reaches rows that no set
    // names.
    for (const int wpid : idsIn("dic_boss_wp.json", "wpid")) {
        WuQiHz form;
        MyUtil::getWuQiWpById(wpid, form);
    }
}

void walkFighterTables() {
    // The result is dropped. The call stands before eachId because eachId takes the pointer
    // weaponP by value, so whatever the first lookup fills has to be there by then.
    MyUtil::getWPById(0);
    eachId(MyUtil::weaponP, [](int fid) {
        MyUtil::getWPById(fid);
        // Each fid is tried with five levels, so two fighters plus the five odd ids make 7 * 5 =
        // 35 pairs, each given to both getters.
        for (const int lv : kOddIds) {
            MyUtil::getPlaneUpDataByIdAndLevel(fid, lv);
            MyUtil::getPlaneUpShowDataByIdAndLevel(fid, lv);
        }
    });
    // Another lookup made ahead of the loop, which dereferences planeUpData without a null test.
    MyUtil::getPlaneUpDataByIdAndLevel(0, 0);
    for (const auto& family : *MyUtil::planeUpData) {
        // The pairs above are mostly guesses; these are the fid and lv that rows really hold, so
        // the paths for a found row are reached too.
        for (const PlaneUpData& row : family.second) {
            MyUtil::getPlaneUpDataByIdAndLevel(row.fid, row.lv);
            MyUtil::getPlaneUpShowDataByIdAndLevel(row.fid, row.lv);
        }
    }
    for (const int value : kOddIds) {
        MyUtil::getOpGoldlByLevel(value);
        MyUtil::getOpLevelByStar(value);
        MyUtil::getOpNumberByStar(value);
    }
    MyUtil::getPlaneGrowUp();
}

void walkLevelTable() {
    MyUtil::getLvUpById(0);
    // As with the fighters, lvUpList is read only after a first lookup, and each fid then goes
    // through every getter keyed by it.
    eachId(MyUtil::lvUpList, [](int fid) {
        MyUtil::getLvUpById(fid);
        MyUtil::getChanceById(fid);
        MyUtil::getHpbById(fid);
        for (const int star : kOddIds) {
            MyUtil::getOpAddtionById(fid, star);
        }
    });
}

// Ties the resource path that the input is written to with the walk that reads it back.
struct Table {
    const char* file;
    std::function<void()> walk;
};

// Built on the first call and kept for the life of the process, so references into it stay valid
// between inputs. The input selects an entry by position, so adding or moving entries can change
// which table a saved input reaches.
const std::vector<Table>& tables() {
    static const std::vector<Table> list = {
        {"json/dic_my.json", [] { MyUtil::getChineseByKey("sq021"); }},
        {"json/dic_my2.json", [] { MyUtil::getChineseByKey2("hello"); }},
        {"json/dic_tips.json", [] { MyUtil::getRandomTip(); }},
        {"json/dic_item.json",
         [] {
             MyUtil::getPackageDicInfo();
             eachId(MyUtil::packageDic, [](int pid) {
                 MyUtil::getPackageModelById(pid, 1);
                 MyUtil::getPackageModelById(pid, 2);
                 MyUtil::getXHNumberByXHId(pid);
             });
         }},
        {"json/dic_skill.json",
         [] {
             MyUtil::getSkillModelDicInfo();
             eachId(MyUtil::skillDic, [](int sid) {
                 MyUtil::getSkillModelById(sid);
                 MyUtil::getSkillUpModelBySid(sid);
             });
         }},
        {"json/dic_skill_up.json",
         [] {
             // The ids come from the rows themselves and not from the skill map, so a sid that
             // occurs only in this table is still looked up.
             for (const int sid : idsIn("dic_skill_up.json", "sid")) {
                 MyUtil::getSkillUpModelBySid(sid);
             }
         }},
        {"json/dic_skill_gold_up.json", [] { MyUtil::getSkillUpFunction(); }},
        {"json/dic_bullet.json",
         [] {
             MyUtil::getBulletListInfo();
             eachId(MyUtil::bulletList, [](int id) { MyUtil::getBulletById(id); });
         }},
        {"json/barrage.json",
         [] {
             MyUtil::getBarrageListInfo();
             eachId(MyUtil::barrageList, [](int id) { MyUtil::getBarrageById(id); });
         }},
        {"json/barrage_a.json",
         [] {
             // Same walk as for barrage.json, with the input placed under the other file name.
             MyUtil::getBarrageListInfo();
             eachId(MyUtil::barrageList, [](int id) { MyUtil::getBarrageById(id); });
         }},
        {"json/missiles.json",
         [] {
             // No separate list loader is called here; a lookup of id 0 comes first, before
             // missileList is handed to eachId.
             MyUtil::getMissileInfoById(0);
             eachId(MyUtil::missileList, [](int id) { MyUtil::getMissileInfoById(id); });
         }},
        {"json/dic_shake.json",
         [] {
             MyUtil::getShakeModelListInfo();
             eachId(MyUtil::shakeList, [](int id) { MyUtil::getShakeModelById(id); });
         }},
        {"json/dic_particle.json",
         [] {
             MyUtil::getParticleModelListInfo();
             eachId(MyUtil::praticleList, [](int id) { MyUtil::getParticleModelById(id); });
         }},
        {"json/dic_atk_up.json",
         [] {
             MyUtil::getAddtionById(0);
             eachId(MyUtil::addtionList, [](int fid) { MyUtil::getAddtionById(fid); });
         }},
        {"json/dic_lv_up.json", walkLevelTable},
        {"json/dic_boss_hz.json", walkWeapons},
        {"json/dic_boss_wp.json", walkWeapons},
        {"json/dic_arrange.json",
         [] {
             MyUtil::getJewelArrange();
             eachId(MyUtil::jewelArrangeList,
                    [](int id) { MyUtil::getJewelArrangeVectorById(id); });
         }},
        {"json/dic_plane.json",
         [] {
             MyUtil::getPlaneListInfo();
             eachId(MyUtil::planeList, [](int id) { MyUtil::getPlaneById(id); });
         }},
        {"json/dic_track.json",
         [] {
             MyUtil::getTrackListInfo();
             eachId(MyUtil::trackList, [](int id) { MyUtil::getTrackById(id); });
         }},
        {"json/dic_bg_img.json",
         [] {
             MyUtil::getBgInfo();
             eachId(MyUtil::bgList, [](int id) { MyUtil::getBgById(id); });
         }},
        {"json/dic_bg_stage.json",
         [] {
             MyUtil::getBackgroudListInfo();
             MyUtil::getBackgroudSize();
             eachId(MyUtil::backgroundList, [](int id) { MyUtil::getBackgroudById(id); });
         }},
        {"json/dic_gk.json",
         [] {
             MyUtil::getPassPropertyById(0);
             eachId(MyUtil::passDicList, [](int id) { MyUtil::getPassPropertyById(id); });
         }},
        {"json/dic_pops.json",
         [] {
             MyUtil::getPropDropList();
             eachId(MyUtil::propDropList, [](int id) {
                 // Four calls for each id, so that a getter whose answer varies between calls gets
                 // more than one try on the same row.
                 for (int draw = 0; draw < 4; ++draw) {
                     MyUtil::getPropTypeById(id);
                 }
             });
         }},
        {"json/dic_fighter.json", walkFighterTables},
        {"json/dic_gold_up.json", walkFighterTables},
        {"json/dic_plane_up.json", walkFighterTables},
        {"json/dic_star_up.json", walkFighterTables},
        {"json/dic_fighter_growup.json", walkFighterTables},
        {"json/dic_buy.json", [] { MyUtil::getChargeMap(); }},
        {"json/dic_zp.json", [] { MyUtil::getPrizeInfo(); }},
        {"json/dic_day.json",
         [] {
             MyUtil::getSingInDailyInfo();
             MyUtil::getEveryDayGift();
         }},
        {"json/dic_endless_Buff.json", [] { MyUtil::getEndlessBuffList(); }},
        {"json/gift/dic_gift01.json",
         [] {
             for (const int stage : kOddIds) {
                 MyUtil::getChuangguanGift(stage);
             }
         }},
        {"json/dic_honor.json",
         [] {
             for (const int type : kOddIds) {
                 MyUtil::getAchievementCountByType(type);
             }
             MyUtil::getAchievementVector();
             MyUtil::getAchievementVector2();
             // INT_MAX is the largest amount an int can add. The vector is fetched again
             // afterwards so that the changed value is walked as well as the one first read.
             MyUtil::addAchievementValueByType(1, INT_MAX);
             MyUtil::getAchievementVector();
         }},
        {"json/dic_buy1.json",
         [] {
             DictionaryTable* gifts = DictionaryTable::getInstance();
             gifts->loadDicBuyModels();
             // buyModels is a member and not a pointer, so its address is never null; an empty map
             // just leaves the odd ids. The lambda copies the gifts pointer, not the table.
             eachId(&gifts->buyModels, [gifts](int id) { gifts->getDicBuyModelByID(id); });
         }},
        {"json/dic_reward.json",
         [] {
             DictionaryTable* gifts = DictionaryTable::getInstance();
             gifts->loadDicRewardModels();
             eachId(&gifts->rewardModels, [gifts](int id) { gifts->getDicRewardModelByID(id); });
         }},
        {"json/dic_rank.json",
         [] {
             MyUtil::getRankListInfo();
             MyUtil::getRankTopListInfo();
         }},
        {"json/dic_name.json", [] { MyUtil::getRandomName(); }},
        {"json/dic_mg_name.json", [] { MyUtil::getPBNames(); }},
        {"gk/1.json",
         [] {
             // The first argument stays 1 to match the file gk/1.json, while the kinds run from 0
             // to 3.
             for (int kind = 0; kind < 4; ++kind) {
                 MyUtil::getStoryVectorByType(1, kind);
             }
         }},
    };
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    // The index has to be below the list's size, since operator[] does not check it. The reference
    // points into the static list and so outlives this call.
    const Table& table = tables()[input.choose(tables().size())];
    const bool scrambled = (input.pick() & 1) != 0;
    std::string text = input.rest();
    // Must come before writeResource, so that the table is written into the folder as set up for
    // this input.
    FuzzFolder::startInput();
    // Scrambles the text in place before it is written, so the input itself is always the plain
    // form and a mutation changes the table's text directly.
    if (scrambled) {
        Scrambler::apply(text);
    }
    // Set in both cases because the flag is static and would otherwise carry over from one input
    // to the next. It must match the written text before the walk starts reading.
    MyUtil::isEncoding = scrambled;
    FuzzFolder::writeResource(table.file, text);
    table.walk();
    // Nothing read may be left for the leak check.
    engine::ResetRegistry::resetAll();
    return 0;
}
