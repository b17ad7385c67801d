// The lottery wheel's board as data: drawn from the prize table, saved and restored, the grade
// draw and the two draw orders.
#include <cstdlib>
#include <string>

#include "engine/base/Random.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/data/RandomPick.h"
#include "game/rewards/Charging.h"
#include "game/rewards/LotteryDrawLayer.h"
#include "rapidjson/document.h"

namespace {

const char* const kBoardFile = "tb_current_prize.json";

constexpr int kBestGrade = 5;
constexpr int kOrderNumber = 100;
constexpr int kDrawsAfterTheTopPrize = 9;
constexpr int kGoldId = 1000;
constexpr int kItemType = 1;
constexpr int kSkillType = 2;

// How many prizes of each grade a board holds, best grade last.
struct GradeShare {
    int grade;
    int prizes;
};
// The shares add up to 3 + 3 + 3 + 2 + 1 = 12, the number of slots. If one changes, the sum must
// stay 12, or boardIsWhole rejects the saved board the next time it is read.
constexpr GradeShare kBoardShares[] = {{1, 3}, {2, 3}, {3, 3}, {4, 2}, {kBestGrade, 1}};

int uniformIndex(std::size_t count) {
    return engine::Random::getInstance().nextInt(0, static_cast<int>(count) - 1);
}

// The prize with the largest count among those that fit; the first of equal counts.
template <typename Fits>
PrizeInfo* largestCount(const engine::RefVector<PrizeInfo>& board, Fits fits) {
    PrizeInfo* best = nullptr;
    // Starts below 0 so that a prize with a count of 0 can still be chosen.
    int bestCount = -1;
    for (PrizeInfo* prize : board) {
        if (fits(*prize) && prize->num > bestCount) {
            best = prize;
            bestCount = prize->num;
        }
    }
    return best;
}

}  // namespace

// Of the whole values 0 to 100, 30 fall to grade 1, 30 to grade 2, 24 to grade 3, 15 to grade 4
// and two, 99 and 100, to grade 5.
int LotteryDrawLayer::gradeOfValue(int value) {
    if (value < 30) {
        return 1;
    }
    if (value < 60) {
        return 2;
    }
    if (value < 84) {
        return 3;
    }
    if (value < 99) {
        return 4;
    }
    return kBestGrade;
}

