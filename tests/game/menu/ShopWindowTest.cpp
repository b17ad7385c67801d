/*
 * Opens the shop on the title screen and uses it as a player would: find a row, press its buy
 * button, confirm in the dialog that appears. The shop adds that dialog to itself as a direct
 * child, which is where `offer()` looks. It returns the first one it finds, so a test must remove
 * a dialog that stays open before it presses the next button. The remaining checks follow the
 * selected row's look and the gold balance.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/armature/Armature.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/app/SceneFixture.h"
#include "game/data/MyUtil.h"
#include "game/menu/Constructed.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/ShopLayer.h"
#include "game/rewards/ChargingLayer.h"

namespace {

// The shop window as the title screen opens it, on a fresh game's five skills.
class ShopWindowTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        loadMenuArmatures();
        markLaunched();
        finishGuides();
    }

    // The shop becomes a child of the title screen, not of the scene. The step lets the window
    // settle before the tests look for rows.
    ShopLayer* open() {
        UIScene* scene = runScene(true);
        ShopLayer* shop = constructAndInit<ShopLayer>();
        scene->getChildByTag(UIScene::kTitleTag)->addChild(shop, 500, "shangcheng");
        host.step();
        return shop;
    }

    // Matches on the cell's own index, since the order of the container's children need not be the
    // order of the rows. Null means that no cell holds that row at present.
    static engine::TableViewCell* row(ShopLayer* shop, long index) {
        for (engine::Node* child : shop->tableView->getContainer()->getChildren()) {
            auto* cell = dynamic_cast<engine::TableViewCell*>(child);
            if (cell != nullptr && cell->getIdx() == index) {
                return cell;
            }
        }
        return nullptr;
    }

    // The row's buy button: the one item of the menu on its background.
    static engine::MenuItem* buyButton(engine::TableViewCell* cell) {
        for (engine::Node* part : cell->getChildByTag(ShopLayer::kBackgroundTag)->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(part)) {
                return dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
            }
        }
        return nullptr;
    }

    static ChargingLayer* offer(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* dialog = dynamic_cast<ChargingLayer*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }

    // Puts frame name and scale into one string so that a single comparison covers both.
    // `std::to_string` writes six decimals, so a plain row reads "scbt2.png 1.000000".
    static std::string background(engine::TableViewCell* cell) {
        auto* sprite =
            dynamic_cast<engine::Sprite*>(cell->getChildByTag(ShopLayer::kBackgroundTag));
        return sprite->getSpriteFrame()->getName() + " " + std::to_string(sprite->getScale());
    }
};

TEST_F(ShopWindowTest, EachRowsButtonOpensItsOwnPackWhateverSkillItShows) {
    ShopLayer* shop = open();
    ASSERT_EQ(shop->numberOfCellsInTableView(shop->tableView), 5);
    for (long index = 0; index < 5; ++index) {
        buyButton(row(shop, index))->activate();
        ChargingLayer* dialog = offer(shop);
        ASSERT_NE(dialog, nullptr) << index;
        // The pack follows the row's position: row 0 offers 17 and row 4 offers 21.
        EXPECT_EQ(dialog->getId(), 17 + index);
        EXPECT_EQ(dialog->getLocalZOrder(), 500);
        dialog->removeFromParent();
    }
}

TEST_F(ShopWindowTest, TouchingAnotherRowMovesTheSelectedLookAndTheGlow) {
    ShopLayer* shop = open();
    engine::TableViewCell* second = row(shop, 1);
    engine::TableViewCell* fourth = row(shop, 3);
    // The second row is touched first so that it has a selected look to lose when the fourth is
    // touched.
    shop->tableCellTouched(shop->tableView, second);
    shop->tableCellTouched(shop->tableView, fourth);
    EXPECT_EQ(background(second), "scbt2.png " + std::to_string(1.0f));
    EXPECT_EQ(background(fourth), "scbt3.png " + std::to_string(1.05f));
    EXPECT_EQ(shop->selectedCell, fourth);
    ASSERT_NE(shop->highlight, nullptr);
    EXPECT_EQ(shop->highlight->getParent(), fourth);
}

TEST_F(ShopWindowTest, TooLittleGoldOffersTheGoldPackAndEnoughGoldIsSpentToZero) {
    ShopLayer* shop = open();
    // Adding the difference sets the balance to exactly 900, whatever the fresh game started with.
    ASSERT_TRUE(MyUtil::addUserGold(900 - static_cast<int>(MyUtil::getUserGold())));
    buyButton(row(shop, 0))->activate();
    offer(shop)->clickBigBtn();
    host.advance(0.5);
    EXPECT_EQ(MyUtil::getUserGold(), 900);
    ChargingLayer* topUp = offer(shop);
    ASSERT_NE(topUp, nullptr);
    // The purchase was refused with the gold untouched, and pack 1 is offered in its place.
    EXPECT_EQ(topUp->getId(), 1);
    topUp->removeFromParent();

    // 900 + 100 makes 1000, which the pack in row 2 uses up completely. A balance equal to the
    // price is therefore enough, and the empty balance shows as a single 0 digit.
    ASSERT_TRUE(MyUtil::addUserGold(100));
    buyButton(row(shop, 2))->activate();
    offer(shop)->clickBigBtn();
    host.advance(0.5);
    EXPECT_EQ(MyUtil::getUserGold(), 0);
    EXPECT_EQ(digitFrames(shop->goldDigits), "num2_0.png");
}

}  // namespace
