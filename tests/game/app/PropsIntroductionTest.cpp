/*
 * Tests the page that explains the pickups: its five rows, its closing by touch and its hold on
 * the battle beneath. The set-up builds a small battle three nodes deep, lets it run, pauses it
 * and then adds the page on top. Closing the page has to resume each of those nodes, which is seen
 * through their positions and a shared tick counter. While the page is up, touches must not get
 * through to the battle.
 */
#include "game/app/PropsIntroduction.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/armature/Armature.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/battle/scene/PlaneLayer.h"

namespace {

using engine::Vec2;

// A battle under the one scene, paused down to every descendant as the battle's guide leaves it,
// with the page added over it.
class PropsIntroductionTest : public DialogsFixture {
  protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        UIScene* ui = UIScene::getInstance();
        engine::Director::getInstance()->replaceScene(ui);
        battle = engine::Layer::create();
        // The tag marks this layer as the battle, in place of a real one.
        ui->addChild(battle, 1, UIScene::kBattleTag);
        engine::Node* group = engine::Node::create();
        battle->addChild(group);
        engine::Node* enemy = engine::Node::create();
        group->addChild(enemy);
        // One node on each level, so a resume that stops at the layer or at its direct children is
        // noticed. Each gets both an action and a scheduled callback, as the two could be resumed
        // separately.
        for (engine::Node* node : {battle, group, enemy}) {
            node->runAction(engine::RepeatForever::create(engine::MoveBy::create(1, Vec2(60, 0))));
            node->schedule([this](float) { ++ticks; }, "tick");
            moving.push_back(node);
        }
        host.step();
        // Done before the page is added, so that the page itself is not paused along with the
        // battle's descendants.
        PlaneLayer::pause(battle);
        page = PropsIntroduction::create();
        ASSERT_NE(page, nullptr);
        battle->addChild(page, 2000);
        host.step();
        // Discards the ticks counted in the step before the pause, so the tests start from zero.
        ticks = 0;
    }

    // The reference in page keeps it alive after removal, so asking for its parent remains valid.
    bool pageShown() const { return page->getParent() == battle; }

    engine::Node* battle = nullptr;
    engine::RefPtr<PropsIntroduction> page;
    // Ordered from the outside in: layer, group, enemy. The last entry is therefore the deepest
    // node.
    std::vector<engine::Node*> moving;
    // Shared by the three nodes, so one running frame adds 3.
    int ticks = 0;
};

TEST_F(PropsIntroductionTest, ListsFiveRowsInsideAButtonlessFrame) {
    std::vector<engine::Label*> labels;
    std::vector<engine::Armature*> pickups;
    std::vector<engine::Sprite*> jewels;
    PlaneUpgradeBGLayer* frame = nullptr;
    // Sorts the children by type while keeping their order, which the index checks below rely on.
    for (engine::Node* child : page->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            labels.push_back(label);
        } else if (auto* armature = dynamic_cast<engine::Armature*>(child)) {
            pickups.push_back(armature);
        } else if (auto* found = dynamic_cast<PlaneUpgradeBGLayer*>(child)) {
            frame = found;
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            jewels.push_back(sprite);
        }
    }
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getLocalZOrder(), -1);
    ASSERT_NE(frame->nameLabel, nullptr);
    EXPECT_EQ(frame->nameLabel->getString(), MyUtil::getChineseByKey("djpmgbck"));
    EXPECT_EQ(frame->bigButtonMenu, nullptr);
    EXPECT_EQ(frame->closeMenu, nullptr);

    // The first row shows three jewels in a triangle instead of an armature, which is why five
    // rows have only four pickups.
    ASSERT_EQ(jewels.size(), 3u);
    EXPECT_EQ(jewels[0]->getPosition(), Vec2(120, 590));
    EXPECT_EQ(jewels[1]->getPosition(), Vec2(110, 580));
    EXPECT_EQ(jewels[2]->getPosition(), Vec2(130, 580));

    ASSERT_EQ(pickups.size(), 4u);
    ASSERT_EQ(labels.size(), 10u);
    for (int row = 0; row < PropsIntroduction::kRowCount; ++row) {
        // The rows stand 70 apart, at 580, 510, 440, 370 and 300.
        const float y = 580.0f - 70.0f * row;
        if (row > 0) {
            EXPECT_EQ(pickups[row - 1]->getPosition(), Vec2(120, y));
            EXPECT_EQ(pickups[row - 1]->getAnimation()->getCurrentMovementID(),
                      "anin_" + std::to_string(row));
        }
        // Titles and descriptions alternate: row 2 uses labels 4 and 5, with the texts dic10054
        // and dic10059.
        const engine::Label* title = labels[2 * row];
        const engine::Label* description = labels[2 * row + 1];
        EXPECT_EQ(title->getString(), MyUtil::getChineseByKey("dic100" + std::to_string(52 + row)));
        EXPECT_EQ(description->getString(),
                  MyUtil::getChineseByKey("dic100" + std::to_string(57 + row)));
        EXPECT_EQ(title->getPosition(), Vec2(175, y + 10));
        EXPECT_EQ(description->getPosition(), Vec2(175, y - 10));
        EXPECT_EQ(title->getAnchorPoint(), Vec2(0, 0.5f));
        EXPECT_EQ(description->getSystemFontSize(), 16.0f);
        EXPECT_EQ(description->getColor(), engine::Color3B(0, 204, 255));
    }
}

