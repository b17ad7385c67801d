/*
 * Walks the references of a stage script depth first, from its groups to the enemies, their tracks
 * and barrages, the bullets of those and the boss weapons, and stops at the first broken one. A
 * failing check stores its text in the walk's one problem string and returns false or null, so
 * callers just pass the failure up and run() hands back the string, empty when nothing failed.
 * Table rows are looked at both raw and through the game's readers, because the readers' defaults
 * would hide an absent field. Order matters: an armature has to be loaded by checkArmature before
 * a movement is looked up in it.
 */
#include "PackCheck.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ScreenAssetCheck.h"
#include "TableCheck.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/JsonText.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/GPlane.h"
#include "game/data/MyUtil.h"
#include "game/data/StageModel.h"
#include "game/data/Track.h"
#include "game/data/WuQiHz.h"
#include "rapidjson/document.h"

namespace {

// checkBullet takes the first file for bullet kind 2 and the second for the kinds above it.
const char* const kBulletArmatures[] = {"animation/barrage_tx/pb_class_a.ExportJson",
                                        "animation/barrage_tx/pb_class_b.ExportJson"};
// Bullets of a lower kind name no armature here, so for them checkBullet ends with the row's
// fields.
constexpr int kFirstArmatureBullet = 2;
// The enemy laser barrage types, normal and special, and the bullet kind they fire.
constexpr int kLaser = 4;
constexpr int kSpecialLaser = 10;
constexpr int kLaserBulletKind = 3;
constexpr int kNoBarrage = 0;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// One table as its file holds it, to see which fields a row gives; the game's readers fill
// defaults for the missing ones.
class RawTable {
  public:
    // A file that cannot be read or holds no array adds no rows and raises no error here; its ids
    // then turn up as missing, and files() still names it in the message. The id key is kept as a
    // bare pointer, so it has to outlive the table, as a string literal does.
    RawTable(std::initializer_list<const char*> files, const char* idKey) : idKey(idKey) {
        for (const char* file : files) {
            fileNames += (fileNames.empty() ? "" : " and ") + std::string(file);
            auto document = std::make_unique<rapidjson::Document>();
            if (MyUtil::readJsonTable(file, *document) && document->IsArray()) {
                documents.push_back(std::move(document));
            }
        }
    }

    // The last row of the id, as the readers keep it; null when there is none.
    const rapidjson::Value* row(int id) const {
        // Points into one of the documents, so the result is good only as long as this table
        // lives.
        const rapidjson::Value* found = nullptr;
        for (const auto& document : documents) {
            for (const rapidjson::Value& each : document->GetArray()) {
                const auto key = each.IsObject() ? each.FindMember(idKey) : each.MemberEnd();
                if (each.IsObject() && key != each.MemberEnd() && key->value.IsInt() &&
                    key->value.GetInt() == id) {
                    // The search goes on after a match, so an id found in both barrage files ends
                    // with the row of barrage_a.json, the later file.
                    found = &each;
                }
            }
        }
        return found;
    }

    const std::string& files() const { return fileNames; }

  private:
    const char* idKey;
    std::string fileNames;
    std::vector<std::unique_ptr<rapidjson::Document>> documents;
};

class Walk {
  public:
    explicit Walk(int stageId) : stageId(stageId) {}

    // Holds the script twice, as raw JSON for the fields and as the game reads it for the values,
    // and walks both in step.
    std::string run() {
        const std::string path = "stage/stage" + twoDigits(stageId) + ".json";
        rapidjson::Document script;
        const std::string text = MyUtil::getStringFromName(path);
        if (!engine::parseJson(script, text) || !script.IsObject()) {
            return path + " is missing or not a JSON object";
        }
        const auto groups = script.FindMember("data");
        if (groups == script.MemberEnd() || !groups->value.IsArray() || groups->value.Empty()) {
            return path + " has no \"data\" list of groups";
        }
        const std::unique_ptr<StageList> read = MyUtil::getStageListInfo(path);
        // Equal sizes let the loop below use one index for both lists. As the raw list is not
        // empty, they also make sure that back() has a group to return.
        if (read == nullptr || read->size() != groups->value.Size()) {
            return path + " cannot be read whole";
        }
        // Taken from the last group before the loop starts, because a backdrop group anywhere in
        // the script may be empty of enemies only when the script ends in a boss.
        const bool bossToShow = read->back()->makesBoss();
        for (rapidjson::SizeType index = 0; index < groups->value.Size(); ++index) {
            // Messages count from 1: index 0 of stage 3 reads "stage/stage03.json group 1".
            const std::string where = path + " group " + std::to_string(index + 1);
            if (!checkGroup(groups->value[index], *(*read)[index], bossToShow, where)) {
                break;
            }
        }
        return problem;
    }

