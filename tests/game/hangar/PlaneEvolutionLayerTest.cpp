/*
 * Runs the evolution screen over a save, an upgrade table and a bag written by the test, taps its
 * rows and buttons, and checks the labels, the selection and the save. Those files are written
 * before the screen is opened, since the figures it shows at opening already rest on them. Taps go
 * in at the centre of real nodes and are followed by frames that let the screen respond. An
 * evolution is confirmed by reading the star rank back from the save, not from the screen alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "game/app/ElementInfo.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/data/MyUtil.h"
#include "game/hangar/EvolutionCell.h"
#include "game/hangar/EvolutionFixture.h"
#include "game/hangar/PlaneEvolutionLayer.h"
#include "game/hangar/PlaneEvolutionShowLayer.h"
#include "game/hangar/PlaneGrowUpNode.h"
#include "game/hangar/PlaneShow.h"
#include "game/menu/EquippedSet.h"
#include "game/menu/ShouYeLayer.h"
#include "game/rewards/Charging.h"
#include "game/rewards/LotteryDrawLayer.h"
#include "game/rewards/ShowLotteryLayer.h"

namespace {

// Level 10 of the Falcon's pieces brings 1000, 2000 and 3000 attack and 40 hit points: with the
// records' 100, 40 and 30 attack and 200 hit points the parts are worth 1100, 2040, 3030 and 240.
const char* const kLevelTenTable =
    R"([{"fid":100,"lv":10,"attack":1000,"hp":0,"show_value":0,"time":0},)"
    R"({"fid":200,"lv":10,"attack":2000,"hp":0,"show_value":0,"time":0},)"
    R"({"fid":300,"lv":10,"attack":3000,"hp":0,"show_value":0,"time":0},)"
    R"({"fid":400,"lv":10,"attack":0,"hp":40,"show_value":0,"time":0}])";

class PlaneEvolutionLayerTest : public EvolutionFixture {
  protected:
    // Leaves its results in screen and body. It returns nothing because the ASSERT macros need a
    // void function.
    void openFalcon(int level, int star) {
        ownFalcon(level, star);
        ASSERT_NE(openScreen(falcon()), nullptr);
        ASSERT_EQ(body->cells.size(), 4u);
    }

    // Rows count from 0 in the order of the pieces: host, wingman, side weapon, armour. The tap
    // goes to the plate, because one on the icon opens an explanation instead.
    void select(std::size_t row) {
        tapCentre(body->cells.at(row)->background);
        host.step();
    }

    // The frame is a child of the screen beside the body and is found by its type; null when there
    // is none.
    PlaneUpgradeBGLayer* frame() const {
        for (engine::Node* child : screen->getChildren()) {
            if (auto* found = dynamic_cast<PlaneUpgradeBGLayer*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    // Both signs are required: the selected plate's picture and a scale above 1.
    static bool selectedLook(const EvolutionCell* cell) {
        return frameOf(cell->background) == "mui101_2.png" && cell->background->getScale() > 1;
    }

    // The pop-up hangs on the body, not on the screen, so the search starts there.
    ElementInfo* infoPopUp() const {
        for (engine::Node* child : body->getChildren()) {
            if (auto* info = dynamic_cast<ElementInfo*>(child)) {
                return info;
            }
        }
        return nullptr;
    }

    // Looks in the first menu on the wheel's board and no further; null if the board has no menu.
    engine::Node* drawButton(const LotteryDrawLayer* wheel, int tag) const {
        for (engine::Node* child : wheel->boardNode->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                return menu->getChildByTag(tag);
            }
        }
        return nullptr;
    }
};

TEST_F(PlaneEvolutionLayerTest, RowsFollowThePiecesAndNoneIsSelectedAtFirst) {
    openFalcon(10, 2);
    std::vector<int> rows;
    for (const EvolutionCell* cell : body->cells) {
        rows.push_back(cell->fid);
        EXPECT_FALSE(cell->evolveMenu->isVisible()) << cell->fid;
        EXPECT_FALSE(cell->selectionEffect->isVisible()) << cell->fid;
        EXPECT_EQ(cell->delegate, body) << cell->fid;
    }
    // One row per piece, in the order the ids were passed to the screen.
    EXPECT_EQ(rows, falcon());
    EXPECT_EQ(body->selectedCell, nullptr);
    for (const engine::Sprite* line :
         {body->hostLine, body->wingmanLine, body->sideLine, body->armourLine}) {
        EXPECT_FALSE(line->isVisible());
    }
}

TEST_F(PlaneEvolutionLayerTest, ATapOnAPlateSelectsItsRowAndPointsAtItsFigure) {
    openFalcon(10, 2);
    select(1);
    const EvolutionCell* wingman = body->cells.at(1);
    EXPECT_EQ(body->selectedCell, wingman);
    EXPECT_TRUE(selectedLook(wingman));
    EXPECT_TRUE(wingman->evolveMenu->isVisible());
    EXPECT_TRUE(wingman->selectionEffect->isVisible());
    // The status picture gives way to the evolve button while the row is selected, and comes back
    // when the selection moves on.
    EXPECT_FALSE(wingman->statusSprite->isVisible());
    EXPECT_TRUE(body->wingmanLine->isVisible());
    EXPECT_EQ(body->wingmanValue->getColor(), engine::Color3B::GREEN);

    // Choosing another row has to undo everything the first choice switched on: plate, button,
    // effect, line and the green figure.
    select(3);
    EXPECT_EQ(body->selectedCell, body->cells.at(3));
    EXPECT_FALSE(selectedLook(wingman));
    EXPECT_FALSE(wingman->evolveMenu->isVisible());
    EXPECT_FALSE(wingman->selectionEffect->isVisible());
    EXPECT_TRUE(wingman->statusSprite->isVisible());
    EXPECT_FALSE(body->wingmanLine->isVisible());
    EXPECT_EQ(body->wingmanValue->getColor(), engine::Color3B::WHITE);
    EXPECT_TRUE(body->armourLine->isVisible());
}

TEST_F(PlaneEvolutionLayerTest, AnIconTapExplainsThePieceAndKeepsTheSelection) {
    openFalcon(10, 2);
    select(0);
    const IconSprite* icon = body->cells.at(2)->icon;
    ASSERT_NE(icon, nullptr);
    // The icon belongs to row 2 while row 0 is selected, so a tap falling through to the plate
    // would show as a changed selection.
    tapCentre(icon->frameSprite);
    host.step();
    EXPECT_NE(infoPopUp(), nullptr);
    EXPECT_EQ(body->selectedCell, body->cells.at(0));
}

TEST_F(PlaneEvolutionLayerTest, ATopStarRowIsSelectedWithoutButtonOrEffect) {
    // Star rank 4 is the top: the row can still be chosen, but there is nothing left to evolve, so
    // the status picture keeps its place instead of the button.
    openFalcon(10, 4);
    select(0);
    const EvolutionCell* row = body->cells.at(0);
    EXPECT_TRUE(selectedLook(row));
    EXPECT_FALSE(row->evolveMenu->isVisible());
    EXPECT_FALSE(row->selectionEffect->isVisible());
    EXPECT_TRUE(row->statusSprite->isVisible());
}

TEST_F(PlaneEvolutionLayerTest, AnEvolutionRewritesThePowerFromThePartsAndKeepsTheBonus) {
    // The fixture has dropped the cached upgrade data, so this table is the one that gets read. It
    // must be in place before the screen opens.
    writeTable("dic_plane_up.json", kLevelTenTable);
    holdSouls({{100, 10}});
    openFalcon(10, 2);
    EXPECT_EQ(body->bonus, 36);
    EXPECT_EQ(body->bonusValue->getString(), "36%");
    EXPECT_EQ(body->partValues, (std::array<int, 4>{1100, 2040, 3030, 240}));
    // The labels are compared with their own earlier text, so the check does not depend on how the
    // numbers are formatted.
    const std::vector<std::string> before = {
        body->hostValue->getString(), body->wingmanValue->getString(), body->sideValue->getString(),
        body->armourValue->getString()};
    select(0);
    tapEvolve(body->cells.at(0));
    EXPECT_EQ(savedStar(100), 3);
    // The host's star rank has gone from 2 to 3, yet the bonus keeps the value it had at opening.
    EXPECT_EQ(body->bonusValue->getString(), "36%");
    const std::vector<std::string> after = {
        body->hostValue->getString(), body->wingmanValue->getString(), body->sideValue->getString(),
        body->armourValue->getString()};
    EXPECT_EQ(after, before) << "no level changed";
    // Hit points count half: 6170 of attack and 120 from the armour's 240.
    EXPECT_EQ(body->powerValue->getString(), "6290") << "1100 + 2040 + 3030 + 240 / 2";
}

// The eruption piece's bonus (time 5 at level 1) counts ten times: 1100 + 2040 + 3030 + 240 / 2
// + 50, at opening, after an evolution and on the stage map alike.
TEST_F(PlaneEvolutionLayerTest, AnEvolutionKeepsThePowerTheStageMapRates) {
    // Position 1 is just behind the opening bracket, and the added row ends in a comma, so the
    // array stays valid.
    writeTable("dic_plane_up.json",
               std::string(kLevelTenTable)
                   .insert(1, R"({"fid":500,"lv":1,"attack":0,"hp":0,"show_value":5,"time":5},)"));
    holdSouls({{100, 10}});
    openFalcon(10, 2);
    EXPECT_EQ(body->powerValue->getString(), "6340");
    // The stage map's own rating of the equipped set has to agree with the label, 6290 and 50
    // more.
    EXPECT_EQ(EquippedSet::current().power(), 6340);
    select(0);
    tapEvolve(body->cells.at(0));
    EXPECT_EQ(savedStar(100), 3);
    EXPECT_EQ(body->powerValue->getString(), "6340");
}

TEST_F(PlaneEvolutionLayerTest, AnEvolutionRedrawsTheCarouselsGrowthPanel) {
    ownFalcon(10, 2);
    holdSouls({{100, 10}});
    // The page is put together by hand because the fixture's openScreen uses a plain layer, which
    // has no carousel. It takes the same tag and order, and the screen the same name, as they
    // would there.
    openTitle();
    ShouYeLayer* page = ShouYeLayer::createWithModel(CREATE_MODEL_HOME, false, 0);
    ASSERT_NE(page, nullptr);
    UIScene::getInstance()->addChild(page, UIScene::kStartPageZOrder, UIScene::kStartPageTag);
    ASSERT_NE(page->planeCarousel, nullptr);
    PlaneGrowUpNode* panel = PlaneGrowUpNode::createWithFid(100, "mui101_1.png");
    ASSERT_NE(panel, nullptr);
    page->addChild(panel);
    page->planeCarousel->setGrowUpNode(panel);
    // A marker text: if it is still there after the evolution, the panel was not redrawn.
    panel->powerLabel->setString("stale");
    screen = PlaneEvolutionLayer::createScene(falcon());
    page->addChild(screen, 500, PlaneEvolutionLayer::kScreenName);
    body = dynamic_cast<PlaneEvolutionShowLayer*>(screen->getChildByName("show"));
    ASSERT_NE(body, nullptr);
    host.step();
    select(0);
    tapEvolve(body->cells.at(0));
    EXPECT_EQ(savedStar(100), 3);
    EXPECT_NE(panel->powerLabel->getString(), "stale");
    // Attached by hand above, so it is detached by hand before the fixture tears the scene down.
    page->planeCarousel->setGrowUpNode(nullptr);
}

TEST_F(PlaneEvolutionLayerTest, IdsTheDictionaryLacksBuildAScreenWithoutPlaneOrRows) {
    ownFalcon(10, 2);
    // A single unknown id is enough: 100, 200 and 300 exist, yet no row is built for them either.
    ASSERT_NE(openScreen({100, 200, 300, 999}), nullptr);
    EXPECT_EQ(body->plane, nullptr);
    EXPECT_TRUE(body->cells.empty());
    EXPECT_EQ(body->powerValue->getString(), "0");
    // With no rows the tap must find nothing to select.
    host.tap(engine::Vec2(240, 427));
    host.step();
    EXPECT_EQ(body->selectedCell, nullptr);
}

TEST_F(PlaneEvolutionLayerTest, TheCloseButtonRemovesTheScreen) {
    openFalcon(10, 2);
    // Closing takes the screen out of its parent; this reference keeps the object alive so that
    // its parent can still be read.
    const engine::RefPtr<PlaneEvolutionLayer> held(screen);
    ASSERT_NE(frame()->closeMenu, nullptr);
    tapCentre(frame()->closeMenu->getChildren().front());
    host.step();
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_EQ(playedEffects().back(), "sounds/ui_close.mp3");
}

TEST_F(PlaneEvolutionLayerTest, ADrawOnTheScreensLotteryPageSpinsAndRedrawsItsBoard) {
    openFalcon(10, 2);
    ASSERT_NE(frame()->bigButtonMenu, nullptr);
    tapCentre(frame()->bigButtonMenu->getChildren().front());
    host.step();
    auto* page = dynamic_cast<ShowLotteryLayer*>(
        screen->getChildByName(PlaneEvolutionLayer::kLotteryPageName));
    ASSERT_NE(page, nullptr);
    // The search from the start page has to arrive at the same page, going through the screen that
    // sits on it.
    EXPECT_EQ(PlaneEvolutionLayer::lotteryPageOn(startPage), page);
    LotteryDrawLayer* wheel = LotteryDrawLayer::openBoard();
    ASSERT_NE(wheel, nullptr);
    // The board must open on this screen's page, or the draw would play out elsewhere.
    EXPECT_EQ(wheel->getParent(), page);

    // From the tap until the end the wheel is not ready: it spins, shows the pop-up, and redraws
    // the board once that is closed.
    tapCentre(drawButton(wheel, LotteryDrawLayer::kOneDrawTag));
    EXPECT_EQ(Charging::getInstance()->getId(), 13);
    stepSeconds(0.25);
    EXPECT_FALSE(wheel->isReady) << "the grant spins this page's wheel";
    // The limit makes a pop-up that never comes fail the test instead of hanging it.
    ASSERT_TRUE(host.stepUntil([] { return !popUps().empty(); }, 900));
    tapAway();
    EXPECT_FALSE(wheel->isReady) << "closing the pop-up redraws this page's board";
    stepSeconds(0.5);
    EXPECT_TRUE(wheel->isReady);
}

}  // namespace
