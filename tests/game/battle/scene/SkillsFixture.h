#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/resources/SaveStore.h"
#include "engine/services/AudioEngine.h"
#include "game/app/AudioUtil.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/battle/skills/SkillFixture.h"
#include "game/data/GPlane.h"
#include "game/data/MyUtil.h"

// A running battle on a layer with its skill HUD, a firing fighter and an unfrozen battle, the
// skill saves in a folder of the test's own, and the frames of the HUD's digits.
class SkillsFixture : public SkillFixture {
  protected:
    void SetUp() override {
        SkillFixture::SetUp();
        for (int digit = 0; digit <= 9; ++digit) {
            addFrame("num5_" + std::to_string(digit) + ".png", 10 + digit, 14);
        }
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            std::string(FIXTURES_DIR) + "/battle/grab_boss.ExportJson");
        withSkillHud(layer);
        placeFighter(100);
        layer->playerAtk = 100;
        startBattle(layer);
        EnemyPlane::isLauchEnemyBullet = true;
        AudioUtil::effect = true;
        engine::AudioEngine::getInstance()->clearCallLog();
    }

    void TearDown() override {
        EnemyPlane::isLauchEnemyBullet = true;
        AudioUtil::effect = false;
        SkillFixture::TearDown();
    }

    // The layer's HUD built once, whether the layer's own start-up built it or not.
    static void withSkillHud(PlaneLayer* battle) {
        if (battle->getChildByName("absIcon") == nullptr) {
            battle->showSkillIcon();
        }
    }

    static void startBattle(PlaneLayer* battle) {
        battle->tutorial = false;
        battle->battleFrozen = false;
        battle->gameIsOver = false;
        battle->stageCleared = false;
    }

    // A second battle layer built on the skill saves as they are now.
    PlaneLayer* freshLayer() {
        PlaneLayer::stageData = std::make_unique<StageList>();
        PlaneLayer::stageData->push_back(std::make_unique<StageModel>());
        PlaneLayer* battle = PlaneLayer::create(1, 0);
        scene->addChild(battle);
        withSkillHud(battle);
        return battle;
    }

    // Over the disk as the game left it: what the game saved is written out first.
    void writeSave(const std::string& name, const std::string& text) const {
        engine::SaveStore::getInstance()->drain();
        std::ofstream(root / "save" / name, std::ios::binary) << text;
    }

    // The slot holds the skill with the uses and strength; the saves agree.
    void equip(int slot, int sid, int times, int special = 0) {
        layer->skillSlotIds[slot] = sid;
        layer->skillSlots[slot] = SkillModel();
        layer->skillSlots[slot].sid = sid;
        layer->skillSlots[slot].times = times;
        layer->skillSlots[slot].special = special;
        layer->slotActive[slot] = false;
    }

    // A finger on the slot's or the super skill's tap area.
    void tapSlot(int slot) { host.tap(engine::Vec2(42, 85 + 74 * static_cast<float>(slot))); }
    void tapSuperSkill() { host.tap(engine::Vec2(438, 85)); }

    static int savedTimes(int sid) {
        for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
            if (skill.sid == sid) {
                return skill.times;
            }
        }
        return -1;
    }

    // A boss of the grab export on the enemy layer, first of the layer's bosses.
    BossPlane* grabBoss(engine::Vec2 at) {
        BossPlane* boss = BossPlane::create();
        engine::Armature* body = engine::Armature::create("grab_boss");
        body->getAnimation()->play("anin_1");
        boss->showNode = body;
        boss->addChild(body);
        boss->setPLayer(layer);
        boss->setPlaneType(ENEMY_BOSS);
        boss->setAttacked(true);
        boss->maxHp = boss->hp = 1000;
        boss->formAnimation = "-1";
        boss->setPosition(at);
        layer->lowerLayer->addChild(boss);
        pools->enemyPlanes.pushBack(boss);
        layer->bosses.pushBack(boss);
        return boss;
    }

    int stepsUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) {
                return frame;
            }
            host.step();
        }
        return done() ? limit : -1;
    }
};