  private:
    // Pads to at least two digits: 7 gives "07", 12 stays "12" and 100 stays "100".
    static std::string twoDigits(int number) {
        return (number < 10 ? "0" : "") + std::to_string(number);
    }

    // Returns false so that a check can record its message and fail in one statement. A second
    // call would replace the first message, which is why every caller stops at the first failure.
    bool fail(const std::string& text) {
        problem = text;
        return false;
    }

    // Looks at presence only: a field that holds null or a value of another type passes here.
    bool hasFields(const rapidjson::Value& row, std::initializer_list<const char*> fields,
                   const std::string& where) {
        if (!row.IsObject()) {
            return fail(where + " is not an object");
        }
        for (const char* field : fields) {
            if (!row.HasMember(field)) {
                return fail(where + " has no " + quoted(field));
            }
        }
        return true;
    }

    // The place passed in may itself be such a name, so messages nest into a trail: "bullet 5
    // (named by barrage 12 (named by stage/stage01.json group 1 enemy 2))".
    static std::string named(const char* kind, int id, const std::string& where) {
        return std::string(kind) + " " + std::to_string(id) + " (named by " + where + ")";
    }

    // The id's row, found by the game's reader too, with the fields; names what is missing.
    bool wholeRow(const RawTable& table, int id, bool read,
                  std::initializer_list<const char*> fields, const std::string& what) {
        const rapidjson::Value* raw = table.row(id);
        // An id that just one of the two lookups finds counts as missing too. Callers rely on this
        // to use the reader's pointer without a null test of their own after a success.
        if (raw == nullptr || !read) {
            return fail(what + " is missing from " + table.files());
        }
        return hasFields(*raw, fields, what);
    }

    bool checkGroup(const rapidjson::Value& raw, const StageModel& group, bool bossToShow,
                    const std::string& where) {
        if (!hasFields(raw, {"stage", "delay", "dType", "isBoss", "data"}, where)) {
            return false;
        }
        const rapidjson::Value& entries = raw["data"];
        const bool fleets = group.fleetIds != nullptr && !group.fleetIds->empty();
        const bool backdrop = group.isBossBackdrop() && bossToShow;
        // An empty enemy list is accepted in two cases: the group names fleets, or it is a
        // backdrop in a script that ends in a boss.
        if (!entries.IsArray() || (entries.Empty() && !fleets && !backdrop)) {
            return fail(where + " has no enemies");
        }
        // The loop over the enemies pairs raw and read entries by index, so their counts have to
        // agree first.
        if (group.entries == nullptr || group.entries->size() != entries.Size()) {
            return fail(where + " has enemies that cannot be read");
        }
        if (fleets) {
            for (int fleet : *group.fleetIds) {
                const PassInfoList* members = MyUtil::getFleetById(fleet);
                if (members == nullptr || members->empty()) {
                    return fail(where + " names fleet " + std::to_string(fleet) +
                                ", which is missing or empty");
                }
            }
        }
        for (rapidjson::SizeType index = 0; index < entries.Size(); ++index) {
            const std::string entryWhere = where + " enemy " + std::to_string(index + 1);
            // The fields go first, so that an absent one is named as absent instead of showing up
            // as a bad value in checkEntry.
            if (!hasFields(entries[index],
                           {"id", "pid", "tkid", "hp", "drop", "sExyt", "btA", "bLoop", "Anin"},
                           entryWhere) ||
                !checkEntry(*(*group.entries)[index], entryWhere)) {
                return false;
            }
        }
        // The weapon set is checked against the group's first enemy, whose armature has to hold
        // the weapons' movements. It comes after the loop because checkEntry has by then found
        // that enemy's plane.
        if (group.kind > 0 && group.bossWeaponSet > 0 && !group.entries->empty()) {
            return checkWeaponSet(group.bossWeaponSet, *(*group.entries).front(), where);
        }
        return true;
    }

    bool checkEntry(const PassInfo& entry, const std::string& where) {
        // NaN compares false with both bounds, so isfinite has to catch it. The upper bound is 2
        // to the power of 31, the first value that a 32-bit int cannot hold.
        if (!std::isfinite(entry.hp) || entry.hp <= 0 || entry.hp >= 2147483648.0f) {
            return fail(where + " has hit points out of range in \"hp\"");
        }
        if (entry.hpBars < 0) {
            return fail(where + " has a negative health bar count in \"hp\"");
        }
        // This comes before the movements below, since checkPlane is what loads the armature they
        // are looked up in.
        const GPlane* plane = checkPlane(entry.pid, where);
        if (plane == nullptr || !checkTrack(entry.trackId, where)) {
            return false;
        }
        for (const std::string& movement : *entry.anins) {
            // A plane whose dir is 1 gets no armature check in checkPlane, so its movement names
            // are passed over here as well.
            if (plane->dir != 1 && !checkMovement(*plane, movement, where + "'s \"Anin\"")) {
                return false;
            }
        }
        return checkWaves(*entry.waveBarrages, where);
    }

