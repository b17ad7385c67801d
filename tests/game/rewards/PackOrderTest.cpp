/*
 * Follows an order from the tap on the buy button to what the player ends up owning. Gold is taken
 * at the tap, while the grant, or the top-up offered when gold is short, comes at a later poll; in
 * between the player can tap again or close the dialog, and the tests use that gap. They compare
 * gold, owned fighters, pop-ups and open dialogs before and after. The later tests skip the dialog
 * and grant a pack directly, to check how its entries are resolved and which saved values it
 * changes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/services/SettingsStore.h"
#include "game/app/BannerWhileOpen.h"
#include "game/data/ChargeModel.h"
#include "game/data/UserDataType.h"
#include "game/rewards/Charging.h"
#include "game/rewards/ChargingLayer.h"
#include "support/AudioLog.h"
#include "support/BridgeLog.h"

namespace {

constexpr int kMadeUpPack = 99;

class PackOrderTest : public RewardsFixture {
  protected:
    // A player who owns plane 100 only.
    void SetUp() override {
        RewardsFixture::SetUp();
        // Owning a single plane means that any other fighter found later must have come from the
        // pack under test.
        ownOnly({100});
        title = openTitle();
    }

    // addUserGold takes a difference, so this passes the step from the current amount to the
    // wanted one, which may be negative and has to fit an int.
    static void setGold(long long gold) {
        ASSERT_TRUE(MyUtil::addUserGold(static_cast<int>(gold - MyUtil::getUserGold())));
    }

    // The tap lands on the button's place on the screen, so it reaches this dialog only while
    // nothing covers the button.
    void tapBuy(const ChargingLayer* dialog) {
        tapCentre(frameOf(dialog)->bigButtonMenu->getChildren().front());
    }
    void tapClose(const ChargingLayer* dialog) {
        tapCentre(frameOf(dialog)->closeMenu->getChildren().front());
    }

    // Tips have no type to look for, so they are recognised by the z order they share on the UI
    // scene.
    static std::size_t tipsShown() {
        std::size_t tips = 0;
        for (const engine::Node* child : UIScene::getInstance()->getChildren()) {
            tips += child->getLocalZOrder() == UIScene::kTipZOrder ? 1 : 0;
        }
        return tips;
    }

    static std::size_t effectsPlayed(const std::string& name) {
        std::size_t played = 0;
        for (const std::string& file : AudioLog::playedEffects()) {
            played += file == "sounds/" + name + ".mp3" ? 1 : 0;
        }
        return played;
    }

    // Used where the skill is drawn at random: any id from 100 to 104 will do.
    static bool isSkillPicture(const std::string& picture) {
        for (int skill = 100; skill <= 104; ++skill) {
            if (picture == "images/skill/" + std::to_string(skill) + ".jpg") {
                return true;
            }
        }
        return false;
    }

    FirstShowLayer* title = nullptr;
};

TEST_F(PackOrderTest, WithoutEnoughGoldTheDialogMakesWayForTheTopUpOnItsParent) {
    // One short of the 5000 that pack 3 costs, the closest an order can come and still fail.
    setGold(4999);
    // The dialog is removed from the title when the order fails, so it is held here for its parent
    // to be read afterwards.
    const engine::RefPtr<ChargingLayer> dialog(open(3, 103));
    tapBuy(dialog);
    EXPECT_EQ(tipsShown(), 1u);
    EXPECT_EQ(MyUtil::getUserGold(), 4999);
    // The tip came at once, but the dialog is exchanged for the top-up at the poll, 0.2 s after
    // the tap.
    stepSeconds(0.25);
    EXPECT_EQ(dialog->getParent(), nullptr);
    const std::vector<ChargingLayer*> offers = dialogsOn(title);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->getId(), 1);
    EXPECT_EQ(offers[0]->getLocalZOrder(), 500);
    EXPECT_EQ(Charging::getInstance()->curLayer.get(), offers[0]);
    EXPECT_TRUE(popUps().empty());
    EXPECT_EQ(MyUtil::getUserGold(), 4999);
}

TEST_F(PackOrderTest, APaidPackIsGrantedAtThePollAndChargedOnceWhateverTheTaps) {
    // Enough for the pack twice over, so a second charge would go through and leave 0 instead of
    // 5000.
    setGold(10000);
    const engine::RefPtr<ChargingLayer> dialog(open(3, 103));
    tapBuy(dialog);
    EXPECT_EQ(MyUtil::getUserGold(), 5000);
    host.step(5);
    tapBuy(dialog);
    EXPECT_EQ(MyUtil::getUserGold(), 5000);
    // With the five frames before, eleven have been stepped and the order is still unsettled; two
    // more take it past the poll. The bounds are tight so that an earlier or later grant fails.
    host.step(6);
    EXPECT_TRUE(popUps().empty());
    host.step(2);
    ASSERT_EQ(popUps().size(), 1u);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The skill cell's pack grants the skill the dialog was opened for.
    EXPECT_EQ(popUpPictures(popUps().front()), std::vector<std::string>{"images/skill/103.jpg"});
    // A second poll left over from the second tap would have granted again by now.
    stepSeconds(0.5);
    EXPECT_EQ(popUps().size(), 1u);
    EXPECT_EQ(MyUtil::getUserGold(), 5000);
}

TEST_F(PackOrderTest, AnOlderDialogsButtonBuysItsOwnPack) {
    // Pack 3 costs 5000 and pack 17 costs 1000. Buying the older dialog's pack leaves 1000; had
    // the newer dialog's order been used, 5000 would be left.
    setGold(6000);
    const engine::RefPtr<ChargingLayer> older(open(3));
    const engine::RefPtr<ChargingLayer> newer(open(17));
    // The newer dialog covers the older one's button: its owner presses it.
    older->clickBigBtn();
    EXPECT_EQ(MyUtil::getUserGold(), 1000);
    stepSeconds(0.25);
    EXPECT_EQ(older->getParent(), nullptr);
    EXPECT_EQ(newer->getParent(), title);
    ASSERT_EQ(popUps().size(), 1u);
    // This dialog was opened without naming a skill, so the grant picks one and only the range can
    // be checked.
    EXPECT_TRUE(isSkillPicture(popUpPictures(popUps().front()).at(0)));
}

TEST_F(PackOrderTest, AnOrderSettlingAfterItsDialogClosedLeavesTheDialogAlone) {
    setGold(4999);
    // No reference is held, so the dialog is not used again after it closes; the title's list of
    // dialogs is read instead.
    ChargingLayer* failing = open(3);
    tapBuy(failing);
    tapClose(failing);
    EXPECT_TRUE(dialogsOn(title).empty());
    stepSeconds(0.25);
    // Closed once, and no top-up on a parent the player left.
    EXPECT_EQ(effectsPlayed("ui_close"), 1u);
    EXPECT_TRUE(dialogsOn(title).empty());

    // The gold is gone at the tap, so closing the dialog must not cancel the grant: the player
    // ends with 0 gold and the pop-up.
    setGold(5000);
    ChargingLayer* granted = open(3);
    tapBuy(granted);
    tapClose(granted);
    stepSeconds(0.25);
    EXPECT_EQ(MyUtil::getUserGold(), 0);
    EXPECT_EQ(popUps().size(), 1u);
    EXPECT_TRUE(dialogsOn(title).empty());
}

// A window that opens a priced pack and shows the banner while it lives, as the shop and the
// endless entry do; it tells when it is destroyed.
class OfferingWindow : public engine::Layer {
  public:
    // The flag is kept by reference and written in the destructor, so it has to outlive the
    // window; the test declares it first.
    explicit OfferingWindow(bool& destroyed) : destroyed(destroyed) {}
    ~OfferingWindow() override { destroyed = true; }

  private:
    bool& destroyed;
    BannerWhileOpen bannerWhileOpen;
};

TEST_F(PackOrderTest, TheWindowBehindAFailedOrderGoesWhenItCloses) {
    setGold(4999);
    bool destroyed = false;
    auto* window = new OfferingWindow(destroyed);
    ASSERT_TRUE(window->init());
    title->addChild(window, 500);
    window->release();
    // Created directly so that it can be put on the window, which then becomes the parent on which
    // the top-up must open.
    ChargingLayer* dialog = ChargingLayer::createChargingLayerWithIdAndNumber(3, 100);
    window->addChild(dialog, 500);
    tapBuy(dialog);
    stepSeconds(0.25);
    const std::vector<ChargingLayer*> offers = dialogsOn(window);
    ASSERT_EQ(offers.size(), 1u) << "the top-up opens on the window";
    tapClose(offers[0]);
    // The title has the last reference it should need. If the failed order still kept one to the
    // window, the destructor would not run and the banner would stay on.
    window->removeFromParent();
    host.step();
    EXPECT_TRUE(destroyed);
    ASSERT_FALSE(BridgeLog::bannerCalls().empty());
    EXPECT_EQ(BridgeLog::bannerCalls().back(), "0") << "the banner goes with the window";
}

TEST_F(PackOrderTest, StandInAndRandomIdsAreResolvedBeforeThePopUp) {
    // An item of id 0, 2000 gold and a random skill.
    addPack(kMadeUpPack, 3, {{1, 0, 2, 1}, {1, 1000, 2000, 0}, {2, 9999, 1, 0}});
    const int held = MyUtil::getXHNumberByXHId(103);
    const long long gold = MyUtil::getUserGold();
    grant(kMadeUpPack, 103);
    ASSERT_EQ(popUps().size(), 1u);
    const std::vector<std::string> pictures = popUpPictures(popUps().front());
    ASSERT_EQ(pictures.size(), 3u);
    // Id 0 becomes the 103 passed to grant and keeps the entry's count, so the stock of 103 rises
    // by 2. Item 1000 is gold and goes to the purse.
    EXPECT_EQ(pictures[0], "images/item/103.jpg");
    EXPECT_EQ(pictures[1], "images/item/1000.jpg");
    EXPECT_TRUE(isSkillPicture(pictures[2])) << pictures[2];
    EXPECT_EQ(MyUtil::getXHNumberByXHId(103), held + 2);
    EXPECT_EQ(MyUtil::getUserGold(), gold + 2000);
}

TEST_F(PackOrderTest, ARandomItemIsAFighterOfTheDictionaryAndNothingWhenItIsEmpty) {
    addPack(kMadeUpPack, 2, {{1, 9999, 1, 0}, {1, 1000, 5, 0}});
    std::set<std::string> fighters;
    for (const auto& fighter : *MyUtil::getWeapons()) {
        fighters.insert("images/item/" + std::to_string(fighter.first) + ".jpg");
    }
    std::set<std::string> picked;
    // Twelve fixed seeds give a repeatable run. Each pick has to be in the dictionary, and at
    // least two have to differ, which a constant choice would fail.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::srand(seed);
        grant(kMadeUpPack);
        const std::vector<std::string> pictures = popUpPictures(popUps().back());
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_EQ(fighters.count(pictures[0]), 1u) << pictures[0];
        picked.insert(pictures[0]);
        tapAway();
    }
    EXPECT_GT(picked.size(), 1u);

    // Copies the map so that its entries can be put back. They are restored right after the grant
    // and before any assertion, since a failed one returns at once and would leave the dictionary
    // empty for later tests.
    const std::map<int, FighterModel*> dictionary = *MyUtil::getWeapons();
    MyUtil::getWeapons()->clear();
    grant(kMadeUpPack);
    *MyUtil::getWeapons() = dictionary;
    ASSERT_FALSE(popUps().empty());
    // With no fighter to choose from, the random entry is dropped and the rest of the pack is
    // still paid out.
    EXPECT_EQ(popUpPictures(popUps().back()), std::vector<std::string>{"images/item/1000.jpg"});
}

TEST_F(PackOrderTest, TheTenDrawBringsThePlaneSetsOfItsPlanePrizesAndOfPlane103) {
    Charging* order = Charging::getInstance();
    order->initWithIdAndNum(14, 100, true);
    // The three lists run in parallel: the second prize is id 1000, type 1, with a count of 300.
    order->ids = {101, 1000, 104};
    order->types = {1, 1, 1};
    order->counts = {1, 300, 1};
    order->PayMoney();
    stepSeconds(0.25);
    // A plane comes as a set of four ids, 100 apart: 101 brings 201, 301 and 401. The 103 set is
    // granted although 103 is not among the prizes.
    for (const int fid : {101, 201, 301, 401, 103, 203, 303, 403}) {
        EXPECT_TRUE(MyUtil::isExitFighterById(fid)) << fid;
    }
    // 104 is a prize with a picture in the pop-up, yet it does not become an owned fighter; 102
    // was never part of the draw.
    for (const int fid : {102, 104}) {
        EXPECT_FALSE(MyUtil::isExitFighterById(fid)) << fid;
    }
    ASSERT_EQ(popUps().size(), 1u);
    // The prizes; the shipped pack has no entries of its own to follow them.
    EXPECT_EQ(popUpPictures(popUps().front()),
              (std::vector<std::string>{"images/item/101.jpg", "images/item/1000.jpg",
                                        "images/item/104.jpg"}));
}

TEST_F(PackOrderTest, APlanePackOutsideABattleCreditsOnceAndBringsItsPlane) {
    const long long gold = MyUtil::getUserGold();
    grant(8);
    EXPECT_EQ(popUps().size(), 1u);
    // Crediting the pack twice would show as 10000 here.
    EXPECT_EQ(MyUtil::getUserGold(), gold + 5000);
    for (const int fid : {101, 201, 301, 401}) {
        EXPECT_TRUE(MyUtil::isExitFighterById(fid)) << fid;
    }
}

// A pack, what to save before it is granted, and what must hold afterwards. Both functions run
// inside the test body, after the fixture has set up the player.
struct EffectCase {
    const char* name;
    int pack;
    std::function<void()> before;
    std::function<bool()> done;
};

// Readable in test names and failures.
void PrintTo(const EffectCase& c, std::ostream* out) {
    *out << c.name;
}

class PackEffectTest : public PackOrderTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(PackEffectTest, APacksOwnEffectIsSaved) {
    // This case alone gets entries of its own, a single item in one column; the others are granted
    // as they are.
    if (GetParam().pack == 15) {
        addPack(15, 1, {{1, 1000, 1, 0}});
    }
    GetParam().before();
    grant(GetParam().pack);
    EXPECT_TRUE(GetParam().done());
}

INSTANTIATE_TEST_SUITE_P(
    Packs, PackEffectTest,
    ::testing::Values(
        EffectCase{"NewPlayerLevel", 10, [] {},
                   [] {
                       return MyUtil::getUserInfoByType(USER_NEW_PLAY_INDEX, 0) == 1 &&
                              MyUtil::getUserInfoByType(USER_NEW_PLAY_GIFT, 1) == 1;
                   }},
        EffectCase{"Vip", 9, [] {},
                   [] { return MyUtil::getUserInfoByType(USER_PLAYER_VIP, 0) == 1; }},
        EffectCase{"ThirdSlot", 2,
                   [] {
                       // The third slot starts at -1 and must end at 0, while the two skills
                       // already chosen stay as they were.
                       MyUtil::saveSkillInfo({100, 101, -1});
                   },
                   [] {
                       return MyUtil::getSkillActiveInfo() == std::vector<int>{100, 101, 0};
                   }},
        EffectCase{"Revives", 5, [] { MyUtil::saveUserInfoByType(USER_REVIVAL_NUM, 6, 0); },
                   [] { return MyUtil::getUserInfoByType(USER_REVIVAL_NUM, 0) == 0; }},
        EffectCase{
            "EndlessIntro", 15,
            [] { engine::SettingsStore::getInstance()->setBoolForKey("firstOpenWuJin", true); },
            [] {
                // The default of true means that a missing key fails as well: the grant must have
                // stored false.
                return !engine::SettingsStore::getInstance()->getBoolForKey("firstOpenWuJin", true);
            }}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return info.param.name; });

}  // namespace
