// The lottery board save: the input is a seed byte, then "tb_current_prize.json" as it lies on
// disk. The board is read (a new one drawn from the shipped prize table when it is no whole
// board), its grades drawn and queried, then saved and read back as the next opening would. What
// the game saved must read back as the same board, whole, with no count below 0, and without
// being kept aside as damaged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzFolder.h"
#include "FuzzInput.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Host.h"
#include "game/data/MyUtil.h"
#include "game/data/Scrambler.h"
#include "game/rewards/LotteryDrawLayer.h"

namespace {

const char* const kBoardFile = "tb_current_prize.json";

void installPrizeTable() {
    std::ifstream in(std::filesystem::path(PLAIN_CONTENT_DIR) / "json" / "dic_zp.json",
                     std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Scrambler::apply(text);
    FuzzFolder::writeResource("json/dic_zp.json", text);
}

// A wheel's board without its user interface, as the lottery page keeps it.
engine::RefPtr<LotteryDrawLayer> boardOnly() {
    auto* made = new LotteryDrawLayer();
    engine::RefPtr<LotteryDrawLayer> board(made);
    made->release();
    return board;
}

void check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

void checkWhole(const LotteryDrawLayer& board) {
    check(board.prizes.size() == LotteryDrawLayer::kSlots);
    for (const PrizeInfo* prize : board.prizes) {
        check(prize->num >= 0);
    }
}

// One opening of the lottery page: the saved board, or a new one when it is not whole.
void openAndDraw(LotteryDrawLayer& board) {
    board.read();
    if (board.prizes.empty()) {
        board.initPrize();
    }
    checkWhole(board);
    for (int draw = 0; draw < 10; ++draw) {
        board.createNeedPrize();
        check(board.targetSlot >= 1 && board.targetSlot <= LotteryDrawLayer::kSlots);
    }
    check(board.getVEMOPrize() != nullptr);
    board.getMaxXHPrize();
    board.getMaxJBPrize();
    board.getMaxSKPrize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const unsigned seed = input.pick();
    std::string stored = input.rest();
    engine::testing::Host host;
    FuzzFolder::startInput();
    installPrizeTable();
    FuzzFolder::restartGame();
    MyUtil::isEncoding = true;
    Scrambler::apply(stored);
    FuzzFolder::writeSave(kBoardFile, stored);
    std::srand(seed);
    {
        const engine::RefPtr<LotteryDrawLayer> board = boardOnly();
        openAndDraw(*board);
        board->save();
    }
    const std::string saved = FuzzFolder::readSave(kBoardFile);
    const size_t damagedCopies = FuzzFolder::countSaves();
    {
        const engine::RefPtr<LotteryDrawLayer> again = boardOnly();
        again->read();
        checkWhole(*again);
        again->save();
    }
    // The game's own board is never damaged, and reads back to the same text.
    check(FuzzFolder::countSaves() == damagedCopies && FuzzFolder::readSave(kBoardFile) == saved);
    // Nothing read may be left for the leak check.
    engine::ResetRegistry::resetAll();
    return 0;
}