    // Gives the plane back for the caller's movement checks, or null once the problem is recorded.
    const GPlane* checkPlane(int pid, const std::string& where) {
        const std::string planeWhere = named("enemy", pid, where);
        const GPlane* plane = MyUtil::getPlaneById(pid);
        if (!wholeRow(planes, pid, plane != nullptr, {"img", "dir", "ratio", "bomb", "anin", "wh"},
                      planeWhere)) {
            return nullptr;
        }
        if (plane->img.empty() || plane->folder.empty()) {
            fail(planeWhere + " has no picture or an unknown kind in \"img\" or \"dir\"");
            return nullptr;
        }
        if (!std::isfinite(plane->ratio) || plane->ratio <= 0) {
            fail(planeWhere + " has a scale out of range in \"ratio\"");
            return nullptr;
        }
        // The short-circuit keeps the order: checkMovement uses the armature data without a null
        // test, so checkArmature has to have found it under the picture's name.
        if (plane->dir != 1 &&
            (!checkArmature("animation/" + plane->folder + "/" + plane->img + plane->extension,
                            plane->img, planeWhere) ||
             !checkMovement(*plane, plane->anin, planeWhere + "'s \"anin\""))) {
            return nullptr;
        }
        return plane;
    }

    // Besides checking, this loads the file into the shared store, where the movement lookups find
    // it afterwards. The file has to exist, be accepted by the store and hold an armature of the
    // given name.
    bool checkArmature(const std::string& file, const std::string& name, const std::string& where) {
        engine::ArmatureDataManager* store = engine::ArmatureDataManager::getInstance();
        if (!engine::FileUtils::getInstance()->isFileExist(file) ||
            !store->addArmatureFileInfo(file) || store->getArmatureData(name) == nullptr) {
            return fail("armature " + file + " of " + where + " is missing");
        }
        return true;
    }

    // An empty movement name is the armature's first movement.
    bool checkMovement(const GPlane& plane, const std::string& movement, const std::string& where) {
        const auto data = engine::ArmatureDataManager::getInstance()->getArmatureData(plane.img);
        if (movement.empty() ? data->movements.empty() : data->indexOfMovement(movement) < 0) {
            return fail("movement " + quoted(movement) + " of " + where +
                        " is missing from armature " + plane.img);
        }
        return true;
    }

