/*
 * Drives the skill slots, the super skill button and the damage total of a battle through taps,
 * save files and stepped frames. A slot's state lives twice, in the layer's arrays and in the JSON
 * saves read through MyUtil, so tests that fill or spend a slot compare both. Tests that need
 * another save empty the folder before they build a new battle, since the slots are filled while
 * it is built. Table tests on the shared battle put it back into a usable state first and then
 * break a single condition.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SkillsFixture.h"
#include "engine/core/Scheduler.h"
#include "engine/resources/SaveStore.h"
#include "engine/scene/ProgressTimer.h"
#include "game/app/IconSprite.h"
#include "game/rewards/ChargingLayer.h"

namespace {

class SkillSlotsTest : public SkillsFixture {
  protected:
    // Gives the saved states in the order of the ids asked for. An id the save lacks adds nothing,
    // so the result comes out shorter and the comparison fails. In these tables 2 is a skill in a
    // slot, 1 an owned one outside the slots and 0 one that is not taken.
    static std::vector<int> states(const std::vector<int>& sids) {
        std::vector<int> found;
        for (int sid : sids) {
            for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
                if (skill.sid == sid) {
                    found.push_back(skill.state);
                }
            }
        }
        return found;
    }

    // Searches the scene's children, because the dialog is a sibling of the battle layer and not
    // its child. Null means that no dialog is open.
    ChargingLayer* packDialog() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* dialog = dynamic_cast<ChargingLayer*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }
};

TEST_F(SkillSlotsTest, EmptySlotsTakeTheFirstOwnedSkillsInTableOrder) {
    struct Case {
        const char* name;
        const char* slots;
        const char* skills;
        // One id per slot: 0 is a slot left empty, -1 a slot still locked.
        std::vector<int> filled;
        std::vector<int> equipped;
        bool locked;
    };
    // In the last case 104 keeps its slot, 100 is the one owned skill left and takes the second,
    // and the third stays 0. In the locked case 102 has state 0, and the -1 is kept rather than
    // filled.
    const std::vector<Case> cases = {
        {"fresh save", nullptr, nullptr, {100, 101, 102}, {2, 2, 2, 1, 1}, false},
        {"third slot locked",
         "[0,0,-1]",
         R"([{"sid":100,"lv":1,"state":1,"times":2},{"sid":101,"lv":1,"state":1,"times":1},)"
         R"({"sid":102,"lv":1,"state":0,"times":0}])",
         {100, 101, -1},
         {2, 2, 0},
         true},
        {"equipped slot kept",
         "[104,0,0]",
         R"([{"sid":100,"lv":1,"state":1,"times":1},{"sid":104,"lv":1,"state":2,"times":1}])",
         {104, 100, 0},
         {2, 2},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drained before the folder goes, so that a write still waiting cannot put the previous
        // case's files back.
        engine::SaveStore::getInstance()->drain();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        // The fresh case writes neither file, so the battle has to start from the default skills.
        if (c.slots != nullptr) {
            writeSave("tb_skill_state.json", c.slots);
            writeSave("tb_user_skill.json", c.skills);
        }
        PlaneLayer* battle = freshLayer();
        EXPECT_EQ(battle->skillSlotIds, c.filled);
        // The filled slots must also have been written back, not just kept in the layer.
        EXPECT_EQ(MyUtil::getSkillActiveInfo(), c.filled);
        // Asks only for ids that the case's save contains, in the order in which the expected
        // states are listed.
        const std::vector<int> sids = c.filled.front() == 104 ? std::vector<int>{104, 100}
                                      : c.locked              ? std::vector<int>{100, 101, 102}
                                                 : std::vector<int>{100, 101, 102, 103, 104};
        EXPECT_EQ(states(sids), c.equipped);
        EXPECT_EQ(battle->getChildByTag(737) != nullptr, c.locked);
        EXPECT_EQ(battle->skillSlots[0].sid, c.filled[0]);
        battle->removeFromParent();
    }
}

TEST_F(SkillSlotsTest, AUseIsSpentOnceAndTheLastUseLeavesTheSlotDead) {
    equip(0, 100, 1);
    // Saved before the tap, so the later 0 on disk is a change from a known 1.
    MyUtil::saveSkillInfo(layer->skillSlotIds);
    ASSERT_EQ(savedTimes(100), 1);
    tapSlot(0);
    EXPECT_EQ(layer->skillSlots[0].times, 0);
    EXPECT_EQ(savedTimes(100), 0);
    EXPECT_TRUE(layer->slotActive[0]);
    // 200 frames are a little over three seconds, enough for the bomb to end. The second tap is
    // then refused for lack of uses and not because a skill is still running.
    host.step(200);
    EXPECT_FALSE(layer->slotActive[0]) << "the bomb is over";
    tapSlot(0);
    EXPECT_FALSE(layer->slotActive[0]);
    EXPECT_EQ(layer->skillSlots[0].times, 0);
}

TEST_F(SkillSlotsTest, ASlotIsNotUsedWhileTheBattleForbidsIt) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"tutorial", [this] { layer->tutorial = true; }},
        {"frozen", [this] { layer->battleFrozen = true; }},
        {"fighter dead", [this] { plane->alive = false; }},
        {"skill running", [this] { layer->slotActive[1] = true; }},
        {"game over", [this] { layer->gameIsOver = true; }},
        {"stage cleared", [this] { layer->stageCleared = true; }},
        {"not firing", [this] { plane->setLauchBullet(false); }},
        {"no uses", [this] { layer->skillSlots[1].times = 0; }},
        {"empty slot", [this] { equip(1, 0, 0); }},
        {"turrets of the other kind",
         [this] {
             equip(1, 102, 3);
             layer->turretSkillId = 103;
         }},
    };
    // Slot 1 holds a turret skill with uses left and the battle is made ready, so without the
    // arranged obstacle the tap would be taken. The obstacle comes last, or the reset would undo
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        equip(1, 103, 3);
        startBattle(layer);
        plane->alive = true;
        plane->setLauchBullet(true);
        layer->turretSkillId = 0;
        c.arrange();
        // Read after the arrangement, because some cases change these values themselves: one sets
        // the uses to 0, another marks the slot as running.
        const int before = layer->skillSlots[1].times;
        const bool running = layer->slotActive[1];
        tapSlot(1);
        EXPECT_EQ(layer->skillSlots[1].times, before);
        EXPECT_EQ(layer->slotActive[1], running);
        EXPECT_EQ(layer->getChildByTag(757), nullptr) << "no turret rose";
    }
}

TEST_F(SkillSlotsTest, HeavyAndRapidTurretsExcludeEachOtherUntilTheFirstHasGone) {
    spawn(engine::Vec2(240, 600));
    equip(0, 102, 2, 1);
    equip(1, 103, 2, 3);
    // turretSkillId is the lock between the two kinds: the first tap sets it to 102, it returns to
    // 0 when those turrets have gone, and only then can 103 take it. A refused tap costs no use,
    // so slot 1 goes 2, 2, 1 and slot 0 ends at 1.
    tapSlot(0);
    EXPECT_EQ(layer->turretSkillId, 102);
    tapSlot(1);
    EXPECT_EQ(layer->skillSlots[1].times, 2) << "103 waits for 102";
    const int frames = stepsUntil([&] { return layer->turretSkillId == 0; });
    ASSERT_GT(frames, 0);
    EXPECT_FALSE(layer->slotActive[0]);
    tapSlot(1);
    EXPECT_EQ(layer->skillSlots[1].times, 1);
    EXPECT_EQ(layer->turretSkillId, 103);
    tapSlot(0);
    EXPECT_EQ(layer->skillSlots[0].times, 1) << "102 waits for 103";
}

TEST_F(SkillSlotsTest, TheLockedSlotPausesTheBattleAndOffersThePackEvenDuringTheSuperSkill) {
    equip(2, -1, 0);
    // Not firing is enough to refuse an ordinary slot; the locked one must still answer, since it
    // opens an offer and starts no skill.
    plane->setLauchBullet(false);
    plane->planeState = 4;
    tapSlot(2);
    EXPECT_TRUE(layer->slotUnlockPending);
    ChargingLayer* dialog = packDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->id, 2);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    EXPECT_FALSE(layer->slotActive[2]);
    EXPECT_TRUE(layer->isPaused());
    EXPECT_TRUE(plane->isPaused());
    // The tap paused both the layer and the fighter, so the battle is set running again before the
    // test ends.
    PlaneLayer::resume(layer);
    plane->planeState = 0;
}

TEST_F(SkillSlotsTest, TheBoughtThirdSlotTakesASkillTheFirstTwoLack) {
    struct Case {
        int first;
        int second;
        int third;
    };
    // The third skill is not simply the lowest free id: 103 and 101 give 102 although 100 is free,
    // and 100 and 101 give 103 although 102 is.
    for (const Case& c :
         {Case{103, 101, 102}, Case{100, 101, 103}, Case{101, 103, 102}, Case{100, 103, 101}}) {
        SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.second));
        engine::SaveStore::getInstance()->drain();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        // Only the slots are written; the skills come from the defaults of a fresh save.
        writeSave("tb_skill_state.json",
                  "[" + std::to_string(c.first) + "," + std::to_string(c.second) + ",-1]");
        PlaneLayer* battle = freshLayer();
        ASSERT_NE(battle->getChildByTag(737), nullptr);
        battle->fillPendingSlot();
        EXPECT_EQ(battle->skillSlotIds[2], -1) << "nothing is pending";
        // The flag that a tap on the locked slot sets. The call before it shows that without the
        // flag nothing is filled, even though the slot is locked.
        battle->slotUnlockPending = true;
        battle->fillPendingSlot();
        EXPECT_EQ(battle->skillSlotIds, (std::vector<int>{c.first, c.second, c.third}));
        EXPECT_EQ(MyUtil::getSkillActiveInfo(), battle->skillSlotIds);
        EXPECT_EQ(battle->getChildByTag(737), nullptr);
        auto* icon = dynamic_cast<IconSprite*>(battle->getChildByTag(717));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->iconFile, "images/skill/" + std::to_string(c.third) + ".jpg");
        // Filling the slot changes the ids, the save and the icon; the skill record of the slot is
        // checked after this reload.
        battle->reloadSlotSkills(true);
        EXPECT_EQ(battle->skillSlots[2].sid, c.third);
        EXPECT_EQ(battle->skillSlots[2].state, 2);
        EXPECT_EQ(states({c.third}), std::vector<int>{2});
        battle->removeFromParent();
    }
}

TEST_F(SkillSlotsTest, UseCountsGrowToTheLeftOfTheSlot) {
    engine::Node* holder = layer->slotCountNodes[0];
    layer->updateSkillNumSpriteByNum(12, 0);
    engine::Node* row = holder->getChildren().at(0);
    ASSERT_EQ(row->getChildrenCount(), 2u);
    // Units first at 0, the tens one units-width (12) to the left; the row centred on -6.
    EXPECT_FLOAT_EQ(row->getChildren().at(0)->getPositionX(), 0);
    EXPECT_FLOAT_EQ(row->getChildren().at(1)->getPositionX(), -12);
    // The width tells which digit is shown: 12 for the 2, 11 for the 1 and 10 for the 0.
    EXPECT_FLOAT_EQ(row->getChildren().at(0)->getContentSize().width, 12);
    EXPECT_FLOAT_EQ(row->getChildren().at(1)->getContentSize().width, 11);
    // The widths add up to 23, so the row stands at -6 + 11.5 = 5.5.
    EXPECT_FLOAT_EQ(row->getPositionX(), -6 + 23.0f / 2);
    layer->updateSkillNumSpriteByNum(0, 0);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    // Fetched again because the update replaced the row, and the old pointer must not be used.
    row = holder->getChildren().at(0);
    ASSERT_EQ(row->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(row->getChildren().at(0)->getContentSize().width, 10);
    EXPECT_FLOAT_EQ(row->getPositionX(), 0);
}

TEST_F(SkillSlotsTest, TheSuperSkillCoolsDownLongerAfterEveryUseAndIsGivenBackWhenCutShort) {
    // A battle built now is ready a minute after it starts, then after two and three minutes.
    layer->superSkillCooldown = 60;
    layer->superSkillCooldownLeft = 60;
    layer->superSkillReady = false;
    // Ticks once a second, so the ready moment can be off by about one tick, which is what the
    // tolerance of 1.1 s below allows.
    layer->schedule(schedule_selector(PlaneLayer::AbsoluteSchedule), 1.0f, engine::REPEAT_FOREVER,
                    0.01f);
    auto* ring = dynamic_cast<engine::ProgressTimer*>(layer->getChildByName("progress"));
    ASSERT_NE(ring, nullptr);
    const int first = stepsUntil([&] { return layer->superSkillReady; }, 4000);
    EXPECT_NEAR(first / 60.0, 60, 1.1);
    EXPECT_FLOAT_EQ(ring->getPercentage(), 100);
    EXPECT_TRUE(layer->getChildByName("ps_fire")->isVisible());
    // The tick has to stop by itself once the skill is ready.
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::AbsoluteSchedule)));

    // Each accepted use adds 60 to the length, so 60 becomes 120 and then 180.
    for (const int cooldown : {120, 180}) {
        SCOPED_TRACE(cooldown);
        tapSuperSkill();
        EXPECT_EQ(plane->planeState, 4);
        EXPECT_FALSE(layer->superSkillReady);
        EXPECT_EQ(layer->superSkillCooldown, cooldown);
        EXPECT_FALSE(layer->getChildByName("ps_fire")->isVisible());
        tapSuperSkill();
        EXPECT_EQ(layer->superSkillCooldown, cooldown) << "a second tap changes nothing";
        // The skill is over after its eight seconds; the fighter fires again.
        ASSERT_GT(stepsUntil([&] { return plane->planeState == 0; }, 1200), 400);
        // Without fire the button refuses the next tap, so the round must end with the fighter
        // firing.
        plane->setLauchBullet(true);
        host.step(30 * 60);
        // The cooldown runs from the tap, not from the end of the skill: of 120, the 8 s of the
        // skill and these 30 s are gone and about 82 remain.
        EXPECT_NEAR(layer->superSkillCooldownLeft, cooldown - 30 - 8, 2);
        const int ready = stepsUntil([&] { return layer->superSkillReady; }, 12000);
        ASSERT_GT(ready, 0);
        // Adds the 38 s that had passed before this wait, so the whole time since the tap is
        // compared.
        EXPECT_NEAR((ready + 38 * 60) / 60.0, cooldown, 2.5);
    }

    tapSuperSkill();
    // Two seconds, inside the limit of 8/3 s, about 2.67. This third use has already raised the
    // length to 240.
    host.step(120);
    plane->endAb();
    host.step(61);
    EXPECT_TRUE(layer->superSkillReady) << "cut short within 8/3 s: given back";
    EXPECT_EQ(layer->superSkillCooldown, 240) << "the length keeps its increase";
}

TEST_F(SkillSlotsTest, TheSuperSkillButtonIgnoresTapsTheBattleForbids) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"cooling", [this] { layer->superSkillReady = false; }},
        {"tutorial", [this] { layer->tutorial = true; }},
        {"stage cleared", [this] { layer->stageCleared = true; }},
        {"already running", [this] { plane->planeState = 4; }},
        {"not firing", [this] { plane->setLauchBullet(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBattle(layer);
        plane->planeState = 0;
        plane->setLauchBullet(true);
        layer->superSkillReady = true;
        // The length is the witness: an accepted tap would raise it from 60 to 120.
        layer->superSkillCooldown = 60;
        c.arrange();
        tapSuperSkill();
        EXPECT_EQ(layer->superSkillCooldown, 60);
    }
    plane->planeState = 0;
}

TEST_F(SkillSlotsTest, TheDamageTotalShowsItsDigitsAndNeverWrapsNegative) {
    struct Case {
        std::vector<int> hits;
        int total;
        std::string shown;
    };
    // Nine digits are shown while the total can have ten, so the leading digit drops out:
    // 1000000000 reads as nine zeros and 2147483647 as 147483647. The total itself stops at
    // INT_MAX and does not go below 0.
    const std::vector<Case> cases = {
        {{1000, 234}, 1234, "1234"},
        {{0}, 0, "0"},
        {{999999999, 1}, 1000000000, "000000000"},
        {{INT_MAX, 5}, INT_MAX, "147483647"},
        {{-50}, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // Starts the total again from 0 for each case.
        layer->initZSH();
        for (int hit : c.hits) {
            layer->setZSH(hit);
        }
        EXPECT_EQ(layer->zshTotal, c.total);
        std::string shown;
        // Index 0 is the units place, so reading from 8 down gives the number as it is seen;
        // hidden leading places are skipped.
        for (int place = 8; place >= 0; --place) {
            engine::Sprite* digit = layer->zshDigits.at(place);
            if (!digit->isVisible()) {
                continue;
            }
            for (int value = 0; value <= 9; ++value) {
                // A sprite does not tell its digit, so its frame is compared with the ten cached
                // ones.
                if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                        "num3_" + std::to_string(value) + ".png") == digit->getSpriteFrame()) {
                    shown += std::to_string(value);
                }
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(SkillSlotsTest, AHitBeyondTheIntRangeDuringTheSuperSkillCountsAsTheLargestTotal) {
    layer->initZSH();
    EnemyPlane* enemy = spawn(engine::Vec2(240, 600));
    // Far more than the hit, so the enemy survives it.
    enemy->maxHp = enemy->hp = 1e12f;
    plane->planeState = 4;
    // 5e9 is beyond INT_MAX, about 2.1e9, and converting such a float to int is undefined in C++,
    // so the limit has to be applied before the conversion.
    enemy->subLive(5e9f);
    plane->planeState = 0;
    EXPECT_EQ(layer->zshTotal, INT_MAX);
}

}  // namespace
