#include "SaveChanges.h"

#include <map>

#include "engine/services/SettingsStore.h"
#include "game/data/MyUtil.h"

namespace {

constexpr int kGuideSteps = 5;
// The planes unlocked for gold; plane 100 always flies.
constexpr int kPlanesToUnlock[] = {101, 102, 103};

}  // namespace

SaveChanges::Snapshot SaveChanges::take() {
    Snapshot values;
    const std::vector<UserPassInfo> records = MyUtil::getUserPassInfoByType(0);
    values.emplace_back("stages passed", static_cast<long long>(records.size()));
    for (const UserPassInfo& record : records) {
        values.emplace_back("stage " + std::to_string(record.gkid) + " stars", record.gkstar);
    }
    for (const auto& [key, value] : *MyUtil::getUserInfo()) {
        values.emplace_back(key, value);
    }
    for (const auto& [fid, piece] : *MyUtil::getEquipmentsList(false)) {
        values.emplace_back("piece " + std::to_string(fid) + " level", piece->curLv);
        values.emplace_back("piece " + std::to_string(fid) + " star", piece->star);
    }
    for (const PackageModel* item : MyUtil::getUserPackage()) {
        values.emplace_back("bag " + std::to_string(item->pid), item->number);
    }
    // Reading the skills writes their files when they are missing: the snapshot leaves them out
    // until the game has written them, so that watching changes no save.
    if (MyUtil::isSaveFileExist(MyUtil::kSkillFile)) {
        for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
            values.emplace_back("skill " + std::to_string(skill.sid) + " uses", skill.times);
        }
    }
    if (MyUtil::isSaveFileExist(MyUtil::kSlotFile)) {
        const std::vector<int> slots = MyUtil::getSkillActiveInfo();
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            values.emplace_back("skill slot " + std::to_string(slot + 1), slots[slot]);
        }
    }
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    for (const int plane : kPlanesToUnlock) {
        values.emplace_back("plane " + std::to_string(plane) + " unlocked",
                            settings->getBoolForKey("unlockgp_" + std::to_string(plane), false));
    }
    for (int step = 1; step <= kGuideSteps; ++step) {
        const std::string key = "isXinShou" + std::to_string(step);
        values.emplace_back("guide step " + std::to_string(step) + " done",
                            settings->getBoolForKey(key, true) ? 0 : 1);
    }
    return values;
}

std::string SaveChanges::describe(const Snapshot& before, const Snapshot& after) {
    std::map<std::string, long long> old(before.begin(), before.end());
    std::string text;
    const auto add = [&text](const std::string& change) {
        text += (text.empty() ? "" : ", ") + change;
    };
    for (const auto& [name, value] : after) {
        const auto found = old.find(name);
        if (found == old.end()) {
            add(name + " new " + std::to_string(value));
            continue;
        }
        if (found->second != value) {
            add(name + " " + std::to_string(found->second) + " -> " + std::to_string(value));
        }
        old.erase(found);
    }
    for (const auto& [name, value] : before) {
        if (old.count(name) != 0) {
            add(name + " gone, was " + std::to_string(value));
        }
    }
    return text.empty() ? "none" : text;
}
