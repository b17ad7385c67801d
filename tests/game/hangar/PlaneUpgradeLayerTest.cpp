/*
 * Plays the plane upgrade screen from opening to closing, and compares the drawn sprites with the
 * saved levels and gold. The fixture writes the levels, opens the title screen, sets the gold and
 * only then builds the upgrade screen, so that its first drawing already shows them. Tests then
 * tap a row or the upgrade button and read the result from the save, the cost and gold digits, the
 * tips and the dialogs. The last group makes saving fail or stop part way, and checks that gold
 * and level change together or not at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/resources/DurableFile.h"
#include "engine/resources/SaveStore.h"
#include "engine/scene/Menu.h"
#include "engine/services/SettingsStore.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneUpgradeLayer.h"
#include "game/hangar/PlaneUpgradeShowLayer.h"
#include "game/hangar/StrengthenCell.h"
#include "game/hangar/UpgradeFixture.h"
#include "game/rewards/ChargingLayer.h"
#include "support/SaveFaults.h"

namespace {

constexpr int kLevelOneCost = 250;

// Rows are addressed by their place in the list and not by id: 100, 400, 200, 300, 500 are rows 0
// to 4.
class PlaneUpgradeLayerTest : public UpgradeFixture {
  protected:
    // The screen on the title screen as its opener adds it, with the families at these levels.
    void open(const std::map<int, int>& levels, long long gold) {
        writeLevels(levels);
        openOnTheSave(gold);
    }

    // The same on the save as it is.
    void openOnTheSave(long long gold) {
        FirstShowLayer* title = openTitle();
        ASSERT_NE(title, nullptr);
        // Set before the screen is created, because the screen draws the gold as it is built.
        setGold(gold);
        screen = PlaneUpgradeLayer::createScene();
        ASSERT_NE(screen, nullptr);
        title->addChild(screen, 500, "zjsj");
        // The screen is a shell; rows, cost, attribute panel and upgrade button live in its child
        // named "show".
        body = dynamic_cast<PlaneUpgradeShowLayer*>(screen->getChildByName("show"));
        ASSERT_NE(body, nullptr);
        host.step();
    }

    static void setGold(long long gold) {
        // Passes the difference to the wanted total, so it can also lower the gold.
        ASSERT_TRUE(MyUtil::addUserGold(static_cast<int>(gold - MyUtil::getUserGold())));
    }

    // The button sits in one of several possible menus below the body, so each menu is asked for
    // the tag. Null when none has it.
    engine::Node* upgradeButton() const {
        for (engine::Node* child : body->getChildren()) {
            if (dynamic_cast<engine::Menu*>(child) != nullptr) {
                if (engine::Node* button =
                        child->getChildByTag(PlaneUpgradeShowLayer::kUpgradeButtonTag)) {
                    return button;
                }
            }
        }
        return nullptr;
    }

    void pressUpgrade() {
        // Looked up again for each press, so no pointer is kept across a redraw.
        engine::Node* button = upgradeButton();
        ASSERT_NE(button, nullptr);
        tapCentre(button);
        host.step();
    }

    // Selects by tapping the row's background, the way a player does, so the touch handling is
    // tested as well.
    void selectRow(std::size_t index) {
        ASSERT_LT(index, body->cells.size());
        tapCentre(body->cells[index]->background);
        host.step();
    }

    // The attribute panel's sprites whose frame starts with the prefix, left to right.
    std::vector<const engine::Sprite*> panelSprites(const std::string& prefix) const {
        std::vector<const engine::Sprite*> found;
        for (const engine::Node* child : body->attrPanel->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite != nullptr && frameOf(sprite).rfind(prefix, 0) == 0) {
                found.push_back(sprite);
            }
        }
        // Children may be added in an order other than the drawn one, so they are sorted by x. The
        // sort is stable: sprites at the same x keep their child order.
        std::stable_sort(found.begin(), found.end(), [](const auto* a, const auto* b) {
            return a->getPositionX() < b->getPositionX();
        });
        return found;
    }

    // Gives a number on the panel as text, so level 10 reads "fjjv_1.png fjjv_0.png".
    std::string panelFrames(const std::string& prefix) const {
        std::string frames;
        for (const engine::Sprite* sprite : panelSprites(prefix)) {
            frames += (frames.empty() ? "" : " ") + frameOf(sprite);
        }
        return frames;
    }

    PlaneUpgradeLayer* screen = nullptr;
    PlaneUpgradeShowLayer* body = nullptr;
};

TEST_F(PlaneUpgradeLayerTest, OpensWithFiveRowsTheFirstSelected) {
    open({{100, 1}, {400, 1}, {200, 1}, {300, 1}, {500, 1}}, 10000);
    std::vector<int> ids;
    for (const StrengthenCell* cell : body->cells) {
        ids.push_back(cell->fid);
        EXPECT_EQ(cell->delegate, body);
    }
    EXPECT_EQ(ids, (std::vector<int>{100, 400, 200, 300, 500}));
    // The first row is at 854 / 2 + 230 = 657, and with 98 between rows the fifth is at 657 - 392
    // = 265.
    const float top = 854.0f / 2 + 230;
    EXPECT_FLOAT_EQ(body->cells[0]->getPositionY(), top);
    EXPECT_FLOAT_EQ(body->cells[4]->getPositionY(), top - 4 * 98);
    // Selection shows in three ways that have to change together: the second background frame, the
    // scale of 1.05 and the visible effect.
    ASSERT_EQ(body->selectedCell, body->cells[0]);
    EXPECT_EQ(frameOf(body->cells[0]->background), "mui101_2.png");
    EXPECT_FLOAT_EQ(body->cells[0]->background->getScale(), 1.05f);
    EXPECT_TRUE(body->cells[0]->selectionEffect->isVisible());
    EXPECT_EQ(frameOf(body->cells[1]->background), "mui101_1.png");
    EXPECT_FALSE(body->cells[1]->selectionEffect->isVisible());
    // The digits of 250, the price of level 1.
    EXPECT_EQ(digitFrames(body->costNode), "num2_2.png num2_5.png num2_0.png");
    EXPECT_EQ(panelFrames("fjqhdiban_"), "fjqhdiban_11.png");
    EXPECT_EQ(digitFrames(screen->goldNode),
              "num2_1.png num2_0.png num2_0.png num2_0.png num2_0.png");
}

// One press at level 1 with a given amount of gold, and the state expected afterwards.
struct GoldCase {
    const char* name;
    long long gold;
    int levelAfter;
    long long goldAfter;
    const char* tipKey;
    bool offersPackOne;
};

void PrintTo(const GoldCase& goldCase, std::ostream* out) {
    *out << goldCase.name;
}

class UpgradeGoldTest : public PlaneUpgradeLayerTest,
                        public ::testing::WithParamInterface<GoldCase> {};

TEST_P(UpgradeGoldTest, PressPaysForOneLevelOrOffersGold) {
    const GoldCase& goldCase = GetParam();
    // Both 100 and 101 are in the save: a press on the plane's row has to raise the two fighters
    // together for a single payment.
    open({{100, 1}, {101, 1}, {400, 1}, {200, 1}, {300, 1}, {500, 1}}, goldCase.gold);
    pressUpgrade();
    EXPECT_EQ(savedLevel(100), goldCase.levelAfter);
    EXPECT_EQ(savedLevel(101), goldCase.levelAfter);
    EXPECT_EQ(MyUtil::getUserGold(), goldCase.goldAfter);
    EXPECT_EQ(tipTexts(), std::vector<std::string>{MyUtil::getChineseByKey(goldCase.tipKey)});
    const std::vector<ChargingLayer*> offers = dialogsOn(screen);
    ASSERT_EQ(offers.size(), goldCase.offersPackOne ? 1u : 0u);
    // A refused press offers pack 1 above the screen and leaves the cost at 250. A paid one shows
    // the new level and the next price, 600.
    if (goldCase.offersPackOne) {
        EXPECT_EQ(offers[0]->getId(), 1);
        EXPECT_EQ(offers[0]->getLocalZOrder(), 500);
        EXPECT_EQ(digitFrames(body->costNode), "num2_2.png num2_5.png num2_0.png");
    } else {
        EXPECT_EQ(body->selectedCell->level, goldCase.levelAfter);
        EXPECT_EQ(digitFrames(body->costNode), "num2_6.png num2_0.png num2_0.png");
        const std::string goldShown = digitFrames(screen->goldNode);
        // Zero gold has to be drawn as one digit 0, not as an empty node; the other paid case
        // leaves 1000 - 250 = 750.
        EXPECT_EQ(goldShown,
                  goldCase.goldAfter == 0 ? "num2_0.png" : "num2_7.png num2_5.png num2_0.png");
    }
}

// One gold short, the exact price and more than the price. The lambda names the tests, and
// GoogleTest accepts only letters, digits and underscores there, so the case names are single
// words.
INSTANTIATE_TEST_SUITE_P(
    Gold, UpgradeGoldTest,
    ::testing::Values(GoldCase{"Short", kLevelOneCost - 1, 1, kLevelOneCost - 1, "zuanshitips",
                               true},
                      GoldCase{"Exact", kLevelOneCost, 2, 0, "dic_shengji", false},
                      GoldCase{"Above", 1000, 2, 1000 - kLevelOneCost, "dic_shengji", false}),
    [](const ::testing::TestParamInfo<GoldCase>& info) { return std::string(info.param.name); });

TEST_F(PlaneUpgradeLayerTest, CapRefusesWithTheTopTip) {
    // The caps differ: 20 for plane 100 and 10 for 500, so both rows start at their top level.
    open({{100, 20}, {400, 1}, {200, 1}, {300, 1}, {500, 10}}, 100000);
    pressUpgrade();
    EXPECT_EQ(savedLevel(100), 20);
    EXPECT_EQ(panelFrames("mui_up_max1"), "mui_up_max1.png");

    selectRow(4);
    ASSERT_EQ(body->selectedCell->fid, 500);
    // At the cap the cost is drawn as 0 although a price exists for that level, so the cap has to
    // be tested before the price.
    EXPECT_EQ(digitFrames(body->costNode), "num2_0.png") << "the table prices level 10";
    EXPECT_EQ(panelFrames("mui_up_max1"), "mui_up_max1.png");
    // No value is drawn at the cap, where the max sprite takes its place.
    EXPECT_EQ(panelFrames("sjwnzi_"), "");
    pressUpgrade();
    EXPECT_EQ(savedLevel(500), 10);
    EXPECT_EQ(MyUtil::getUserGold(), 100000);
    const std::string top = MyUtil::getChineseByKey("dic10013");
    // One tip for each of the two refused presses, and no offer to buy gold, as more gold would
    // not help.
    EXPECT_EQ(tipTexts(), (std::vector<std::string>{top, top}));
    EXPECT_TRUE(dialogsOn(screen).empty());
}

TEST_F(PlaneUpgradeLayerTest, LevelWithoutAGoldRowIsNotGivenAway) {
    // Called for its side effect: it loads the price table, which has to be in memory before a row
    // can be erased from it.
    MyUtil::getOpGoldlByLevel(1);
    MyUtil::lvUpGold->erase(5);
    open({{100, 5}, {400, 1}, {200, 1}, {300, 1}, {500, 1}}, 10000);
    pressUpgrade();
    EXPECT_EQ(savedLevel(100), 5);
    EXPECT_EQ(MyUtil::getUserGold(), 10000);
    // A missing price is drawn as 0 but must not be taken as free: the press is refused with the
    // same tip as at the cap.
    EXPECT_EQ(digitFrames(body->costNode), "num2_0.png");
    EXPECT_EQ(tipTexts(), std::vector<std::string>{MyUtil::getChineseByKey("dic10013")});
}

// A record without its level and star read as level 0 at star 0, whose cap refused every press.
TEST_F(PlaneUpgradeLayerTest, ARecordWithoutItsLevelAndStarStillUpgrades) {
    // Plane 100 has its level as the text "5" and no star at all. The press below costs 250 and
    // saves level 2, so the record counts as level 1.
    writeSave("tb_fighter0.json",
              R"([{"fid":100,"isEquip":1,"curLv":"5"},)"
              R"({"fid":400,"curLv":1,"star":1},{"fid":200,"curLv":1,"star":1},)"
              R"({"fid":300,"curLv":1,"star":1},{"fid":500,"curLv":1,"star":1}])");
    openOnTheSave(100000);
    ASSERT_EQ(body->selectedCell->fid, 100);
    pressUpgrade();
    EXPECT_EQ(savedLevel(100), 2);
    EXPECT_EQ(MyUtil::getUserGold(), 100000 - kLevelOneCost);
}

TEST_F(PlaneUpgradeLayerTest, TappingARowSelectsItAndTheButtonRaisesThatRow) {
    // Row 1 starts at level 9 to cover the step from one digit to two, with 5850 as its price.
    open({{100, 1}, {400, 9}, {200, 1}, {300, 1}, {500, 1}}, 100000);
    selectRow(1);
    StrengthenCell* armour = body->cells[1];
    ASSERT_EQ(body->selectedCell, armour);
    EXPECT_EQ(frameOf(armour->background), "mui101_2.png");
    EXPECT_TRUE(armour->selectionEffect->isVisible());
    EXPECT_EQ(frameOf(body->cells[0]->background), "mui101_1.png");
    EXPECT_FLOAT_EQ(body->cells[0]->background->getScale(), 1);
    EXPECT_FALSE(body->cells[0]->selectionEffect->isVisible());
    EXPECT_EQ(panelFrames("fjqhdiban_"), "fjqhdiban_44.png");
    EXPECT_EQ(digitFrames(body->costNode), "num2_5.png num2_8.png num2_5.png num2_0.png");

    const std::size_t effectsBefore = playedEffects().size();
    // Tapping the selected row again plays the sound once more and changes nothing else.
    selectRow(1);
    EXPECT_EQ(playedEffects().size(), effectsBefore + 1);
    EXPECT_EQ(playedEffects().back(), "sounds/ui_open.mp3");
    EXPECT_EQ(body->selectedCell, armour);

    // The plate does not move, so it serves as the reference for the level mark, whose offset goes
    // from 15 to 20 when the number grows to two digits.
    const float plateX = panelSprites("fjqhdiban_").at(0)->getPositionX();
    EXPECT_FLOAT_EQ(panelSprites("fjjv.png").at(0)->getPositionX(), plateX - 15);
    // The underscore in the prefix picks the digits and leaves out the mark "fjjv.png".
    EXPECT_EQ(panelFrames("fjjv_"), "fjjv_9.png");
    pressUpgrade();
    EXPECT_EQ(savedLevel(400), 10);
    // The row selected at the start must not rise with the new one.
    EXPECT_EQ(savedLevel(100), 1);
    EXPECT_EQ(MyUtil::getUserGold(), 100000 - 5850);
    EXPECT_FLOAT_EQ(panelSprites("fjjv.png").at(0)->getPositionX(), plateX - 20);
    EXPECT_EQ(panelFrames("fjjv_"), "fjjv_1.png fjjv_0.png");
}

// The row still shows level 1 at its price, but the save read again has lost the side weapon's
// record: the press takes no gold for a rise that cannot be saved.
TEST_F(PlaneUpgradeLayerTest, ARowWhoseRecordIsGoneTakesNoGold) {
    open({{100, 1}, {400, 1}, {200, 1}, {300, 1}, {500, 1}}, 10000);
    selectRow(3);
    ASSERT_EQ(body->selectedCell->fid, 300);
    // Written while the screen is open, so the rows still hold the old levels and only the save
    // lacks 300.
    writeLevels({{100, 1}, {400, 1}, {200, 1}, {500, 1}});
    // The list is read again from the save, as at the next launch.
    for (auto& entry : *MyUtil::EquipmentsList) {
        delete entry.second;
    }
    delete MyUtil::EquipmentsList;
    MyUtil::EquipmentsList = nullptr;
    pressUpgrade();
    EXPECT_EQ(MyUtil::getUserGold(), 10000);
    // -1 stands for no record: the refused press must not create one either.
    EXPECT_EQ(savedLevel(300), -1);
    EXPECT_EQ(body->selectedCell->level, 1);
    EXPECT_TRUE(dialogsOn(screen).empty());
    // The rows whose records are there still rise.
    selectRow(1);
    pressUpgrade();
    EXPECT_EQ(savedLevel(400), 2);
    EXPECT_EQ(MyUtil::getUserGold(), 10000 - kLevelOneCost);
}

// A value to draw and the layout expected for it: the digit frames, their scale and the distance
// of the first digit from the description.
struct ValueCase {
    int value;
    std::string sprites;
    float scale;
    float firstOffset;
};

void PrintTo(const ValueCase& valueCase, std::ostream* out) {
    *out << valueCase.value;
}

class UpgradeValueTest : public PlaneUpgradeLayerTest,
                         public ::testing::WithParamInterface<ValueCase> {};

TEST_P(UpgradeValueTest, ValueIsDrawnInSpritesRightOfTheDescription) {
    const ValueCase& valueCase = GetParam();
    // Loads the table so that it can be changed in memory. This has to happen before open, which
    // draws the panel for level 3 from the patched row.
    MyUtil::getPlaneUpShowDataByIdAndLevel(100, 1);
    for (PlaneUpData& row : MyUtil::planeUpData->at(100)) {
        if (row.lv == 3) {
            row.show_value = valueCase.value;
        }
    }
    open({{100, 3}, {400, 1}, {200, 1}, {300, 1}, {500, 1}}, 0);
    EXPECT_EQ(panelFrames("sjwnzi_"), valueCase.sprites);
    const std::vector<const engine::Sprite*> sprites = panelSprites("sjwnzi_");
    const float description = panelSprites("feijiupdes_1").at(0)->getPositionX();
    ASSERT_FALSE(sprites.empty());
    EXPECT_FLOAT_EQ(sprites[0]->getPositionX(), description + valueCase.firstOffset);
    EXPECT_FLOAT_EQ(sprites[0]->getScale(), valueCase.scale);
    // Each digit follows the one before by that digit's scaled width, so at a scale of 0.8 the
    // gaps shrink with the digits.
    for (std::size_t i = 1; i < sprites.size(); ++i) {
        EXPECT_FLOAT_EQ(sprites[i]->getPositionX(),
                        sprites[i - 1]->getPositionX() +
                            valueCase.scale * sprites[i - 1]->getContentSize().width);
    }
}

// Only four digits are scaled down, and the first digit moves closer as the number grows: 50, 45,
// 38, 31. 1005 and 250 make sure that zeros inside and at the end are drawn.
INSTANTIATE_TEST_SUITE_P(
    Values, UpgradeValueTest,
    ::testing::Values(
        ValueCase{1234, "sjwnzi_1.png sjwnzi_2.png sjwnzi_3.png sjwnzi_4.png", 0.8f, 31},
        ValueCase{1005, "sjwnzi_1.png sjwnzi_0.png sjwnzi_0.png sjwnzi_5.png", 0.8f, 31},
        ValueCase{250, "sjwnzi_2.png sjwnzi_5.png sjwnzi_0.png", 1, 38},
        ValueCase{42, "sjwnzi_4.png sjwnzi_2.png", 1, 45}, ValueCase{7, "sjwnzi_7.png", 1, 50}),
    [](const ::testing::TestParamInfo<ValueCase>& info) {
        return "Value" + std::to_string(info.param.value);
    });

TEST_F(PlaneUpgradeLayerTest, GuidePointerComesAFrameLaterAndGoesWithTheFirstPress) {
    // Does the steps of open by hand, because open runs a frame at its end and the pointer must be
    // seen missing before the first frame.
    writeLevels({{100, 1}, {400, 1}, {200, 1}, {300, 1}, {500, 1}});
    FirstShowLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    // The guide is switched on before the screen is created.
    engine::SettingsStore::getInstance()->setBoolForKey("isXinShou3", true);
    setGold(0);
    screen = PlaneUpgradeLayer::createScene();
    title->addChild(screen, 500, "zjsj");
    body = dynamic_cast<PlaneUpgradeShowLayer*>(screen->getChildByName("show"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getChildByTag(PlaneUpgradeShowLayer::kGuidePointerTag), nullptr);
    host.step(2);
    EXPECT_NE(body->getChildByTag(PlaneUpgradeShowLayer::kGuidePointerTag), nullptr);

    pressUpgrade();
    EXPECT_EQ(body->getChildByTag(PlaneUpgradeShowLayer::kGuidePointerTag), nullptr);
    // The default is true, so the check passes only if the key was really written as false.
    EXPECT_FALSE(engine::SettingsStore::getInstance()->getBoolForKey("isXinShou3", true));
    EXPECT_EQ(savedLevel(100), 1) << "the refused press still ends the guide";
}

TEST_F(PlaneUpgradeLayerTest, CloseButtonRemovesTheScreen) {
    open({{100, 1}, {400, 1}, {200, 1}, {300, 1}, {500, 1}}, 10000);
    PlaneUpgradeBGLayer* frame = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        if (auto* found = dynamic_cast<PlaneUpgradeBGLayer*>(child)) {
            frame = found;
        }
    }
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->closeMenu, nullptr);
    // Fetched before the tap, because the screen is gone from its parent afterwards and must not
    // be used again.
    engine::Node* title = screen->getParent();
    tapCentre(frame->closeMenu->getChildren().at(0));
    host.step();
    EXPECT_EQ(title->getChildByName("zjsj"), nullptr);
    EXPECT_EQ(playedEffects().back(), "sounds/ui_close.mp3");
}

}  // namespace

namespace {

// The gold, the gold-spent achievement and the level are one commit: a kill after any of its
// writes leaves the upgrade paid with its level, or neither.
TEST_F(PlaneUpgradeLayerTest, AKillAfterAnyWriteOfAnUpgradeLeavesItPaidWithItsLevelOrUndone) {
    open({{100, 1}, {400, 9}, {200, 1}, {300, 1}, {500, 1}}, 100000);
    selectRow(1);
    const int writes =
        expectEveryKillLeavesTheChangeUndoneOrDone(saveDir.string(), [this] { pressUpgrade(); });
    // Gold, achievement and level need at least three writes. With fewer, the check above would
    // not have tried a kill between each of them.
    EXPECT_GE(writes, 3);
}

// A level file that cannot be written takes no gold: the upgrade is refused before it pays, and
// the refusal is heard as a failed save.
TEST_F(PlaneUpgradeLayerTest, AnUnwritableLevelFileTakesNoGold) {
    open({{100, 1}, {400, 9}, {200, 1}, {300, 1}, {500, 1}}, 100000);
    selectRow(1);
    std::vector<std::string> failed;
    // The listener hears of successful writes too, with a null failure, so only the failed ones
    // are kept.
    engine::DurableFile::setWriteListener(
        [&failed](const std::string& path, const std::string&, const char* failure) {
            if (failure != nullptr) {
                failed.push_back(std::filesystem::path(path).filename().string() + " (" + failure +
                                 ")");
            }
        });
    // A directory under the temporary file's name makes opening that file fail, while the saved
    // file itself stays whole.
    std::filesystem::create_directory(saveDir / "tb_fighter0.json.tmp");
    pressUpgrade();
    // Removed before the test ends, since the listener holds a reference to the local list.
    engine::DurableFile::setWriteListener(nullptr);
    // Exactly one failure is expected, in the level file.
    EXPECT_EQ(failed, (std::vector<std::string>{"tb_fighter0.json (Is a directory)"}));
    EXPECT_EQ(MyUtil::getUserGold(), 100000);
    EXPECT_EQ(savedLevel(400), 9);
    std::filesystem::remove(saveDir / "tb_fighter0.json.tmp");
    // The same press has to work once the cause is gone, so the failed attempt left nothing behind
    // that blocks or doubles the payment.
    pressUpgrade();
    EXPECT_EQ(MyUtil::getUserGold(), 100000 - 5850);
    EXPECT_EQ(savedLevel(400), 10);
}

TEST_F(PlaneUpgradeLayerTest, GoldThatCannotBeTakenRaisesNoLevel) {
    open({{100, 1}, {400, 9}, {200, 1}, {300, 1}, {500, 1}}, 100000);
    selectRow(1);
    // The opening's own saves are on disk first: their writer uses the same temporary name.
    engine::SaveStore::getInstance()->drain();
    // The same trick on the gold's file: here the payment fails, and the level must stay at 9.
    std::filesystem::create_directory(saveDir / "tb_user_info.json.tmp");
    pressUpgrade();
    EXPECT_EQ(MyUtil::getUserGold(), 100000);
    EXPECT_EQ(savedLevel(400), 9);
    std::filesystem::remove(saveDir / "tb_user_info.json.tmp");
    // One payment of 5850 and one level, so the refused press is not made up for later.
    pressUpgrade();
    EXPECT_EQ(MyUtil::getUserGold(), 100000 - 5850);
    EXPECT_EQ(savedLevel(400), 10);
}

}  // namespace
