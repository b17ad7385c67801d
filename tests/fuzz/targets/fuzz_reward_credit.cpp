// The reward pop-up's crediting: the input picks a reward source (a reward table, the saved
// lottery board, or rewards given as raw numbers), the pop-up's mode and the VIP flag, then gives
// that source's text. The rewards are read as their producers read them and credited through the
// pop-up. A reward never takes anything: no store (gold, bag, skill uses, profile counters) may
// end below where it started, and none may change when no reward is of a positive count and a
// known type.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "FuzzInput.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Host.h"
#include "game/data/DictionaryTable.h"
#include "game/data/MyUtil.h"
#include "game/data/Scrambler.h"
#include "game/menu/FirstShowLayer.h"
#include "game/rewards/LotteryDrawLayer.h"

namespace {

constexpr int kGoldId = 1000;
constexpr int kItemType = 1;
constexpr int kSkillType = 2;
// Each credit saves; more rewards than a ten-draw's would only slow the run down.
constexpr std::size_t kMostRewards = 48;

struct Rewards {
    std::vector<int> ids;
    std::vector<int> types;
    std::vector<int> counts;

    void add(int id, int type, int count) {
        if (ids.size() < kMostRewards) {
            ids.push_back(id);
            types.push_back(type);
            counts.push_back(count);
        }
    }
    void addPairs(const std::map<int, int>& pairs, int type) {
        for (const auto& [id, count] : pairs) {
            add(id, type, count);
        }
    }
};

struct Source {
    // The file the input's text becomes: a table below "json/", or a save; none for the rewards
    // given as they are.
    const char* file;
    bool isSave;
    std::function<void(Rewards&, const std::string& text)> read;
};

// Three whole numbers of four bytes each (id, type, count) a reward, as a producer might hand
// them over unchecked.
void readTriples(Rewards& rewards, const std::string& text) {
    const auto number = [&text](std::size_t at) {
        uint32_t bits = 0;
        std::memcpy(&bits, text.data() + at, sizeof bits);
        return static_cast<int>(bits);
    };
    for (std::size_t at = 0; at + 12 <= text.size(); at += 12) {
        rewards.add(number(at), number(at + 4), number(at + 8));
    }
}

const std::vector<Source>& sources() {
    static const std::vector<Source> all = {
        {"dic_day.json", false,
         [](Rewards& rewards, const std::string&) {
             for (const SingPrizeInfo* day : *MyUtil::getSingInDailyInfo()) {
                 rewards.add(day->pid, day->type, day->num);
             }
         }},
        {"dic_zp.json", false,
         [](Rewards& rewards, const std::string&) {
             for (const auto& grade : *MyUtil::getPrizeInfo()) {
                 for (const PrizeInfo* prize : *grade.second) {
                     rewards.add(prize->pid, prize->type, prize->num);
                 }
             }
         }},
        {"dic_buy.json", false,
         [](Rewards& rewards, const std::string&) {
             for (const auto& pack : *MyUtil::getChargeMap()) {
                 for (const Items* item : pack.second->gpsid) {
                     rewards.add(item->pid, item->type, item->num);
                 }
             }
         }},
        {"dic_buy1.json", false,
         [](Rewards& rewards, const std::string&) {
             DictionaryTable* table = DictionaryTable::getInstance();
             table->getDicBuyModelByID(0);
             for (const auto& entry : table->buyModels) {
                 if (const DicBuy* pack = entry.second) {
                     rewards.add(kGoldId, kItemType, pack->getGold());
                     rewards.addPairs(pack->pnum, kItemType);
                     rewards.addPairs(pack->snum, kSkillType);
                 }
             }
         }},
        {"dic_reward.json", false,
         [](Rewards& rewards, const std::string&) {
             DictionaryTable* table = DictionaryTable::getInstance();
             table->getDicRewardModelByID(0);
             for (const auto& entry : table->rewardModels) {
                 if (const DicReward* gift = entry.second) {
                     rewards.add(kGoldId, kItemType, gift->getGold());
                     rewards.addPairs(gift->pnum, kItemType);
                     rewards.addPairs(gift->snum, kSkillType);
                 }
             }
         }},
        {"tb_current_prize.json", true,
         [](Rewards& rewards, const std::string&) {
             auto* made = new LotteryDrawLayer();
             const engine::RefPtr<LotteryDrawLayer> board(made);
             made->release();
             board->read();
             for (const PrizeInfo* prize : board->prizes) {
                 rewards.add(prize->pid, prize->type, prize->num);
             }
         }},
        {nullptr, false, readTriples},
    };
    return all;
}

// The dictionaries that the credited stores join with, as shipped.
void installDictionaries() {
    for (const char* table : {"dic_item.json", "dic_skill.json"}) {
        std::ifstream in(std::filesystem::path(PLAIN_CONTENT_DIR) / "json" / table,
                         std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Scrambler::apply(text);
        FuzzFolder::writeResource(std::string("json/") + table, text);
    }
}

// Everything a reward can raise, by store and id.
std::map<std::string, long long> stores() {
    std::map<std::string, long long> figures;
    figures["gold"] = MyUtil::getUserGold();
    for (const PackageModel* item : MyUtil::getUserPackage()) {
        figures["item " + std::to_string(item->pid)] = item->number;
    }
    for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
        figures["skill " + std::to_string(skill.sid)] = skill.times;
    }
    for (const UserDataType counter :
         {USER_REVIVAL_NUM, USER_ENDLESS_START_NUM, USER_ENDLESS_END_NUM}) {
        figures["counter " + std::to_string(counter)] = MyUtil::getUserInfoByType(counter, 0);
    }
    return figures;
}

// Whether the pop-up may credit anything at all: a reward of a positive count, item or skill.
bool anyCreditable(const Rewards& rewards) {
    for (std::size_t i = 0; i < rewards.ids.size(); ++i) {
        if (rewards.counts[i] > 0 &&
            (rewards.types[i] == kItemType || rewards.types[i] == kSkillType)) {
            return true;
        }
    }
    return false;
}

// No store is missing afterwards or lower than before.
bool nothingTaken(const std::map<std::string, long long>& before,
                  const std::map<std::string, long long>& after) {
    return std::all_of(before.begin(), before.end(), [&after](const auto& entry) {
        const auto found = after.find(entry.first);
        return found != after.end() && found->second >= entry.second;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const Source& source = sources()[input.choose(sources().size())];
    const auto mode = static_cast<ShowModel>(input.choose(3));
    const bool vip = (input.pick() & 1) != 0;
    std::string text = input.rest();
    engine::testing::Host host;
    FuzzFolder::startInput();
    installDictionaries();
    FuzzFolder::restartGame();
    MyUtil::isEncoding = true;
    if (source.file != nullptr) {
        std::string stored = text;
        Scrambler::apply(stored);
        if (source.isSave) {
            FuzzFolder::writeSave(source.file, stored);
        } else {
            FuzzFolder::writeResource(std::string("json/") + source.file, stored);
        }
    }
    MyUtil::saveUserInfoByType(USER_PLAYER_VIP, vip ? 1 : 0, 0);
    Rewards rewards;
    source.read(rewards, text);
    const std::map<std::string, long long> before = stores();
    FirstShowLayer::showLottery(rewards.ids, rewards.types, rewards.counts, mode, nullptr, 0);
    const std::map<std::string, long long> after = stores();
    if (!nothingTaken(before, after) || (!anyCreditable(rewards) && after != before)) {
        __builtin_trap();
    }
    // Nothing read may be left for the leak check.
    engine::ResetRegistry::resetAll();
    return 0;
}
