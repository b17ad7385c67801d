#pragma once

#include <memory>

#include "game/rewards/GiftDataModel.h"

// The offers of the gift screen and the timed gift table, built from the saved counters and the
// two gift tables.
namespace GiftOffers {

// The text key of the online gift's name.
extern const char* const kOnlineNameKey;

// The online gift of timed-reward record `index`, its countdown the saved one; null when the
// chain has no such record.
std::unique_ptr<GiftDataModel> online(int index);
// The online gift of the saved current index.
std::unique_ptr<GiftDataModel> currentOnline();
// The new-player pack of the next level; null after the last.
std::unique_ptr<GiftDataModel> newPlayer();
// The VIP daily pack; null when its record is missing or it was claimed today (or on a later
// day, with the clock set back).
std::unique_ptr<GiftDataModel> vipDaily();

// Rebuild a record in place after a claim or a purchase: false, with empty reward lists, when
// no next record exists.
bool refreshOnline(GiftDataModel& model);
bool refreshNewPlayer(GiftDataModel& model);

// The settings key of the last day the VIP daily pack was claimed.
extern const char* const kVipDayKey;
// Records today as that day, kept on disk at once.
void recordVipClaim();

}  // namespace GiftOffers