bool LotteryDrawLayer::boardIsWhole() const {
    if (prizes.size() != kSlots) {
        return false;
    }
    // Asks for one prize of each grade, not for the full shares, so twelve prizes split 8, 1, 1,
    // 1, 1 pass too.
    for (const GradeShare& share : kBoardShares) {
        bool found = false;
        for (const PrizeInfo* prize : prizes) {
            found = found || prize->ztype == share.grade;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

void LotteryDrawLayer::read() {
    prizes.clear();
    rapidjson::Document document;
    if (!MyUtil::parseSaveText(kBoardFile, MyUtil::readSaveFile(kBoardFile),
                               MyUtil::SaveRoot::Array, document)) {
        return;
    }
    for (const rapidjson::Value& entry : document.GetArray()) {
        // A prize that would take something is damage, as a grade out of range is.
        if (!entry.IsObject() || MyUtil::getJsonInt(entry, "num") < 0) {
            // Emptying the board makes the check after the loop fail, so this file is set aside by
            // the same path as an incomplete one.
            prizes.clear();
            break;
        }
        PrizeInfo* prize = PrizeInfo::create();
        prize->id = MyUtil::getJsonInt(entry, "id");
        prize->ztype = MyUtil::getJsonInt(entry, "ztype");
        prize->type = MyUtil::getJsonInt(entry, "type");
        prize->pid = MyUtil::getJsonInt(entry, "pid");
        prize->num = MyUtil::getJsonInt(entry, "num");
        prizes.pushBack(prize);
    }
    if (!boardIsWhole()) {
        MyUtil::keepDamagedSaveFile(kBoardFile);
        prizes.clear();
    }
}

void LotteryDrawLayer::save() {
    std::string text = "[";
    for (const PrizeInfo* prize : prizes) {
        if (text.size() > 1) {
            text += ",";
        }
        text +=
            "{\"id\":" + std::to_string(prize->id) + ",\"ztype\":" + std::to_string(prize->ztype) +
            ",\"type\":" + std::to_string(prize->type) + ",\"pid\":" + std::to_string(prize->pid) +
            ",\"num\":" + std::to_string(prize->num) + "}";
    }
    text += "]";
    MyUtil::writeStringToFile(kBoardFile, text);
}

void LotteryDrawLayer::initPrize() {
    prizes.clear();
    const auto& table = *MyUtil::getPrizeInfo();
    engine::RefVector<PrizeInfo> drawn;
    for (const GradeShare& share : kBoardShares) {
        const auto grade = table.find(share.grade);
        if (grade == table.end() || grade->second == nullptr) {
            continue;
        }
        // A copy of the grade's list: erasing a pick keeps it from coming up twice and leaves the
        // prize table whole. The picks themselves are the table's own objects, so a change to one
        // through prizes would change the table.
        std::vector<PrizeInfo*> left = *grade->second;
        // A grade with too few prizes gives what it has.
        for (int pick = 0; pick < share.prizes && !left.empty(); ++pick) {
            const auto chosen = left.begin() + uniformIndex(left.size());
            drawn.pushBack(*chosen);
            left.erase(chosen);
        }
    }
    // Moves the picks over in random order; otherwise the grades would sit around the ring from 1
    // to 5.
    while (!drawn.empty()) {
        const auto next = static_cast<std::size_t>(uniformIndex(drawn.size()));
        prizes.pushBack(drawn.at(next));
        drawn.erase(next);
    }
    save();
}

// Picks the grade first and a slot within it second, so having more slots does not raise a grade's
// odds. With grade 4 in slots 3 and 8, a random 5 takes index 5 % 2 = 1, which is slot 8.
void LotteryDrawLayer::createNeedPrize() {
    const int grade = gradeOfValue(RandomPick::scaledDraw(std::rand(), 100));
    std::vector<int> slots;
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        if (prizes.at(i)->ztype == grade) {
            slots.push_back(static_cast<int>(i) + 1);
        }
    }
    if (slots.empty()) {
        for (std::size_t i = 0; i < prizes.size(); ++i) {
            slots.push_back(static_cast<int>(i) + 1);
        }
    }
    targetSlot = slots.empty() ? 0 : slots[static_cast<std::size_t>(std::rand()) % slots.size()];
}

void LotteryDrawLayer::addResult(const PrizeInfo& prize) {
    prizePids.push_back(prize.pid);
    prizeTypes.push_back(prize.type);
    prizeNums.push_back(prize.num);
}

// Draws first and orders second: the results travel inside the order, while a single draw picks
// its slot later, in lotteryPrize. The nine grade draws can hit the same slot more than once, and
// the highlight does not move.
void LotteryDrawLayer::lotteryDrawTen() {
    // A draw is paid once: taps while an order settles draw nothing more.
    if (Charging::getInstance()->isSettling()) {
        return;
    }
    if (PrizeInfo* top = getVEMOPrize()) {
        addResult(*top);
    }
    for (int draw = 0; draw < kDrawsAfterTheTopPrize; ++draw) {
        createNeedPrize();
        if (targetSlot >= 1) {
            addResult(*prizes.at(static_cast<std::size_t>(targetSlot) - 1));
        }
    }
    Charging* order = Charging::getInstance();
    order->initWithIdAndNum(pack_id::kTenDraws, kOrderNumber, forgetDialog);
    // The lists go in after the order is set up and before PayMoney, so payment starts with the
    // results in place. The wheel's own lists are then emptied for the next draw.
    order->ids = prizePids;
    order->types = prizeTypes;
    order->counts = prizeNums;
    prizePids.clear();
    prizeTypes.clear();
    prizeNums.clear();
    order->PayMoney();
}

void LotteryDrawLayer::lotteryDrawOnce() {
    Charging* order = Charging::getInstance();
    // Both draws use the one order object, so it must not be set up again while it settles.
    if (order->isSettling()) {
        return;
    }
    order->initWithIdAndNum(pack_id::kSingleDraw, kOrderNumber, forgetDialog);
    order->PayMoney();
}

PrizeInfo* LotteryDrawLayer::getVEMOPrize() {
    // Takes the first of the best grade; initPrize puts in at most one, but a restored board may
    // hold more.
    for (PrizeInfo* prize : prizes) {
        if (prize->ztype == kBestGrade) {
            return prize;
        }
    }
    return nullptr;
}

// Items other than gold; gold shares the item type and is told apart by its id.
PrizeInfo* LotteryDrawLayer::getMaxXHPrize() {
    return largestCount(prizes, [](const PrizeInfo& prize) {
        return prize.type == kItemType && prize.pid != kGoldId;
    });
}

PrizeInfo* LotteryDrawLayer::getMaxJBPrize() {
    return largestCount(prizes, [](const PrizeInfo& prize) {
        return prize.type == kItemType && prize.pid == kGoldId;
    });
}

PrizeInfo* LotteryDrawLayer::getMaxSKPrize() {
    return largestCount(prizes, [](const PrizeInfo& prize) {
        return prize.type == kSkillType && prize.pid != kGoldId;
    });
}