struct TouchPath {
    const char* label;
    Vec2 begin;
    Vec2 end;
};

// Readable in test names and failures.
void PrintTo(const TouchPath& c, std::ostream* out) {
    *out << c.label;
}

class PropsIntroductionCloseTest : public PropsIntroductionTest,
                                   public ::testing::WithParamInterface<TouchPath> {};

TEST_P(PropsIntroductionCloseTest, OneTouchEndingAnywhereClosesThePageOnce) {
    host.touchDown(GetParam().begin);
    host.touchMove(GetParam().end);
    // Still shown after press and move, so it is the release that closes the page.
    EXPECT_TRUE(pageShown());
    host.touchUp(GetParam().end);
    EXPECT_FALSE(pageShown());
    // After this step a second tap must do nothing more; a second close would add another sound to
    // the list.
    host.step();
    host.tap(Vec2(240, 427));
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_close.mp3"});
}

// The paths cover touches that stay inside the frame, leave it, enter it and never meet it, so the
// frame's bounds must not matter.
INSTANTIATE_TEST_SUITE_P(Anywhere, PropsIntroductionCloseTest,
                         ::testing::Values(TouchPath{"InsideTheFrame", {240, 427}, {240, 427}},
                                           TouchPath{"FromTheFrameToACorner", {240, 427}, {5, 5}},
                                           TouchPath{
                                               "FromTheTopIntoTheFrame", {10, 840}, {300, 400}},
                                           TouchPath{"OutsideTheFrame", {470, 20}, {470, 20}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PropsIntroductionTest, ClosingResumesTheWholePausedBattle) {
    std::vector<float> pausedX;
    for (engine::Node* node : moving) {
        pausedX.push_back(node->getPositionX());
    }
    // Thirty frames without a single tick show that the battle really stands still while the page
    // is up.
    host.step(30);
    EXPECT_EQ(ticks, 0);

    host.tap(Vec2(240, 427));
    host.step(2);
    // Two frames times three nodes gives 6, so a node left paused or resumed twice would change
    // the number.
    EXPECT_EQ(ticks, 2 * 3);
    for (size_t i = 0; i < moving.size(); ++i) {
        EXPECT_FALSE(moving[i]->isPaused());
        EXPECT_GT(moving[i]->getPositionX(), pausedX[i]);
    }
}

TEST_F(PropsIntroductionTest, TouchesDoNotReachTheBattleWhileThePageIsUp) {
    int battleTouches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returns true to claim the touch, as a battle control would; the counter records whether it
    // was ever offered.
    listener->onTouchBegan = [&battleTouches](engine::Touch*, engine::Event*) {
        ++battleTouches;
        return true;
    };
    // Resumed first, so that a quiet listener can only be due to the page and not to the battle
    // being paused.
    PlaneLayer::resume(battle);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, moving.back());
    host.touchDown(Vec2(240, 427));
    // Checked before the release, because the release closes the page.
    EXPECT_EQ(battleTouches, 0);
    host.touchUp();
}

}  // namespace
