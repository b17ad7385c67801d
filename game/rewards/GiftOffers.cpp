/*
 * Turns the saved counters and table records into offers for the screen. The building functions
 * return a new record or null, while the refresh functions rewrite an existing one, so that cells
 * pointing at it stay valid. Both paths share the same helpers, which append rewards and therefore
 * need empty lists.
 */
#include "game/rewards/GiftOffers.h"

#include "engine/services/SettingsStore.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/DicBuy.h"
#include "game/data/DicReward.h"
#include "game/data/DictionaryTable.h"
#include "game/data/MyUtil.h"
#include "game/rewards/GiftRewards.h"

namespace GiftOffers {

const char* const kOnlineNameKey = "wjzxljsj...";
const char* const kVipDayKey = "VIPday";

namespace {

constexpr int kOnlineType = 1;
constexpr int kNewPlayerType = 2;
constexpr int kVipType = 3;
// The VIP daily pack's record in the gift-pack table.
constexpr int kVipDailyRecord = 10;

int savedIndex() {
    return static_cast<int>(MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0));
}

DicBuy* nextNewPlayerPack() {
    const long long level = MyUtil::getUserInfoByType(USER_NEW_PLAY_INDEX, 0);
    // The saved level is the last one reached, so the pack wanted is one higher: level 0 gives
    // record 1, level 3 gives record 4.
    return DictionaryTable::getInstance()->getDicBuyModelByID(static_cast<int>(level + 1));
}

void showPack(GiftDataModel& model, const DicBuy& pack) {
    model.price = pack.getAmount();
    model.name = pack.getInfo1();
    GiftRewards::fill(model, pack);
}

// Fills the online gift of record `index`; false when there is none.
bool showOnline(GiftDataModel& model, int index) {
    // The lookup comes before any write, so a missing record leaves the countdown, name and
    // rewards as they were.
    const DicReward* gift = DictionaryTable::getInstance()->getDicRewardModelByID(index);
    if (gift == nullptr) {
        return false;
    }
    model.countdown = static_cast<int>(MyUtil::getUserInfoByType(USER_ONLINE_GIFT, index));
    GiftRewards::fill(model, *gift);
    return true;
}

}  // namespace

std::unique_ptr<GiftDataModel> online(int index) {
    auto model = std::make_unique<GiftDataModel>();
    model->type = kOnlineType;
    if (!showOnline(*model, index)) {
        return nullptr;
    }
    // The name is set here and not in showOnline, because it is the same for the whole chain and a
    // refresh keeps it.
    model->name = MyUtil::getChineseByKey(kOnlineNameKey);
    return model;
}

std::unique_ptr<GiftDataModel> currentOnline() {
    return online(savedIndex());
}

std::unique_ptr<GiftDataModel> newPlayer() {
    auto model = std::make_unique<GiftDataModel>();
    model->type = kNewPlayerType;
    // The condition is evaluated before the move, so the model is already filled when it is handed
    // over; on false it is destroyed on return.
    return refreshNewPlayer(*model) ? std::move(model) : nullptr;
}

std::unique_ptr<GiftDataModel> vipDaily() {
    const DicBuy* pack = DictionaryTable::getInstance()->getDicBuyModelByID(kVipDailyRecord);
    const int lastDay = engine::SettingsStore::getInstance()->getIntegerForKey(kVipDayKey, 0);
    // With 120 saved, the pack is withheld while getToday gives 120 or less and comes back at 121.
    if (pack == nullptr || lastDay >= Tools::getToday()) {
        return nullptr;
    }
    auto model = std::make_unique<GiftDataModel>();
    model->type = kVipType;
    showPack(*model, *pack);
    return model;
}

bool refreshOnline(GiftDataModel& model) {
    // Emptied before the lookup, since filling appends: without this the next gift would show the
    // old rewards as well.
    GiftRewards::empty(model);
    return showOnline(model, savedIndex());
}

bool refreshNewPlayer(GiftDataModel& model) {
    GiftRewards::empty(model);
    const DicBuy* pack = nextNewPlayerPack();
    if (pack == nullptr) {
        return false;
    }
    // Reached only when a pack exists; otherwise the id, price and name remain those of the
    // previous pack, beside empty reward lists.
    model.recordId = pack->getID();
    showPack(model, *pack);
    return true;
}

void recordVipClaim() {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    // Writes the value that vipDaily compares, so the pack is refused when the offers are next
    // built on the same day.
    settings->setIntegerForKey(kVipDayKey, Tools::getToday());
    // Kept at once: after a crash the pack must not be claimable a second time today.
    settings->flush();
}

}  // namespace GiftOffers
