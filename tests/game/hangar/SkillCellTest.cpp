/*
 * Puts one skill row on a bare scene and checks that a tap on its check box moves the skill in or
 * out of the equip slots. A test writes the skill list and the slots to the save first, then
 * creates the row, adds it to the scene and taps through the host. The result is read twice: from
 * the saved data through MyUtil, and from the row's own fields and sprites, so the two cannot
 * drift apart unnoticed. A counting delegate stands for the row's owner and shows whether it was
 * told.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/app/SceneFixture.h"
#include "game/data/MyUtil.h"
#include "game/hangar/SkillCell.h"

namespace {

class CountingDelegate : public PlaneEventDelegate {
  public:
    void updateShow() override { ++refreshes; }
    int refreshes = 0;
};

struct ToggleCase {
    const char* name;
    // JSON text of the slot save: a skill's sid, 0 for an empty slot, -1 for a locked one.
    const char* slots;
    // 1 is a skill that is owned but in no slot, 2 one that is in a slot.
    int skillState;
    std::vector<int> expectedSlots;
    int expectedState;
    int expectedRefreshes;
};

// Readable in test names and failures.
void PrintTo(const ToggleCase& c, std::ostream* out) {
    *out << c.name;
}

class SkillCellTest : public SceneFixture, public ::testing::WithParamInterface<ToggleCase> {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        for (const char* frame :
             {"mui101_1.png", "mui101_2.png", "lbxz_1.png", "lbxz_2.png", "skill_ep_yes1.png"}) {
            addFrame(frame, 60, 40);
        }
        // The two plates are registered a second time, now at the row's full width of 445.
        addFrame("mui101_1.png", 445, 90);
        addFrame("mui101_2.png", 445, 90);
    }

    // Skill 102 is row 2 of the player's skills, in the given state.
    void writeSkills(int state102) const {
        std::string text = "[";
        for (int sid = 100; sid <= 104; ++sid) {
            // Every object but the first gets a leading comma. The std::string in the middle is
            // needed, because two character pointers cannot be added.
            text += (sid > 100 ? "," : "") + std::string("{\"sid\":") + std::to_string(sid) +
                    ",\"lv\":1,\"state\":" + std::to_string(sid == 102 ? state102 : 1) +
                    ",\"times\":3}";
        }
        writeSave("tb_user_skill.json", text + "]");
    }

    void tapCheckBox(SkillCell* cell) {
        // Half the content size is the box's centre in its own space; a 60 by 40 box gives (30,
        // 20).
        const engine::Vec2 size(cell->checkBox->getContentSize().width,
                                cell->checkBox->getContentSize().height);
        host.tap(cell->checkBox->convertToWorldSpace(size * 0.5f));
    }
};

TEST_P(SkillCellTest, CheckBoxPutsTheSkillInOrOutOfTheSlots) {
    const ToggleCase& toggle = GetParam();
    writeSkills(toggle.skillState);
    writeSave("tb_skill_state.json", toggle.slots);
    UIScene* scene = runScene(false);
    SkillCell* cell = SkillCell::create(2);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->sid, 102);
    CountingDelegate owner;
    cell->delegate = &owner;
    scene->addChild(cell);
    host.step();

    tapCheckBox(cell);
    EXPECT_EQ(MyUtil::getSkillActiveInfo(), toggle.expectedSlots);
    EXPECT_EQ(MyUtil::getUserSkillModel().at(2).state, toggle.expectedState);
    EXPECT_EQ(owner.refreshes, toggle.expectedRefreshes);
    EXPECT_EQ(cell->state, toggle.expectedState);
    const bool equipped = toggle.expectedState == SkillCell::kEquipped;
    EXPECT_EQ(cell->equippedMark->isVisible(), equipped);
    EXPECT_EQ(cell->checkBox->getSpriteFrame()->getName(), equipped ? "lbxz_2.png" : "lbxz_1.png");
    // A refused tap tells the owner nothing, and those cases leave the plate unchecked.
    if (toggle.expectedRefreshes > 0) {
        EXPECT_EQ(cell->background->getSpriteFrame()->getName(),
                  equipped ? "mui101_2.png" : "mui101_1.png");
    }
}

// Ticking 102 on [101,0,0] takes the first 0 and gives [101,102,0]. A -1 does not count as room,
// so [101,103,-1] refuses the tick and the state stays 1. Unticking clears each slot that holds
// the skill: [102,0,102] becomes [0,0,0] with a single refresh.
INSTANTIATE_TEST_SUITE_P(
    Slots, SkillCellTest,
    ::testing::Values(ToggleCase{"FillsTheFirstEmptySlot", "[101,0,0]", 1, {101, 102, 0}, 2, 1},
                      ToggleCase{"AllSlotsTaken", "[101,103,104]", 1, {101, 103, 104}, 1, 0},
                      ToggleCase{"LockedSlotIsNotEmpty", "[101,0,-1]", 1, {101, 102, -1}, 2, 1},
                      ToggleCase{"NoRoomBesideTheLock", "[101,103,-1]", 1, {101, 103, -1}, 1, 0},
                      ToggleCase{"UntickEmptiesEverySlot", "[102,0,102]", 2, {0, 0, 0}, 1, 1}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

// Shares the setup and helpers with tests that have no parameter; GetParam must not be called in
// them.
class SkillCellRowTest : public SkillCellTest {};

TEST_F(SkillCellRowTest, TapOnTheIconsFrameIsTakenAndLeavesTheSlots) {
    writeSkills(1);
    writeSave("tb_skill_state.json", "[101,0,0]");
    // At 70 by 70, the point (10, 60) tapped below lies 25 units from the centre on both axes.
    addFrame("mui1_box1.png", 70, 70);
    UIScene* scene = runScene(false);
    int touchesBelow = 0;
    engine::Node* below = engine::Node::create();
    // The negative z order puts this node under the row, so its listener hears a touch only if the
    // row lets it pass.
    scene->addChild(below, -1);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&touchesBelow](engine::Touch*, engine::Event*) {
        ++touchesBelow;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, below);
    SkillCell* cell = SkillCell::create(2);
    ASSERT_NE(cell, nullptr);
    CountingDelegate owner;
    cell->delegate = &owner;
    scene->addChild(cell);
    host.step();
    host.getAudioLog();

    // Off the icon's centre, inside its frame.
    const engine::Sprite* frame = cell->icon->frameSprite;
    host.tap(frame->convertToWorldSpace(engine::Vec2(10, 60)));
    EXPECT_EQ(touchesBelow, 0);
    int opens = 0;
    for (const engine::AudioCall& call : host.getAudioLog()) {
        opens += call.method == "playEffect" && call.file == "sounds/ui_open.mp3" ? 1 : 0;
    }
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(MyUtil::getSkillActiveInfo(), (std::vector<int>{101, 0, 0}));
    EXPECT_EQ(owner.refreshes, 0);
    EXPECT_EQ(cell->state, SkillCell::kOwned);
}

TEST_F(SkillCellRowTest, RowOutsideTheListReadsAsEmpty) {
    runScene(false);
    SkillCell* cell = SkillCell::create(3);
    ASSERT_NE(cell, nullptr);
    // Row 40 has no skill behind it. The index is kept, while sid and times fall to 0 instead of
    // keeping what row 3 showed.
    cell->updateCell(40);
    EXPECT_EQ(cell->index, 40);
    EXPECT_EQ(cell->sid, 0);
    EXPECT_EQ(cell->times, 0);
}

}  // namespace
