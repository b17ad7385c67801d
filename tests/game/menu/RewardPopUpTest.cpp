/*
 * Checks what `FirstShowLayer::showLottery` credits, shows and sets off. It takes three parallel
 * lists (ids, types and counts), then a mode, the node that asked for the reward and a pack
 * number. Rewards are credited during the call, so tests read the stores before it and compare
 * right after. A touch closes one pop-up, and only then do the follow-up effects run: the lottery
 * board refreshes or a plane preview unlocks. Most tests therefore go from `openTitle()` to
 * `showLottery` to `touchAway()`. The icon test at the end needs no scene and calls the icon
 * factory directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/SceneFixture.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneDisplayLayer.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/RewardSkips.h"
#include "game/menu/ShouYeLayer.h"
#include "game/rewards/LotteryDrawLayer.h"
#include "support/AudioLog.h"

namespace {

// An id means something only together with its type: the tests grant `kItem` with type 1 and
// `kSkill` with type 2, while 1000 is gold with type 1 and a revive with type 2.
constexpr int kSkill = 103;
constexpr int kItem = 1001;

class RewardPopUpTest : public SceneFixture {
  protected:
    // The frames are registered before any pop-up is built, since the icons refer to them by name:
    // the box, and "x" with digits for the count. The box is 96 by 96, the cell size that the grid
    // test calculates with.
    void SetUp() override {
        SceneFixture::SetUp();
        loadMenuArmatures();
        for (int digit = 0; digit <= 9; ++digit) {
            addFrame("num5_" + std::to_string(digit) + ".png", 12, 16);
        }
        addFrame("num5_x.png", 12, 16);
        addFrame("mui1_box1.png", 96, 96);
    }

    // Returns null if the child under the title tag is not a FirstShowLayer. Each test that shows
    // a pop-up calls this first, as it puts up the scene.
    FirstShowLayer* openTitle() {
        UIScene* scene = runScene(true);
        return dynamic_cast<FirstShowLayer*>(scene->getChildByTag(UIScene::kTitleTag));
    }

    // The pop-up's grid of icons: the frame's child above its pieces.
    static engine::Node* grid(PlaneUpgradeBGLayer* popUp) {
        // The grid has no name here, so it is picked out by its local z-order of 100. Null means
        // that the pop-up has no such child.
        for (engine::Node* child : popUp->getChildren()) {
            if (child->getLocalZOrder() == 100) {
                return child;
            }
        }
        return nullptr;
    }

    static long long counter(UserDataType type) { return MyUtil::getUserInfoByType(type, 0); }

    // A touch anywhere, away from every control.
    void touchAway() {
        // A tap closes a single pop-up, so a test with a stack calls this once for each. The step
        // lets the scene act on the tap before the caller looks.
        host.tap(engine::Vec2(5, 5));
        host.step();
    }
};

TEST_F(RewardPopUpTest, CreditsEveryKindOfRewardWhenItOpens) {
    openTitle();
    const long long gold = MyUtil::getUserGold();
    const int items = MyUtil::getXHNumberByXHId(kItem);
    const int uses = skillUses(kSkill);
    // Read the lists by column: 500 gold, 3 items, 2 revives, 4 start items, 5 end items and 6
    // skill uses. All the counts differ, so a reward that lands in the wrong store shows up.
    FirstShowLayer::showLottery({1000, kItem, 1000, 501, 502, kSkill}, {1, 1, 2, 2, 2, 2},
                                {500, 3, 2, 4, 5, 6}, SHOW_MODEL_PLAIN, nullptr, 0);
    EXPECT_EQ(MyUtil::getUserGold(), gold + 500);
    EXPECT_EQ(MyUtil::getXHNumberByXHId(kItem), items + 3);
    // These three counters are compared with plain values, not differences, so they rely on the
    // fixture starting them at zero.
    EXPECT_EQ(counter(USER_REVIVAL_NUM), 2);
    EXPECT_EQ(counter(USER_ENDLESS_START_NUM), 4);
    EXPECT_EQ(counter(USER_ENDLESS_END_NUM), 5);
    EXPECT_EQ(skillUses(kSkill), uses + 6);
    ASSERT_EQ(popUps().size(), 1u);
    EXPECT_EQ(popUps().front()->getLocalZOrder(), 700);
    EXPECT_EQ(grid(popUps().front())->getChildrenCount(), 6u);
    EXPECT_EQ(AudioLog::playedEffects().back(), "sounds/ddx.mp3");

    // Touched away at once: everything stays credited, once.
    touchAway();
    // Closing must not credit a second time, so the sums are compared again with the same values
    // as before.
    EXPECT_TRUE(popUps().empty());
    EXPECT_EQ(MyUtil::getUserGold(), gold + 500);
    EXPECT_EQ(skillUses(kSkill), uses + 6);
}

TEST_F(RewardPopUpTest, AnEmptyListDoesNothingAtAll) {
    openTitle();
    const long long gold = MyUtil::getUserGold();
    // The number of effects is compared because the name of the last one would not reveal that the
    // same sound had played again.
    const std::size_t effects = AudioLog::playedEffects().size();
    FirstShowLayer::showLottery({}, {}, {}, SHOW_MODEL_PACK, nullptr, 8);
    EXPECT_TRUE(popUps().empty());
    EXPECT_EQ(MyUtil::getUserGold(), gold);
    EXPECT_EQ(AudioLog::playedEffects().size(), effects);
}

// `vip` is the value stored for the player before the call, and `credited` is how far the gold
// must rise for a reward of 500.
struct DoublingCase {
    ShowModel mode;
    long long vip;
    int credited;
};

// Readable in test names and failures.
void PrintTo(const DoublingCase& c, std::ostream* out) {
    *out << "mode " << static_cast<int>(c.mode) << (c.vip != 0 ? " vip" : " not vip");
}

class RewardDoublingTest : public RewardPopUpTest,
                           public ::testing::WithParamInterface<DoublingCase> {};

TEST_P(RewardDoublingTest, OnlyTheSignInModeDoublesAndOnlyForVip) {
    openTitle();
    // Saved before the pop-up opens, because doubling is decided while the reward is being
    // credited.
    MyUtil::saveUserInfoByType(USER_PLAYER_VIP, GetParam().vip, 0);
    const long long gold = MyUtil::getUserGold();
    FirstShowLayer::showLottery({1000}, {1}, {500}, GetParam().mode, nullptr, 0);
    EXPECT_EQ(MyUtil::getUserGold(), gold + GetParam().credited);
    // The icon shows what was credited: "x" and its digits.
    auto* icon = dynamic_cast<IconSprite*>(grid(popUps().front())->getChildren().front());
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->numNode, nullptr);
    // One child for the "x" and one for each digit: 1000 needs five children and 500 needs four.
    // An icon still showing the undoubled count would have one too few.
    EXPECT_EQ(icon->numNode->getChildrenCount(), 1 + std::to_string(GetParam().credited).size());
}

// Doubling needs both the mode and the VIP flag. The second case takes away the flag, and the last
// two keep it but change the mode.
INSTANTIATE_TEST_SUITE_P(Modes, RewardDoublingTest,
                         ::testing::Values(DoublingCase{SHOW_MODEL_VIP_DOUBLED, 1, 1000},
                                           DoublingCase{SHOW_MODEL_VIP_DOUBLED, 0, 500},
                                           DoublingCase{SHOW_MODEL_PLAIN, 1, 500},
                                           DoublingCase{SHOW_MODEL_PACK, 1, 500}));

// A reward that must credit nothing: the stores a reward can reach are all compared.
struct RefusedCase {
    const char* what;
    int id;
    int type;
    int count;
};

// Readable in test names and failures.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.what;
}

class RefusedRewardTest : public RewardPopUpTest,
                          public ::testing::WithParamInterface<RefusedCase> {
  protected:
    // The listener holds a reference to a vector local to the test body, so it must be gone before
    // another reward is skipped. Doing it here also covers a test that an ASSERT ended early.
    void TearDown() override {
        RewardSkips::setListener(nullptr);
        RewardPopUpTest::TearDown();
    }

    // A snapshot of the stores that a reward can reach. A new field must also go into both
    // `std::tie` calls, or a change in it would go unnoticed, and into `stores()`, whose values
    // follow the order of the fields.
    struct Stores {
        long long gold;
        int items;
        int uses;
        long long revives;
        long long startItems;
        long long endItems;
        bool operator==(const Stores& other) const {
            return std::tie(gold, items, uses, revives, startItems, endItems) ==
                   std::tie(other.gold, other.items, other.uses, other.revives, other.startItems,
                            other.endItems);
        }
    };

    static Stores stores() {
        return {MyUtil::getUserGold(),
                MyUtil::getXHNumberByXHId(kItem),
                skillUses(kSkill),
                counter(USER_REVIVAL_NUM),
                counter(USER_ENDLESS_START_NUM),
                counter(USER_ENDLESS_END_NUM)};
    }
};

TEST_P(RefusedRewardTest, CreditsNothingAndIsReported) {
    openTitle();
    // The VIP flag makes the second call go through doubling, so a refused count such as INT_MIN
    // is tried there as well.
    MyUtil::saveUserInfoByType(USER_PLAYER_VIP, 1, 0);
    std::vector<std::tuple<int, int, int>> skipped;
    RewardSkips::setListener(
        [&skipped](int id, int type, int count) { skipped.emplace_back(id, type, count); });
    const Stores before = stores();
    const RefusedCase& refused = GetParam();
    // Given twice, plainly and doubled for a VIP.
    FirstShowLayer::showLottery({refused.id}, {refused.type}, {refused.count}, SHOW_MODEL_PLAIN,
                                nullptr, 0);
    FirstShowLayer::showLottery({refused.id}, {refused.type}, {refused.count},
                                SHOW_MODEL_VIP_DOUBLED, nullptr, 0);
    EXPECT_TRUE(stores() == before) << refused.what;
    ASSERT_EQ(skipped.size(), 2u) << refused.what;
    // The report carries the values as they were passed in. Only the first, plain call is compared
    // in detail; for the doubled one the test checks just that a report came.
    EXPECT_EQ(skipped.front(), std::make_tuple(refused.id, refused.type, refused.count));
    // The pop-up still opens, and a known kind still shows its icon.
    EXPECT_EQ(popUps().size(), 2u);
}

// Two groups: counts of zero or less with a type that is otherwise accepted, and positive counts
// with a type other than 1 or 2. Either reason alone is enough to refuse a reward.
INSTANTIATE_TEST_SUITE_P(Rewards, RefusedRewardTest,
                         ::testing::Values(RefusedCase{"negative gold", 1000, 1, -500},
                                           RefusedCase{"no gold", 1000, 1, 0},
                                           RefusedCase{"least item", kItem, 1, INT_MIN},
                                           RefusedCase{"least skill", kSkill, 2, INT_MIN},
                                           RefusedCase{"revives taken", 1000, 2, -3},
                                           RefusedCase{"untyped gold", 1000, 0, 500},
                                           RefusedCase{"gold of type 3", 1000, 3, 22200},
                                           RefusedCase{"untyped skill", kSkill, 0, 5},
                                           RefusedCase{"negative type", 501, -1, 4}));

TEST_F(RewardPopUpTest, DoublingAndRaisingStopAtTheTopOfTheirRange) {
    openTitle();
    MyUtil::saveUserInfoByType(USER_PLAYER_VIP, 1, 0);
    // The revive counter starts at its maximum, so adding even one would overflow.
    MyUtil::saveUserInfoByType(USER_REVIVAL_NUM, LLONG_MAX, 0);
    const long long gold = MyUtil::getUserGold();
    // Doubling (1 << 30) + 1 gives 2147483650, three more than INT_MAX, so the gold rises by
    // INT_MAX instead of wrapping round to a negative number. The skill count is already INT_MAX
    // and stays there after doubling and adding.
    FirstShowLayer::showLottery({1000, 1000, kSkill}, {1, 2, 2}, {(1 << 30) + 1, 5, INT_MAX},
                                SHOW_MODEL_VIP_DOUBLED, nullptr, 0);
    EXPECT_EQ(MyUtil::getUserGold(), gold + INT_MAX);
    EXPECT_EQ(counter(USER_REVIVAL_NUM), LLONG_MAX);
    EXPECT_EQ(skillUses(kSkill), INT_MAX);
}

// The expected body has two tiles plus two for each row: one row gives 4, two give 6 and three
// give 8.
struct GridCase {
    int rewards;
    int bodyTiles;
    int rows;
};

// Readable in test names and failures.
void PrintTo(const GridCase& c, std::ostream* out) {
    *out << c.rewards << " rewards";
}

class RewardGridTest : public RewardPopUpTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(RewardGridTest, RowsOfFourInABodyThatGrowsByTwoTilesARow) {
    openTitle();
    const int n = GetParam().rewards;
    // Round brackets matter here: they make n equal entries, where braces would make a list of two
    // numbers.
    FirstShowLayer::showLottery(std::vector<int>(n, 1000), std::vector<int>(n, 1),
                                std::vector<int>(n, 1), SHOW_MODEL_PLAIN, nullptr, 0);
    PlaneUpgradeBGLayer* popUp = popUps().front();
    EXPECT_EQ(static_cast<int>(popUp->bodyNode->getChildrenCount()), GetParam().bodyTiles);
    const engine::Node* icons = grid(popUp);
    const int columns = std::min(n, 4);
    const float pitch = 96 + 15;
    // For nine rewards there are four columns and three rows: 4 * 96 + 3 * 15 = 429 wide and 3 *
    // 96 + 2 * 15 = 318 high. There is no gap after the last column or row.
    EXPECT_FLOAT_EQ(icons->getContentSize().width, 96 * columns + 15 * (columns - 1));
    EXPECT_FLOAT_EQ(icons->getContentSize().height,
                    96 * GetParam().rows + 15 * (GetParam().rows - 1));
    const engine::Node* last = icons->getChildren().back();
    // Positions are icon centres, with y going down from the top edge. The ninth icon has index 8,
    // so column 0 and row 2: x is 48 and y is -2 * 111 - 48 = -270. The division has to stay in
    // whole numbers to give the row.
    EXPECT_FLOAT_EQ(last->getPositionX(), 48 + pitch * ((n - 1) % 4));
    EXPECT_FLOAT_EQ(last->getPositionY(), -pitch * ((n - 1) / 4) - 48);
    // The block is centred on the screen.
    EXPECT_FLOAT_EQ(icons->getPositionX(), 240 - icons->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(icons->getPositionY(), 427 + icons->getContentSize().height / 2);
}

// A full row, the first icon of a second row and the first of a third, which are the counts where
// the layout changes.
INSTANTIATE_TEST_SUITE_P(Counts, RewardGridTest,
                         ::testing::Values(GridCase{4, 4, 1}, GridCase{5, 6, 2},
                                           GridCase{9, 8, 3}));

TEST_F(RewardPopUpTest, LotteryDrawsRefreshTheBoardOfTheLotteryPageNamedCj) {
    FirstShowLayer* title = openTitle();
    const auto addBoard = [](engine::Node* owner, const char* pageName) {
        engine::Layer* page = engine::Layer::create();
        owner->addChild(page, 500, pageName);
        // `new` leaves the test owning one reference. The page takes its own in `addChild`, so the
        // `release` below hands the board over, and the returned pointer is good for as long as
        // the page holds it.
        auto* board = new LotteryDrawLayer();
        board->init();
        page->addChild(board, 0, "choujianglayer");
        board->release();
        return board;
    };
    // The two boards have the same name and differ only in the name of their page, so a search
    // that ignored the page would disturb this one.
    LotteryDrawLayer* elsewhere = addBoard(title, "lottery");
    LotteryDrawLayer* board = addBoard(title, "cj");
    host.step();
    // The board stays ready while the pop-up is open, is made unready by the touch that closes it,
    // and is ready again half a second later. That recovery also lets the second pack start from
    // the same state.
    for (const int pack : {13, 14}) {
        FirstShowLayer::showLottery({1000}, {1}, {10}, SHOW_MODEL_PACK, title, pack);
        EXPECT_TRUE(board->isReady) << pack;
        touchAway();
        EXPECT_FALSE(board->isReady) << pack;
        EXPECT_TRUE(elsewhere->isReady) << pack;
        host.advance(0.5f);
        EXPECT_TRUE(board->isReady) << pack;
    }
    // Another pack leaves the board alone.
    FirstShowLayer::showLottery({1000}, {1}, {10}, SHOW_MODEL_PACK, title, 8);
    touchAway();
    EXPECT_TRUE(board->isReady);
}

TEST_F(RewardPopUpTest, TheStartPagesLotteryPageIsRefreshedWhenTheTitleHasNone) {
    openTitle();
    ShouYeLayer* page = ShouYeLayer::createWithModel(CREATE_MODEL_HOME, false, 0);
    UIScene::getInstance()->addChild(page, UIScene::kStartPageZOrder, UIScene::kStartPageTag);
    engine::Layer* lottery = engine::Layer::create();
    // Here the "cj" page hangs under the start page and the title has none, so the board can be
    // reached only by looking there as well.
    page->addChild(lottery, 500, "cj");
    auto* board = new LotteryDrawLayer();
    board->init();
    lottery->addChild(board, 0, "choujianglayer");
    board->release();
    host.step();
    FirstShowLayer::showLottery({1000}, {1}, {10}, SHOW_MODEL_PACK, page, 13);
    touchAway();
    EXPECT_FALSE(board->isReady);
}

TEST_F(RewardPopUpTest, PlanePackEightUnlocksItsPreviewOnlyWhenTheTitleScreenGrantedIt) {
    // The player owns plane 100 alone, which leaves the preview of plane 101 locked and gives the
    // test a lock to watch.
    ownOnly({100});
    FirstShowLayer* title = openTitle();
    auto* preview = dynamic_cast<PlaneDisplayLayer*>(title->planeShowcase.at(3));
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->getM_NUM(), 101);
    ASSERT_NE(preview->lockArmature, nullptr);
    engine::Node* battleDialog = engine::Node::create();
    battleDialog->setTag(110);

    // Each of the first two calls gets one thing wrong: here the node that asks is not the title,
    // and in the next call the mode is not the pack one. The lock must keep its first movement
    // after both.
    FirstShowLayer::showLottery({1000}, {1}, {10}, SHOW_MODEL_PACK, battleDialog, 8);
    touchAway();
    EXPECT_EQ(preview->lockArmature->getAnimation()->getCurrentMovementID(), "pskey99_1");
    FirstShowLayer::showLottery({1000}, {1}, {10}, SHOW_MODEL_PLAIN, title, 8);
    touchAway();
    EXPECT_EQ(preview->lockArmature->getAnimation()->getCurrentMovementID(), "pskey99_1");

    FirstShowLayer::showLottery({1000}, {1}, {10}, SHOW_MODEL_PACK, title, 8);
    // Even with everything right, opening the pop-up changes nothing; the lock moves on, with its
    // sound, once the touch has closed it.
    EXPECT_EQ(preview->lockArmature->getAnimation()->getCurrentMovementID(), "pskey99_1");
    touchAway();
    EXPECT_EQ(preview->lockArmature->getAnimation()->getCurrentMovementID(), "pskey99_2");
    EXPECT_EQ(AudioLog::playedEffects().back(), "sounds/open_fp.mp3");
}

TEST_F(RewardPopUpTest, StackedPopUpsCloseOneTouchEach) {
    openTitle();
    FirstShowLayer::showLottery({1000}, {1}, {1}, SHOW_MODEL_PLAIN, nullptr, 0);
    FirstShowLayer::showLottery({1000}, {1}, {2}, SHOW_MODEL_PLAIN, nullptr, 0);
    ASSERT_EQ(popUps().size(), 2u);
    // Both pop-ups are open when the touch arrives, and it must not pass through to the second.
    touchAway();
    EXPECT_EQ(popUps().size(), 1u);
    touchAway();
    EXPECT_TRUE(popUps().empty());
}

TEST(RewardIcon, ItemsAndSkillsGetTheirPicturesAndOtherKindsNone) {
    // There is no fixture here, so the test sets up its own host before it makes any sprites.
    engine::testing::Host host;
    IconSprite* gold = LotteryDrawLayer::getSpriteByTypeAndPidAndNum(1, 1000, 500);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->iconFile, "images/item/1000.jpg");
    EXPECT_EQ(gold->iconFrameName, "mui1_box1.png");
    EXPECT_EQ(gold->coverFile, "images/item/cutting_box1.png");
    IconSprite* skill = LotteryDrawLayer::getSpriteByTypeAndPidAndNum(2, 103, 5);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->iconFile, "images/skill/103.jpg");
    // A type without a picture gives null, so code that fills a grid has to check the result
    // before using it.
    EXPECT_EQ(LotteryDrawLayer::getSpriteByTypeAndPidAndNum(3, 1000, 500), nullptr);
}

}  // namespace
