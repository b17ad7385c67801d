#pragma once

// Ids of the pack offers of "json/dic_buy.json" that screens open by number.
namespace pack_id {

constexpr int kTopUp = 1;
constexpr int kSkillSlot = 2;
constexpr int kSkillUses = 3;
constexpr int kSkillPage = 4;
constexpr int kRevive = 5;
constexpr int kEndlessItems = 6;
constexpr int kPlane102 = 7;
constexpr int kPlane101 = 8;
constexpr int kVip = 9;
// The new-player packs: the first level's, then one id up per level taken.
constexpr int kNewPlayerFirst = 10;
constexpr int kNewPlayerLast = 12;
constexpr int kSingleDraw = 13;
constexpr int kTenDraws = 14;
constexpr int kEndlessIntro = 15;
constexpr int kPlane103 = 30;

}  // namespace pack_id
