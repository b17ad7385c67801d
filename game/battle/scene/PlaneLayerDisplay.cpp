/*
 * Runs a battle in which one fighter shows its weapons while nothing can hit it, by overriding
 * hooks of PlaneLayer. The base init places the fighter through addMyPlane, which raises its
 * pieces to fixed values, and after that the cooldown is zeroed and the exit button added. The
 * exit button and gameSuccess both end in gameResultBack. They share the flag gameIsOver, which is
 * tested and set before that call, so only the first of them opens the loading screen.
 */
#include "game/battle/scene/PlaneLayerDisplay.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"
#include "game/app/StageLoading2.h"
#include "game/app/UIScene.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/DeputyWeapons.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/scene/BattleEnd.h"

namespace {

constexpr int kSuperSkillTag = 20;
constexpr int kSuperSkillState = 4;
constexpr int kBladeFighter = 102;
constexpr int kFirstSlotIconTag = 715;
constexpr int kSlotLockTag = 737;
constexpr int kExitMenuZ = 200;
constexpr int kSlashZ = 100000;
constexpr int kStartPageTarget = 3;
constexpr float kSlashSeconds = 10;
constexpr float kLeaveDelay = 0.5f;

// The caption becomes a child of the button, so its position counts from the button's lower left
// corner: a 120 by 60 button puts it at (60, 30), its middle.
engine::Sprite* buttonImage(const char* image, const char* caption) {
    engine::Sprite* button = FrameSprite::orEmpty(image);
    engine::Sprite* label = FrameSprite::orEmpty(caption);
    const engine::Size& size = button->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    button->addChild(label);
    return button;
}

}  // namespace

// A new layer starts with one reference. On failure release() gives it up and destroys the layer;
// on success autorelease() defers that, so the caller must add or retain the layer within the same
// frame.
PlaneLayerDisplay* PlaneLayerDisplay::createPlaneLayerDisplay(int fid) {
    auto* layer = new PlaneLayerDisplay();
    if (!layer->initWithFid(fid)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlaneLayerDisplay::initWithFid(int fid) {
    // The first fighter placed by init also starts the battle's loops and the sortie.
    if (!init(fid, kStagePower)) {
        return false;
    }
    // These come after init so that they replace whatever init left in the fields.
    tutorial = false;
    superSkillCooldown = 0;
    superSkillCooldownLeft = 0;
    addExitButton();
    return true;
}

void PlaneLayerDisplay::addExitButton() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::MenuItemSprite* exit = engine::MenuItemSprite::create(
        buttonImage("mui_bnt2_1.png", "wui_txt20_1.png"),
        buttonImage("mui_bnt2_2.png", "wui_txt20_2.png"), [this](engine::RefCounted*) {
            AudioUtil::playEffect("ui_open", false, 1, 0, 1);
            gameOverResultDialog();
        });
    exit->setPosition(visible.width / 2, 35);
    // The menu sits at the layer's origin, so the item's position above is in layer coordinates.
    engine::Menu* menu = engine::Menu::createWithItem(exit);
    menu->setPosition(0, 0);
    addChild(menu, kExitMenuZ);
}

// The stage id is passed on as the plane id here. A fighter may lack wingmen, deputy or armor, so
// each piece is tested before it is changed.
void PlaneLayerDisplay::addMyPlane() {
    addMyPlaneById(stageId);
    if (myPlane == nullptr) {
        return;
    }
    for (Equipment* piece : std::initializer_list<Equipment*>{myPlane->host, myPlane->leftWingman,
                                                              myPlane->rightWingman,
                                                              myPlane->deputy, myPlane->armor}) {
        if (piece != nullptr) {
            piece->level = kPieceLevel;
            piece->setStarNum(kPieceStars);
        }
    }
    // Comes after the loop so that the figures are taken from the final levels and stars.
    refreshFighterFigures();
}

// The base call must come first, since the icons and locks can only be found by tag once they are
// children. The icons carry the tags 715, 716 and 717.
void PlaneLayerDisplay::showSkillIcon() {
    PlaneLayer::showSkillIcon();
    for (int slot = 0; slot < 3; ++slot) {
        if (engine::Node* icon = getChildByTag(kFirstSlotIconTag + slot)) {
            icon->setVisible(false);
        }
        if (slotCountNodes[static_cast<std::size_t>(slot)] != nullptr) {
            slotCountNodes[static_cast<std::size_t>(slot)]->setVisible(false);
        }
    }
    // Several locks can share one tag, and getChildByTag would return just the first, so the
    // children are walked instead.
    for (engine::Node* child : getChildren()) {
        if (child->getTag() == kSlotLockTag) {
            child->setVisible(false);
        }
    }
}

// During the super skill the shots are tested even if normal fire is switched off, hence the
// second half of the condition.
void PlaneLayerDisplay::collisionDetection(float) {
    if (myPlane == nullptr || !myPlane->alive ||
        !(myPlane->getLauchBullet() || myPlane->planeState == kSuperSkillState)) {
        return;
    }
    checkPlayerFire();
}

void PlaneLayerDisplay::menuCloseCallback(engine::RefCounted* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr || item->getTag() != kSuperSkillTag) {
        return;
    }
    // A press counts only while the fighter lives and fires, the skill is ready and the battle
    // goes on. The state test keeps a running skill from being started again.
    if (battleFrozen || myPlane == nullptr || !myPlane->alive || !myPlane->getLauchBullet() ||
        myPlane->planeState == kSuperSkillState || gameIsOver || stageCleared || !superSkillReady) {
        return;
    }
    startSuperSkill();
}

