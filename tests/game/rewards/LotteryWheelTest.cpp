/*
 * Drives the lottery board as a player would, by tapping buttons and stepping frames, and checks
 * the spin, its payout and the orders behind the two draw buttons. The fixture opens the page on
 * the title and keeps plain pointers to the page and its wheel. A draw tap places an order with
 * the shared Charging instance; a later poll settles it, and then either the wheel spins and pays
 * out where it stops, or ten prizes pop up at once. Closing the pop-up redraws the board, which is
 * not ready again for half a second. Seeding std::rand makes a spin repeatable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Menu.h"
#include "game/rewards/Charging.h"
#include "game/rewards/LotteryDrawLayer.h"
#include "game/rewards/ShowLotteryLayer.h"
#include "support/AudioLog.h"
#include "support/SaveFaults.h"

namespace {

// The lottery page opened on the title screen as its lottery item opens it.
class LotteryWheelTest : public RewardsFixture {
  protected:
    // A fatal assertion that fails in here makes GoogleTest skip the test body, so the tests can
    // use page and wheel without null checks.
    void SetUp() override {
        RewardsFixture::SetUp();
        title = openTitle();
        page = new ShowLotteryLayer();
        ASSERT_TRUE(page->init());
        title->addChild(page, 500, "cj");
        // The title took its own reference in addChild, so the one from new is given up. A test
        // that removes the page must first hold it in a RefPtr to go on using the page or its
        // wheel.
        page->release();
        // The cast gives null both for a missing child and for a child of another type, so the one
        // assertion below catches either.
        wheel = dynamic_cast<LotteryDrawLayer*>(page->getChildByName("choujianglayer"));
        ASSERT_NE(wheel, nullptr);
        host.step();
    }

    // Searches the first menu among the board's children and stops there: a tag that this menu
    // lacks gives null, whatever later menus hold.
    engine::Node* drawButton(int tag) const {
        for (engine::Node* child : wheel->boardNode->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                return menu->getChildByTag(tag);
            }
        }
        return nullptr;
    }

    // Goes through a tap instead of removing the page, so the page can still refuse to close while
    // the wheel is not ready.
    void tapPageClose() {
        auto* frame = dynamic_cast<PlaneUpgradeBGLayer*>(page->getChildByName("choujiang"));
        tapCentre(frame->closeMenu->getChildren().front());
    }

    // The slot under the highlight.
    int litSlot() const {
        // Comparing positions exactly works because the highlight is put on the slots' own
        // positions. A highlight anywhere else gives 0, which is no slot number.
        for (int slot = 1; slot <= LotteryDrawLayer::kSlots; ++slot) {
            if (wheel->boardNode->getChildByTag(slot)->getPosition() ==
                wheel->lightSprite->getPosition()) {
                return slot;
            }
        }
        return 0;
    }

    // Spins from `from` with each seed until one lands on `to`; the step counts seen.
    std::set<int> stepCountsOnto(int from, int to, unsigned& seedFound) {
        std::set<int> counts;
        for (unsigned seed = 1; seed <= 400; ++seed) {
            // lotteryPrize settles the target and the step count at once, so no frame has to run.
            // The animation is unscheduled and the wheel marked ready again, which lets the next
            // seed start from the same state.
            std::srand(seed);
            wheel->currentSlot = from;
            wheel->lotteryPrize();
            wheel->unschedule(schedule_selector(LotteryDrawLayer::lotteryDrawAni));
            wheel->isReady = true;
            if (wheel->targetSlot == to) {
                counts.insert(wheel->stepCount);
                // Later matches overwrite earlier ones, so the caller gets the last matching seed,
                // or its own value back when none matched. That seed replays the same spin only if
                // currentSlot is the same start slot again.
                seedFound = seed;
            }
        }
        return counts;
    }

    FirstShowLayer* title = nullptr;
    ShowLotteryLayer* page = nullptr;
    LotteryDrawLayer* wheel = nullptr;
};

TEST_F(LotteryWheelTest, TheRingRunsClockwiseFromTheLowerLeft) {
    // The rim of a 4 by 4 grid with a spacing of 96: up the left side, along the top, down the
    // right side and back along the bottom. The four corners are shared, which leaves 12 slots.
    const std::vector<engine::Vec2> ring = {{-144, -144}, {-144, -48}, {-144, 48}, {-144, 144},
                                            {-48, 144},   {48, 144},   {144, 144}, {144, 48},
                                            {144, -48},   {144, -144}, {48, -144}, {-48, -144}};
    ASSERT_EQ(wheel->slotSprites.size(), 12u);
    for (int slot = 1; slot <= 12; ++slot) {
        // Slots are numbered from 1 and carry that number as their tag, while slotSprites and
        // prizes are indexed from 0: slot 12 is at index 11.
        const engine::Sprite* holder = wheel->slotSprites.at(static_cast<std::size_t>(slot) - 1);
        EXPECT_EQ(holder->getTag(), slot);
        EXPECT_EQ(holder->getPosition(), ring[static_cast<std::size_t>(slot) - 1]);
        const auto* icon = dynamic_cast<const IconSprite*>(holder->getChildren().front());
        ASSERT_NE(icon, nullptr);
        const PrizeInfo* prize = wheel->prizes.at(static_cast<std::size_t>(slot) - 1);
        EXPECT_EQ(icon->iconFile, std::string(prize->type == 1 ? "images/item/" : "images/skill/") +
                                      std::to_string(prize->pid) + ".jpg");
    }
    EXPECT_EQ(litSlot(), 1);
    EXPECT_GT(drawButton(LotteryDrawLayer::kTenDrawsTag)->getPositionX(), 0);
    EXPECT_LT(drawButton(LotteryDrawLayer::kOneDrawTag)->getPositionX(), 0);
}

TEST_F(LotteryWheelTest, ASpinTakesFourToSixTurnsOntoTheDrawnSlot) {
    unsigned seed = 0;
    // The count is turns * 12 + to - from. From 1 onto 1 that is 48, 60 or 72 for four, five or
    // six turns; from 12 onto 1 each is 11 less, so 37, 49 or 61.
    EXPECT_EQ(stepCountsOnto(1, 1, seed), (std::set<int>{48, 60, 72}));
    EXPECT_EQ(stepCountsOnto(12, 1, seed), (std::set<int>{37, 49, 61}));
}

TEST_F(LotteryWheelTest, ASpinSlowsAtBothEndsAndPaysOutTheSlotItStopsOn) {
    unsigned seed = 0;
    // Starting on slot 12 makes the first tick wrap round to slot 1, so the end of the ring is
    // tested as well.
    stepCountsOnto(12, 1, seed);
    ASSERT_NE(seed, 0u);
    std::srand(seed);
    wheel->currentSlot = 12;
    // Writing currentSlot does not move the highlight, so the sprite is put on slot 12 by hand;
    // otherwise the first tick could not be followed from there.
    wheel->lightSprite->setPosition(wheel->boardNode->getChildByTag(12)->getPosition());
    wheel->lotteryPrize();
    const int steps = wheel->stepCount;
    EXPECT_FALSE(wheel->isReady);

    std::vector<int> tickFrames;
    int lit = 12;
    // The pop-up ends the loop. The longest spin has 61 ticks: 6 * 30 frames, 51 gaps of at most 2
    // and 4 * 36 make at most 426 frames, so 900 is reached only when no payout comes.
    for (int frame = 1; frame <= 900 && popUps().empty(); ++frame) {
        host.step();
        if (litSlot() != lit) {
            tickFrames.push_back(frame);
            // The highlight is read after each frame, so a tick that skipped a slot or ran
            // backwards shows up here. The modulo takes 12 on to 1.
            EXPECT_EQ(litSlot(), lit % 12 + 1) << "tick " << tickFrames.size();
            lit = litSlot();
        }
    }
    ASSERT_EQ(static_cast<int>(tickFrames.size()), steps);
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(wheel->currentSlot, 1);
    EXPECT_EQ(tickFrames[0], 30);
    for (std::size_t tick = 1; tick < tickFrames.size(); ++tick) {
        const int gap = tickFrames[tick] - tickFrames[tick - 1];
        // Six slow ticks start the spin, the one at frame 30 and the five gaps checked here, and
        // the last four gaps are slower still. With 37 ticks, gaps 1 to 5 are 30 frames, 6 to 32
        // are 1 or 2, and 33 to 36 are 36.
        if (tick < 6) {
            EXPECT_EQ(gap, 30) << "tick " << tick + 1;
        } else if (tick >= tickFrames.size() - 4) {
            EXPECT_EQ(gap, 36) << "tick " << tick + 1;
        } else {
            EXPECT_TRUE(gap == 1 || gap == 2) << "tick " << tick + 1 << " gap " << gap;
        }
    }

    // The pop-up pays out slot 1 and the board is ready until it closes.
    ASSERT_EQ(popUps().size(), 1u);
    const PrizeInfo* won = wheel->prizes.at(0);
    EXPECT_EQ(
        popUpPictures(popUps().front()),
        std::vector<std::string>{std::string(won->type == 1 ? "images/item/" : "images/skill/") +
                                 std::to_string(won->pid) + ".jpg"});
    EXPECT_TRUE(wheel->isReady);
    EXPECT_TRUE(wheel->prizePids.empty());
    // Held, so that the board's new icon cannot take the old one's address.
    const engine::RefPtr<engine::Node> oldIcon(wheel->slotSprites.at(0)->getChildren().front());
    tapAway();
    EXPECT_TRUE(popUps().empty());
    EXPECT_FALSE(wheel->isReady);
    // Half a second after the touch that closed the pop-up.
    host.step(28);
    // Still not ready after 28 frames and ready after one more, so the length of the redraw is
    // pinned to a single frame.
    EXPECT_FALSE(wheel->isReady);
    host.step(1);
    EXPECT_TRUE(wheel->isReady);
    EXPECT_NE(wheel->slotSprites.at(0)->getChildren().front(), oldIcon.get());
    EXPECT_EQ(litSlot(), 1) << "the highlight stays";
}

TEST_F(LotteryWheelTest, TheOneDrawButtonSpinsOnceItsOrderIsGranted) {
    tapCentre(drawButton(LotteryDrawLayer::kOneDrawTag));
    EXPECT_TRUE(wheel->isReady);
    EXPECT_EQ(Charging::getInstance()->getId(), 13);
    // Long enough to pass the order's poll, which comes 0.2 s after the tap, and short enough that
    // the spin is still running.
    stepSeconds(0.25);
    EXPECT_FALSE(wheel->isReady);
    EXPECT_TRUE(popUps().empty()) << "the spin pays out, not the grant";
    // Not ready: the buttons place no order, the page stays.
    Charging::getInstance()->setId(0);
    tapCentre(drawButton(LotteryDrawLayer::kTenDrawsTag));
    EXPECT_FALSE(Charging::getInstance()->isSettling());
    EXPECT_EQ(Charging::getInstance()->getId(), 0);
    tapPageClose();
    EXPECT_EQ(AudioLog::playedEffects().back(), "sounds/ui_close.mp3");
    EXPECT_EQ(page->getParent(), title);
    EXPECT_TRUE(host.stepUntil([] { return !popUps().empty(); }, 900));
    tapAway();
    tapPageClose();
    EXPECT_EQ(page->getParent(), title) << "the board is being redrawn";
    stepSeconds(0.5);
    // The last tap does take the page off the title, which gives up its reference; without this
    // one, reading getParent would touch a destroyed page.
    const engine::RefPtr<ShowLotteryLayer> held(page);
    tapPageClose();
    EXPECT_EQ(page->getParent(), nullptr);
}

TEST_F(LotteryWheelTest, TheTenDrawButtonPaysOutTheTopPrizeAndNineMore) {
    // Read before the tap, because the prizes are replaced when the board is redrawn.
    const PrizeInfo* top = wheel->getVEMOPrize();
    const std::string topPicture = std::string(top->type == 1 ? "images/item/" : "images/skill/") +
                                   std::to_string(top->pid) + ".jpg";
    tapCentre(drawButton(LotteryDrawLayer::kTenDrawsTag));
    EXPECT_TRUE(wheel->isReady);
    stepSeconds(0.25);
    ASSERT_EQ(popUps().size(), 1u);
    const std::vector<std::string> pictures = popUpPictures(popUps().front());
    ASSERT_EQ(pictures.size(), 10u) << "ten prizes, and the pack has no entry of its own";
    EXPECT_EQ(pictures.front(), topPicture);
    tapAway();
    EXPECT_FALSE(wheel->isReady);
    stepSeconds(0.5);
    EXPECT_TRUE(wheel->isReady);
}

// A second draw button tapped while the first one's order settles (before its 0.2 s poll).
struct SecondTapCase {
    int first;
    int second;
};

// Readable in test names and failures.
void PrintTo(const SecondTapCase& c, std::ostream* out) {
    const auto name = [](int tag) { return tag == LotteryDrawLayer::kOneDrawTag ? "one" : "ten"; };
    *out << name(c.first) << " then " << name(c.second);
}

class SecondDrawTapTest : public LotteryWheelTest,
                          public ::testing::WithParamInterface<SecondTapCase> {};

TEST_P(SecondDrawTapTest, OrdersNothingAndTheFirstDrawIsGranted) {
    const SecondTapCase& c = GetParam();
    Charging* order = Charging::getInstance();
    tapCentre(drawButton(c.first));
    // The order's id and prizes are copied now, so a second tap that placed an order of its own
    // would show as a difference from what the first one left.
    const int pack = order->getId();
    const std::vector<int> prizes = order->ids;
    host.step(5);
    tapCentre(drawButton(c.second));
    EXPECT_EQ(order->getId(), pack);
    EXPECT_EQ(order->ids, prizes) << "the order's prizes stay those of the first tap";

    stepSeconds(0.25);
    if (c.first == LotteryDrawLayer::kOneDrawTag) {
        EXPECT_FALSE(wheel->isReady) << "the wheel spins";
        EXPECT_TRUE(popUps().empty());
        return;
    }
    ASSERT_EQ(popUps().size(), 1u);
    EXPECT_EQ(popUpPictures(popUps().front()).size(), 10u) << "the ten prizes of the first tap";
    EXPECT_TRUE(wheel->isReady) << "no spin";
}

INSTANTIATE_TEST_SUITE_P(
    Taps, SecondDrawTapTest,
    ::testing::Values(SecondTapCase{LotteryDrawLayer::kOneDrawTag, LotteryDrawLayer::kOneDrawTag},
                      SecondTapCase{LotteryDrawLayer::kOneDrawTag, LotteryDrawLayer::kTenDrawsTag},
                      SecondTapCase{LotteryDrawLayer::kTenDrawsTag, LotteryDrawLayer::kOneDrawTag},
                      SecondTapCase{LotteryDrawLayer::kTenDrawsTag,
                                    LotteryDrawLayer::kTenDrawsTag}),
    [](const ::testing::TestParamInfo<SecondTapCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names. Returning
        // std::string lets the pieces be joined, as in OneThenTen.
        const auto name = [](int tag) {
            return tag == LotteryDrawLayer::kOneDrawTag ? std::string("One") : std::string("Ten");
        };
        return name(info.param.first) + "Then" + name(info.param.second);
    });

TEST_F(LotteryWheelTest, ASingleDrawGrantedWithNoLotteryPageOpenDoesNothing) {
    // Holding the page keeps its wheel alive after the removal, so the test can still read whether
    // the grant started a spin on it.
    const engine::RefPtr<ShowLotteryLayer> held(page);
    page->removeFromParent();
    const std::size_t effects = AudioLog::playedEffects().size();
    Charging* order = Charging::getInstance();
    order->initWithIdAndNum(13, 100, true);
    order->PayMoney();
    stepSeconds(0.25);
    EXPECT_TRUE(popUps().empty());
    EXPECT_EQ(AudioLog::playedEffects().size(), effects);
    EXPECT_TRUE(wheel->isReady);
}

}  // namespace

namespace {

// A ten-draw's prizes are one commit: a kill after any of its writes leaves every prize given,
// or none.
TEST_F(LotteryWheelTest, AKillAfterAnyWriteOfATenDrawLeavesEveryPrizeGivenOrNone) {
    // The online gift's countdown, an effect of its own, stops ticking.
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 0,
                               MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0));
    // Gives the running countdown time to come to rest, so that its own saves do not mix with the
    // writes of the ten-draw.
    stepSeconds(1.5);
    const int writes = expectEveryKillLeavesTheChangeUndoneOrDone(saveDir.string(), [this] {
        tapCentre(drawButton(LotteryDrawLayer::kTenDrawsTag));
        stepSeconds(0.25);
    });
    // A change made in one write cannot be left half done, so a count below two would mean that
    // the kills proved nothing.
    EXPECT_GE(writes, 2);
}

}  // namespace