    bool checkTrack(int trackId, const std::string& where) {
        const Track* track = MyUtil::getTrackById(trackId);
        const std::string trackWhere = named("track", trackId, where);
        if (!wholeRow(tracks, trackId, track != nullptr, {"xytr"}, trackWhere)) {
            return false;
        }
        if (track->points == nullptr || track->points->empty()) {
            return fail(trackWhere + " has no points in \"xytr\"");
        }
        for (const engine::Vec2& point : *track->points) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
                return fail(trackWhere + " has a point out of range in \"xytr\"");
            }
        }
        return true;
    }

    // Serves enemies and boss weapons alike. No waves at all, or waves of nothing but barrage 0,
    // pass.
    bool checkWaves(const std::vector<std::vector<int>>& waves, const std::string& where) {
        for (const std::vector<int>& wave : waves) {
            for (int barrage : wave) {
                // Barrage 0 is a wave that fires nothing: a part resting between its volleys.
                if (barrage != kNoBarrage && !checkBarrage(barrage, where)) {
                    return false;
                }
            }
        }
        return true;
    }

    bool checkBarrage(int barrageId, const std::string& where) {
        const std::string barrageWhere = named("barrage", barrageId, where);
        const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
        if (!wholeRow(barrages, barrageId, barrage != nullptr, {"xyz", "xyridt", "barType", "cis"},
                      barrageWhere)) {
            return false;
        }
        if (barrage->bulletIds == nullptr || barrage->bulletIds->empty()) {
            return fail(barrageWhere + " names no bullet in \"xyridt\"");
        }
        for (int bullet : *barrage->bulletIds) {
            if (!checkBullet(bullet, barrageWhere)) {
                return false;
            }
        }
        // The loop above has to come first: it has found the bullet's row, which checkLaserBullet
        // uses without a null test. Just the first bullet has to meet the laser's needs.
        if (barrage->barType == kLaser || barrage->barType == kSpecialLaser) {
            return checkLaserBullet(barrage->bulletIds->front(), barrageWhere);
        }
        return true;
    }

    // A laser plays its bullet's warm-up, head and body movements on the enemy armature bullet.
    bool checkLaserBullet(int bulletId, const std::string& where) {
        const std::string bulletWhere = named("bullet", bulletId, where);
        const BulletModel* bullet = MyUtil::getBulletById(bulletId);
        // This also guards the lookup below: for a bullet of kind 3, checkBullet has already
        // loaded pb_class_b.
        if (bullet->btype != kLaserBulletKind) {
            return fail(bulletWhere + " is no enemy armature bullet, which a laser needs");
        }
        const auto data = engine::ArmatureDataManager::getInstance()->getArmatureData("pb_class_b");
        // A bullet with the image "ray" needs the movements "ray", "ray_1" and "ray_2".
        for (const std::string& movement :
             {bullet->image, bullet->image + "_1", bullet->image + "_2"}) {
            if (data->indexOfMovement(movement) < 0) {
                return fail("movement " + quoted(movement) + " of " + bulletWhere +
                            " is missing from armature pb_class_b");
            }
        }
        return true;
    }

    bool checkBullet(int bulletId, const std::string& where) {
        const std::string bulletWhere = named("bullet", bulletId, where);
        const BulletModel* bullet = MyUtil::getBulletById(bulletId);
        if (!wholeRow(bullets, bulletId, bullet != nullptr, {"btype", "img", "wh"}, bulletWhere)) {
            return false;
        }
        if (bullet->btype < kFirstArmatureBullet) {
            return true;
        }
        // File and name are chosen by the same test and have to stay in step, or the name would be
        // looked up after loading the other file.
        const char* file = kBulletArmatures[bullet->btype == kFirstArmatureBullet ? 0 : 1];
        const std::string name =
            bullet->btype == kFirstArmatureBullet ? "pb_class_a" : "pb_class_b";
        if (!checkArmature(file, name, bulletWhere)) {
            return false;
        }
        const auto data = engine::ArmatureDataManager::getInstance()->getArmatureData(name);
        // An empty image gets no special case here, unlike an empty name in checkMovement.
        if (data->indexOfMovement(bullet->image) < 0) {
            return fail("movement " + quoted(bullet->image) + " of " + bulletWhere +
                        " is missing from armature " + name);
        }
        return true;
    }

    bool checkWeaponSet(int setId, const PassInfo& boss, const std::string& where) {
        const std::string setWhere = named("boss weapon set", setId, where);
        const std::vector<std::vector<WuQiHz>> parts = MyUtil::getWuQiHzById(setId);
        if (parts.empty()) {
            return fail(setWhere + " is missing from dic_boss_hz.json");
        }
        // checkEntry has passed for this enemy, so the plane is there.
        const GPlane* plane = MyUtil::getPlaneById(boss.pid);
        for (const std::vector<WuQiHz>& forms : parts) {
            for (const WuQiHz& form : forms) {
                const std::string formWhere =
                    "boss weapon " + std::to_string(form.wpid) + " of " + setWhere;
                // The form itself came from the game's reader, so true is passed for that half of
                // the test and the raw row decides.
                if (!wholeRow(weapons, form.wpid, true, {"xycf", "awp", "a1", "a2", "btA"},
                              formWhere) ||
                    !checkMovement(*plane, form.a1, formWhere + "'s \"a1\"") ||
                    !checkMovement(*plane, form.a2, formWhere + "'s \"a2\"") ||
                    !checkMovement(*plane, form.awp, formWhere + "'s \"awp\"") ||
                    !checkWaves(*form.waveBarrageIds, formWhere)) {
                    return false;
                }
            }
        }
        return true;
    }

    int stageId;
    // Empty as long as nothing has failed.
    std::string problem;
    // The raw tables are loaded while the Walk is constructed, before run() starts.
    RawTable planes{{"dic_plane.json"}, "planeid"};
    RawTable tracks{{"dic_track.json"}, "trackid"};
    RawTable barrages{{"barrage.json", "barrage_a.json"}, "barrageid"};
    RawTable bullets{{"dic_bullet.json"}, "bulletid"};
    RawTable weapons{{"dic_boss_wp.json"}, "wpid"};
};

}  // namespace

// Each step runs only when the ones before it found nothing, so a damaged table is reported ahead
// of a missing screen asset, and both ahead of the stage's own content.
std::string PackCheck::firstMissing(int stageId) {
    std::string missing = TableCheck::firstDamaged();
    if (missing.empty()) {
        missing = ScreenAssetCheck::firstMissing();
    }
    if (!missing.empty()) {
        return missing;
    }
    // A stage the stage table lacks has no script to check: the road names the stage itself.
    return MyUtil::getPassPropertyById(stageId) != nullptr ? Walk(stageId).run() : std::string();
}
