/*
 * Turns the live scene tree and the battle layer's fields into plain snapshots and tap points.
 * runningBattle finds the layer, and the functions that take it follow the pointer without a null
 * test, so a caller has to check it first. fillField and readState write into structs the caller
 * owns, one for steering and one for logging. The functions that look for a control return false
 * and leave their output arguments untouched when it is not there. No state is kept between calls,
 * so an answer holds only for the frame in which it was read.
 */
#include "BattleView.h"

#include <algorithm>

#include "RoadTaps.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/PropsIntroduction.h"
#include "game/app/UIScene.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/scene/GamePauseLayer.h"
#include "game/battle/scene/GameResultLayer.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"

namespace {

// The skill prompts of the tutorial battle hang on the one scene under this tag; their menu's
// second item is the lit button.

engine::Vec2 inWorld(const engine::Node* node) {
    // A node's position is given in its parent's coordinates, so the parent does the conversion. A
    // node without a parent has nothing to convert from, and its position is returned as it
    // stands.
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

// The first item of the first menu among the node's children; null when there is none.
const engine::Node* firstMenuItem(const engine::Node* node) {
    // Only direct children are searched. An empty menu does not end the search, so a later menu
    // with items can still supply the result.
    for (const engine::Node* child : node->getChildren()) {
        const auto* menu = dynamic_cast<const engine::Menu*>(child);
        if (menu != nullptr && !menu->getChildren().empty()) {
            return menu->getChildren().front();
        }
    }
    return nullptr;
}

// Where the HUD puts the skill slots' and the super skill's tap areas, on the battle layer.
engine::Vec2 slotPlace(int slot) {
    // Counting from 0, the slots sit at heights 85, 159 and 233. These are layer coordinates,
    // which readySkill converts to world points before it hands them out.
    return engine::Vec2(42, 85 + 74 * static_cast<float>(slot));
}
const engine::Vec2 kSuperSkillPlace(438, 85);
// The fighter's state while its super skill runs.
constexpr int kSuperSkillState = 4;
// Turret skills 102 and 103 block each other.
constexpr int kLeftTurret = 102;
constexpr int kRightTurret = 103;

bool slotReady(const PlaneLayer* battle, std::size_t slot) {
    // The range test has to come first, since the tests after it index with the slot. A slot is
    // ready when its id is positive, its skill is not running and it has uses left.
    if (slot >= battle->skillSlotIds.size() || battle->skillSlotIds[slot] <= 0 ||
        battle->slotActive[slot] || battle->skillSlots[slot].times <= 0) {
        return false;
    }
    const int skill = battle->skillSlots[slot].sid;
    // Only the opposite turret blocks a slot: while turretSkillId is 103, a slot holding 102 is
    // refused but one holding 103 still passes.
    return !(battle->turretSkillId == kRightTurret && skill == kLeftTurret) &&
           !(battle->turretSkillId == kLeftTurret && skill == kRightTurret);
}

// The edges count as on the screen, so with a width of 480 a point at x = 480 is still in.
bool onScreen(engine::Vec2 point, const engine::Size& screen) {
    return point.x >= 0 && point.x <= screen.width && point.y >= 0 && point.y <= screen.height;
}

// A backdrop shows the boss, off the live list, behind the scenery; the bosses of the fight are
// those of the boss list on the live list.
void readBosses(const PlaneLayer* battle, BattleState& state) {
    // The kind-3 flag is tested first, so it wins when both backdrop flags are set.
    state.backdrop = battle->bossBackdropKind3 ? BossBackdrop::Above
                     : battle->bossBackdropOn  ? BossBackdrop::FlyBy
                                               : BossBackdrop::None;
    state.bosses.clear();
    const Global* pools = Global::getInstance();
    for (std::size_t index = 0; index < battle->bosses.size(); ++index) {
        const BossPlane* boss = battle->bosses.at(index);
        if (pools->isEnemyLive(boss)) {
            // The index stored is the place in the battle's full boss list, not in the list being
            // filled. With bosses 0 and 2 of three live, the sights carry 0 and 2, and
            // BattleWatcher matches bosses between frames by that number.
            state.bosses.push_back(BossSight{index, boss->planeId, boss->leaving});
        }
    }
    const StageList* script = PlaneLayer::stageData.get();
    // The group index is a float and may be negative, and converting a negative float to an
    // unsigned type is undefined, so it is raised to 0 first. The sign test in the next statement
    // then still rejects it: -1 becomes group 0 here, but bossGroup ends up false.
    const auto group = static_cast<std::size_t>(std::max(battle->groupIndex, 0.0f));
    state.bossGroup = battle->groupIndex >= 0 && script != nullptr && group < script->size() &&
                      (*script)[group]->isBossFight();
}

}  // namespace

namespace BattleView {

PlaneLayer* runningBattle() {
    UIScene* scene = UIScene::existingInstance();
    // The scene can exist without being the one that runs; that counts as no battle too.
    if (scene == nullptr || engine::Director::getInstance()->getRunningScene() != scene) {
        return nullptr;
    }
    // The cast gives null both when no child has the tag and when the child is of another type.
    return dynamic_cast<PlaneLayer*>(scene->getChildByTag(PlaneLayer::kBattleTag));
}

bool fighterSteerable(const PlaneLayer* battle) {
    const MyPlane* fighter = battle->myPlane;
    // Covers the two pointers, the fighter and its host, that fighterInWorld follows without
    // testing.
    return fighter != nullptr && fighter->alive && fighter->host != nullptr &&
           !battle->battleFrozen;
}

engine::Vec2 fighterInWorld(const PlaneLayer* battle) {
    return inWorld(battle->myPlane->host->getShowSprite());
}

// Calls fighterInWorld, so the battle needs a fighter with a host before this is called.
void fillField(const PlaneLayer* battle, BattleField& field) {
    const engine::Director* director = engine::Director::getInstance();
    field.screen = director->getVisibleSize();
    field.fighter = fighterInWorld(battle);
    field.bullets.clear();
    field.enemies.clear();
    field.bodies.clear();
    if (battle->upperLayer != nullptr) {
        // Every visible child of the upper layer is taken for a bullet, whatever its type. Unlike
        // enemies, bullets are not tested against the screen.
        for (const engine::Node* bullet : battle->upperLayer->getChildren()) {
            if (bullet->isVisible()) {
                field.bullets.push_back(inWorld(bullet));
            }
        }
    }
    if (battle->lowerLayer != nullptr) {
        for (const engine::Node* node : battle->lowerLayer->getChildren()) {
            const auto* enemy = dynamic_cast<const EnemyPlane*>(node);
            if (enemy == nullptr || !enemy->isVisible()) {
                continue;
            }
            const engine::Vec2 at = inWorld(enemy);
            // An enemy whose position is off the screen is no target to line up under, but its
            // boxes are still added below. A large body that reaches into view therefore pushes
            // the autopilot away before its centre arrives.
            if (onScreen(at, field.screen)) {
                field.enemies.push_back(at);
            }
            // The boxes that the contact test places at the enemy's position.
            for (const engine::Rect& box : enemy->rectCollision) {
                // The boxes are relative to the enemy, so only their origin moves: a box at (-30,
                // -20) on an enemy at (200, 500) lands at (170, 480) with its size unchanged.
                field.bodies.emplace_back(box.origin + at, box.size);
            }
        }
    }
}

void readState(const PlaneLayer* battle, BattleState& state) {
    state.battle = battle;
    state.stageId = battle->stageId;
    state.started = battle->battleStarted;
    state.score = battle->score;
    state.jewels1 = battle->jewelTally1;
    state.jewels2 = battle->jewelTally2;
    state.jewels3 = battle->jewelTally3;
    readBosses(battle, state);
    state.bossName = battle->bossName;
    state.bossLevel = battle->bossLevel;
    const MyPlane* fighter = battle->myPlane;
    // HP is read from the armor, so a fighter without armor counts as absent. It then reads as not
    // alive with 0 HP, which a reader must not mistake for a fighter that was shot down.
    state.fighterPresent = fighter != nullptr && fighter->armor != nullptr;
    state.fighterAlive = state.fighterPresent && fighter->alive;
    state.fighterHp = state.fighterPresent ? fighter->armor->blood : 0;
    state.fighterMaxHp = state.fighterPresent ? fighter->maxHp : 0;
    // The bound is the size of the state's own arrays, three slots, so the battle's skillSlots and
    // slotActive must hold at least that many entries.
    for (std::size_t slot = 0; slot < state.slotsActive.size(); ++slot) {
        state.slotSkills[slot] = battle->skillSlots[slot].sid;
        state.slotsActive[slot] = battle->slotActive[slot];
    }
    // Needs only the fighter itself, not its armor, so it tests the pointer rather than
    // fighterPresent.
    state.superSkillRunning = fighter != nullptr && fighter->planeState == kSuperSkillState;
    state.paused = battle->pauseOpen;
    state.stageCleared = battle->stageCleared;
    state.gameIsOver = battle->gameIsOver;
    const GameResultLayer* dialog = resultDialog(battle);
    state.resultOpen = dialog != nullptr;
    // The result fields are written only while the dialog is there. In a state that is reused they
    // keep their former values, so resultOpen has to be checked before they are read.
    if (dialog != nullptr) {
        state.resultWon = dialog->won;
        state.resultStars = dialog->stars;
        state.resultScore = dialog->score;
        state.resultJewels1 = dialog->jewelCount1;
        state.resultJewels2 = dialog->jewelCount2;
        state.resultJewels3 = dialog->jewelCount3;
        state.resultGold = dialog->goldReward;
    }
    state.gold = MyUtil::getUserGold();
}

GameResultLayer* resultDialog(const PlaneLayer* battle) {
    for (engine::Node* child : battle->getChildren()) {
        if (auto* dialog = dynamic_cast<GameResultLayer*>(child)) {
            return dialog;
        }
    }
    return nullptr;
}

bool promptAnswer(const PlaneLayer* battle, engine::Vec2& tap) {
    // The introduction is looked for first, so it is answered before a skill prompt when both are
    // up.
    for (const engine::Node* child : battle->getChildren()) {
        if (dynamic_cast<const PropsIntroduction*>(child) != nullptr) {
            // The introduction takes a tap anywhere.
            const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
            tap = engine::Vec2(screen.width / 2, screen.height / 2);
            return true;
        }
    }
    // The skill prompt is not a child of the battle layer but a sibling, so it is looked up
    // through the parent.
    const engine::Node* prompt =
        battle->getParent() != nullptr
            ? battle->getParent()->getChildByTag(BattleView::kSkillPromptTag)
            : nullptr;
    if (prompt == nullptr) {
        return false;
    }
    for (const engine::Node* child : prompt->getChildren()) {
        const auto* menu = dynamic_cast<const engine::Menu*>(child);
        // The lit button is at index 1, so a menu with fewer than two items is passed over.
        if (menu != nullptr && menu->getChildren().size() >= 2) {
            tap = inWorld(menu->getChildren().at(1));
            return true;
        }
    }
    return false;
}

bool readySkill(const PlaneLayer* battle, engine::Vec2& tap, std::string& what) {
    MyPlane* fighter = battle->myPlane;
    // The tutorial battle takes skills only through its prompts.
    if (fighter == nullptr || !fighter->alive || !fighter->getLauchBullet() ||
        battle->battleFrozen || battle->tutorial || battle->gameIsOver || battle->stageCleared) {
        return false;
    }
    // Slots are tried from the lowest up and the first ready one wins, so a later slot gets its
    // turn only when those before it are not ready. With slots 0 and 2 ready, the tap goes to slot
    // 0 and is named "skill slot 1", counted from 1 as in BattleWatcher's lines.
    for (std::size_t slot = 0; slot < battle->slotActive.size(); ++slot) {
        if (slotReady(battle, slot)) {
            tap = battle->convertToWorldSpace(slotPlace(static_cast<int>(slot)));
            what = "skill slot " + std::to_string(slot + 1);
            return true;
        }
    }
    if (battle->superSkillReady && fighter->planeState != kSuperSkillState) {
        tap = battle->convertToWorldSpace(kSuperSkillPlace);
        what = "super-skill button";
        return true;
    }
    return false;
}

bool pauseButtonInWorld(const PlaneLayer* battle, engine::Vec2& centre) {
    // The pause button shares the HUD frame with the HP bar.
    const engine::Node* frame = battle->hpBar != nullptr ? battle->hpBar->getParent() : nullptr;
    // Relies on the pause button being the first item of the first non-empty menu in that frame; a
    // menu placed before it would be tapped instead.
    const engine::Node* button = frame != nullptr ? firstMenuItem(frame) : nullptr;
    if (button == nullptr) {
        return false;
    }
    centre = RoadTaps::centreInWorld(button);
    return true;
}

namespace {

// The first item of the open pause dialog's right (go on) or left (quit) button.
bool pauseDialogButton(bool right, engine::Vec2& centre) {
    const UIScene* scene = UIScene::existingInstance();
    if (scene == nullptr) {
        return false;
    }
    // The pause dialog is searched for among the scene's children, whereas resultDialog looks
    // among the battle layer's.
    for (const engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<const GamePauseLayer*>(child) == nullptr) {
            continue;
        }
        for (const engine::Node* part : child->getChildren()) {
            const auto* frame = dynamic_cast<const PlaneUpgradeBGLayer*>(part);
            // A part that is no frame gives a null menu and is skipped by the test below, as is a
            // frame whose menu on the wanted side is missing or empty.
            const engine::Menu* menu = frame == nullptr ? nullptr
                                       : right          ? frame->rightButtonMenu
                                                        : frame->leftButtonMenu;
            if (menu != nullptr && !menu->getChildren().empty()) {
                centre = RoadTaps::centreInWorld(menu->getChildren().front());
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool goOnButtonInWorld(engine::Vec2& centre) {
    return pauseDialogButton(true, centre);
}

bool quitButtonInWorld(engine::Vec2& centre) {
    return pauseDialogButton(false, centre);
}

// The dialog is followed without a null test, so a result of resultDialog must be checked before
// it is passed on.
bool bigButtonInWorld(const GameResultLayer* dialog, engine::Vec2& centre) {
    for (const engine::Node* child : dialog->getChildren()) {
        const auto* frame = dynamic_cast<const PlaneUpgradeBGLayer*>(child);
        // The order of the tests matters: each one guards the pointer that the next one follows.
        if (frame == nullptr || frame->bigButtonMenu == nullptr ||
            frame->bigButtonMenu->getChildren().empty()) {
            continue;
        }
        centre = inWorld(frame->bigButtonMenu->getChildren().front());
        return true;
    }
    return false;
}

}  // namespace BattleView