void PlaneLayerDisplay::startSuperSkill() {
    PlaneLayer::startSuperSkill(kCooldownStep);
    if (myPlane->host != nullptr && myPlane->host->getFid() == kBladeFighter) {
        engine::Armature* slash = engine::Armature::create("war_eff_a");
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        slash->setPosition(visible.width / 2, visible.height / 2);
        slash->getAnimation()->play("weff99_x");
        // closeArm finds the armature by this name, so both places must use the same one.
        addChild(slash, kSlashZ, "qie");
        scheduleOnce(schedule_selector(PlaneLayerDisplay::closeArm), kSlashSeconds);
    }
}

void PlaneLayerDisplay::closeArm(float) {
    removeChildByName("qie");
    unschedule(schedule_selector(PlaneLayerDisplay::closeArm));
}

void PlaneLayerDisplay::gameSuccess() {
    // Leaving is once only, whichever way comes first.
    if (gameIsOver) {
        return;
    }
    // Set before leaving, so that a later press of the exit button returns early.
    gameIsOver = true;
    gameResultBack(false, false);
}

void PlaneLayerDisplay::gameOverResultDialog() {
    if (gameIsOver) {
        return;
    }
    battleFrozen = true;
    gameIsOver = true;
    // The flag is static and so not tied to this layer: it keeps its value when the layer goes.
    EnemyPlane::isLauchEnemyBullet = false;
    if (myPlane != nullptr) {
        myPlane->setLauchBullet(false);
        if (myPlane->host != nullptr && myPlane->host->muzzle != nullptr) {
            myPlane->host->muzzle->setVisible(false);
        }
    }
    gameResultBack(false, false);
}

void PlaneLayerDisplay::gameResultBack(bool, bool firstPass) {
    Global* pools = Global::getInstance();
    pools->clearBullets();
    pools->clearWarBuffer();
    deleteAllEnemyAnimation();
    // An empty sprite carries the delay. It is a child of this layer, so the wait belongs to the
    // layer, and RemoveSelf takes the sprite away once the loading screen is up.
    engine::Sprite* timer = engine::Sprite::create();
    addChild(timer);
    timer->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLeaveDelay), engine::CallFunc::create([firstPass] {
            if (StageLoading2* loading =
                    StageLoading2::createWithParam(kStartPageTarget, firstPass)) {
                UIScene::getInstance()->addChild(loading, battle_end::kLoadingZ,
                                                 UIScene::kLoadingTag);
            }
        }),
        engine::RemoveSelf::create(), nullptr));
}
