/*
 * Shows one owned piece of equipment with its star, the next star and the souls saved towards it,
 * and lets the player raise it by a star. updateData copies the figures from the game data into
 * fields, and the drawing code works from those copies, so it has to run before any redraw. A
 * press on the button refreshes the souls, checks canEvolve, takes the souls and then either hands
 * over to the delegate or raises the star in updateCell. The growth panel is refreshed last so
 * that it can pick up the result.
 */
#include "game/hangar/EvolutionCell.h"

#include <algorithm>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/app/UIScene.h"
#include "game/app/YiJie.h"
#include "game/battle/player/Equipment.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneGrowUpNode.h"
#include "game/hangar/PlaneShow.h"
#include "game/hangar/Pulse.h"
#include "game/menu/ShouYeLayer.h"

namespace {

const engine::Color3B kCyan(0, 255, 255);
constexpr float kStarStep = 25;

engine::Label* textLabel(const std::string& text, int size, const engine::Vec2& anchor) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", size);
    label->setAnchorPoint(anchor);
    return label;
}

std::string starFrame(int star) {
    return "sjc_" + std::to_string(star) + ".png";
}

std::string levelText(int level, int maxLevel) {
    return "Lv. " + std::to_string(level) + "/" + std::to_string(maxLevel);
}

}  // namespace

EvolutionCell* EvolutionCell::create(Equipment* piece) {
    auto* cell = new EvolutionCell();
    if (!cell->init(piece)) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool EvolutionCell::init(Equipment* piece) {
    // A null piece is refused here, before its fid is read below.
    if (!engine::Sprite::init() || piece == nullptr) {
        return false;
    }
    fid = piece->getFid();
    // Has to come first: the image, name, star and level used below are all set by it.
    updateData();

    background = FrameSprite::orEmpty("mui101_1.png");
    addChild(background);
    const engine::Size box = background->getContentSize();

    icon = IconSprite::create({{"icon", "images/item/" + std::to_string(imageId) + ".jpg"},
                               {"cover", "images/item/cutting_box1.png"},
                               {"iconFrame", "mui1_box1.png"},
                               {"star", "stars_eq.png"},
                               {"starNum", std::to_string(star)}});
    if (icon != nullptr) {
        icon->setPosition(box.width / 2 - 172, box.height / 2 - 2);
        background->addChild(icon);
    }

    const engine::Vec2 namePosition(box.width / 2 - 122, box.height / 2 + 26);
    engine::Label* nameLabel = textLabel(name, 18, engine::Vec2::ANCHOR_MIDDLE_LEFT);
    nameLabel->setColor(kCyan);
    nameLabel->setPosition(namePosition);
    background->addChild(nameLabel);

    levelLabel = textLabel(levelText(level, maxLevel), 16, engine::Vec2::ANCHOR_MIDDLE_LEFT);
    levelLabel->setPosition(namePosition + engine::Vec2(90, 0));
    background->addChild(levelLabel);

    addStarLine(namePosition);
    addButtons(box);

    selectionEffect = engine::Armature::create("gd_ui_eff_a");
    selectionEffect->getAnimation()->play("gdui5_1");
    selectionEffect->setScale(1.05f);
    addChild(selectionEffect);
    // A new row starts with its status sprite on show and the button and selection effect hidden.
    evolveMenu->setVisible(false);
    selectionEffect->setVisible(false);
    return true;
}

void EvolutionCell::addStarLine(const engine::Vec2& namePosition) {
    engine::Label* caption =
        textLabel(MyUtil::getChineseByKey("sxjc"), 16, engine::Vec2::ANCHOR_MIDDLE_LEFT);
    caption->setColor(engine::Color3B::YELLOW);
    caption->setPosition(namePosition + engine::Vec2(0, -25));
    background->addChild(caption);

    starSprite = FrameSprite::orEmpty(starFrame(star));
    starSprite->setPosition(caption->getPositionX() + caption->getContentSize().width + 30,
                            caption->getPositionY());
    background->addChild(starSprite);
    // At the top star there is no next one, so neither the arrow nor the second star is built;
    // later code tests both pointers for null.
    if (!atTopStar()) {
        arrowSprite = FrameSprite::orEmpty("mui_up_jt1.png");
        arrowSprite->setPosition(starSprite->getPosition() + engine::Vec2(kStarStep, 0));
        background->addChild(arrowSprite);
        nextStarSprite = FrameSprite::orEmpty(starFrame(star + 1));
        nextStarSprite->setPosition(arrowSprite->getPosition() + engine::Vec2(kStarStep, 0));
        background->addChild(nextStarSprite);
    }
    addSoulBar(caption->getPosition());
}

void EvolutionCell::addSoulBar(const engine::Vec2& captionPosition) {
    engine::Sprite* soulIcon = FrameSprite::orEmpty("lbicon_1.png");
    soulIcon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    soulIcon->setPosition(captionPosition + engine::Vec2(0, -28));
    background->addChild(soulIcon);

    const engine::Vec2 barPosition = soulIcon->getPosition() + engine::Vec2(30, 0);
    engine::Sprite* barBack = FrameSprite::orEmpty("xhs_bg0.png");
    barBack->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    barBack->setPosition(barPosition);
    background->addChild(barBack);

    soulBar = engine::ProgressTimer::create(FrameSprite::orEmpty("xhs_bg1.png"));
    soulBar->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at the left edge and a change rate along x only make the bar fill from left to
    // right at full height.
    soulBar->setMidpoint(engine::Vec2(0, 0.5f));
    soulBar->setBarChangeRate(engine::Vec2(1, 0));
    soulBar->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    soulBar->setPosition(barPosition);
    background->addChild(soulBar);

    soulLabel = textLabel("", 16, engine::Vec2::ANCHOR_MIDDLE);
    soulLabel->setPosition(barPosition.x + soulBar->getContentSize().width / 2, barPosition.y);
    background->addChild(soulLabel);
    // Called once both the bar and its label exist, since it writes to the two of them.
    redrawSouls();
}

void EvolutionCell::addButtons(const engine::Size& box) {
    statusSprite = FrameSprite::orEmpty(atTopStar() ? "mui_up_max1.png" : "mui_jj_yes1.png");
    // Subtracting half the width pins the right edge at 185 from the centre, whichever image is
    // used: a sprite 60 wide is centred at 155 and ends at 185.
    statusSprite->setPosition(box.width / 2 + 185 - statusSprite->getContentSize().width / 2,
                              box.height / 2);
    // Only a row that can still rise gets the repeated call for attention; showTopStar stops it
    // when the last star is reached.
    if (!atTopStar()) {
        statusSprite->runAction(Pulse::beckon());
    }
    background->addChild(statusSprite);

    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(FrameSprite::captioned("mui_bnt2_1.png", "mui_txt2_3.png"),
                                       FrameSprite::captioned("mui_bnt2_2.png", "mui_txt2_4.png"),
                                       [this](engine::RefCounted* /*sender*/) { evolve(); });
    evolveMenu = engine::Menu::create();
    evolveMenu->addChild(button);
    // The same right alignment as the status sprite, with the edge at 218: a button 100 wide is
    // centred at 168.
    evolveMenu->setPosition(box.width / 2 + 218 - button->getContentSize().width / 2,
                            box.height / 2);
    background->addChild(evolveMenu);
}

// The star is read before the level cap and the soul requirement, because both are looked up by
// it. A piece that is not owned reads as level 0 and star 0, and one without a model gets image 0
// and an empty name.
void EvolutionCell::updateData() {
    const OwnedFighter* owned = MyUtil::getEquipmentById(fid);
    level = owned != nullptr ? owned->curLv : 0;
    star = owned != nullptr ? owned->star : 0;
    maxLevel = MyUtil::getOpLevelByStar(star);
    souls = MyUtil::getXHNumberByXHId(fid);
    soulsNeeded = MyUtil::getOpNumberByStar(star);
    const FighterModel* model = MyUtil::getWPById(fid);
    imageId = model != nullptr ? model->img : 0;
    name = model != nullptr ? model->name : std::string();
}

bool EvolutionCell::canEvolve() const {
    // A rank the star table lacks reads as a requirement of 0; it is no free rise. Souls the item
    // dictionary does not know cannot be taken from the bag, so they pay for nothing.
    const bool payable = soulsNeeded <= 0 || MyUtil::getPackageModelById(fid, 1) != nullptr;
    // Having exactly the required souls is enough: with 50 needed, 50 passes and 49 does not. A
    // known rank that asks for 0 passes without any souls.
    return MyUtil::getEquipmentById(fid) != nullptr && !atTopStar() && MyUtil::hasStarRow(star) &&
           souls >= soulsNeeded && payable;
}

float EvolutionCell::soulPercent() const {
    if (soulsNeeded > 0) {
        // Widened first, since 30000000 souls times 100 no longer fits a 32-bit int. 30 souls of
        // 40 give 75, 1 of 3 is cut down to 33, and 50 of 40 would be 125 but is clamped to 100.
        const long long percent = static_cast<long long>(souls) * 100 / soulsNeeded;
        return static_cast<float>(std::clamp(percent, 0LL, 100LL));
    }
    // With nothing required the bar is full at the top star or at a rank that is free. A rank the
    // table lacks leaves it empty, in line with canEvolve refusing it.
    return atTopStar() || MyUtil::hasStarRow(star) ? 100 : 0;
}

void EvolutionCell::removeGuidePointer() {
    engine::Node* page = UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag);
    if (page == nullptr || page->getChildByTag(kGuidePointerTag) == nullptr) {
        // Without a pointer on the page the setting is left as it is, so ordinary presses do not
        // write to the store.
        return;
    }
    page->removeChildByTag(kGuidePointerTag);
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setBoolForKey("isXinShou4", false);
    settings->flush();
}

void EvolutionCell::evolve() {
    removeGuidePointer();
    // Souls won on the lottery page since the row was drawn count.
    lotteryUP();
    if (!canEvolve()) {
        YiJie::showFloatingTip(MyUtil::getChineseByKey("xhslbz"));
        return;
    }
    // The star's file is checked before the souls are taken, and a bag that did not reach the
    // disk pays for nothing.
    if (!MyUtil::canSaveEqList() || (soulsNeeded > 0 && !MyUtil::subXingHun(fid, soulsNeeded))) {
        return;
    }
    AudioUtil::playEffect("upgrade1", false, 1, 0, 1);
    addEvolveEffect();
    // With a delegate set, the cell does not raise the star here but leaves the next step to the
    // delegate's updateShow; without one it calls updateCell itself.
    if (delegate != nullptr) {
        delegate->updateShow();
    } else {
        updateCell();
    }
    refreshGrowthPanel();
}

// Each link from the start page to the panel may be absent, and then nothing happens. The panel is
// reloaded with its own fid, which need not be the piece in this row.
void EvolutionCell::refreshGrowthPanel() {
    auto* page =
        dynamic_cast<ShouYeLayer*>(UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag));
    PlaneShow* carousel = page != nullptr ? page->planeCarousel : nullptr;
    if (PlaneGrowUpNode* panel = carousel != nullptr ? carousel->getGrowUpNode() : nullptr) {
        panel->refreshById(panel->fid);
    }
}

void EvolutionCell::addEvolveEffect() {
    engine::Armature* effect = engine::Armature::create("gd_ui_eff_a");
    engine::ArmatureAnimation* animation = effect->getAnimation();
    animation->setMovementEventCallFunc([effect, animation](engine::Armature*,
                                                            engine::MovementEventType type,
                                                            const std::string& movement) {
        // Only the completed run of this movement ends the effect; other events leave it playing.
        if (type != engine::MovementEventType::COMPLETE || movement != "gdui_up2_1") {
            return;
        }
        animation->setMovementEventCallFunc(nullptr);
        effect->removeFromParent();
    });
    animation->play("gdui_up2_1");
    // The background and the effect are both children of the cell, so the position carries over
    // unchanged.
    effect->setPosition(background->getPosition());
    addChild(effect);
}

void EvolutionCell::updateCell() {
    OwnedFighter* owned = MyUtil::getEquipmentById(fid);
    if (owned == nullptr) {
        return;
    }
    // The field `star` still holds the old value until updateData runs, which is what makes the
    // way back possible: from star 2 the record goes to 3, and a failed save sets it to 2 again
    // with the row drawn as before.
    owned->star = star + 1;
    if (!MyUtil::saveEqList()) {
        owned->star = star;
        return;
    }
    // The new star changes the level cap and the soul requirement too, so all the fields are read
    // again before anything is redrawn.
    updateData();
    levelLabel->setString(levelText(level, maxLevel));
    redrawSouls();
    starSprite->setSpriteFrame(starFrame(star));
    if (icon != nullptr) {
        icon->updateStarNum(star);
    }
    // After a rise from 2 to 3 the row shows 3 and, as the next star, 4; at the top there is no
    // next image to show.
    if (atTopStar()) {
        showTopStar();
    } else if (nextStarSprite != nullptr) {
        nextStarSprite->setSpriteFrame(starFrame(star + 1));
    }
}

void EvolutionCell::showTopStar() {
    if (arrowSprite != nullptr) {
        arrowSprite->removeFromParent();
        // Cleared because the sprite may be gone once it leaves its parent; a second call then
        // skips it.
        arrowSprite = nullptr;
    }
    if (nextStarSprite != nullptr) {
        nextStarSprite->removeFromParent();
        nextStarSprite = nullptr;
    }
    evolveMenu->setVisible(false);
    // Stopping the action leaves the sprite at whatever size it had reached, so the scale is reset
    // afterwards.
    statusSprite->stopAllActions();
    statusSprite->setScale(1);
    statusSprite->setSpriteFrame(std::string("mui_up_max1.png"));
    // The button is hidden above, so the status sprite takes over even if it was not visible
    // before.
    statusSprite->setVisible(true);
}

// Brings the souls up to date without touching the star; evolve relies on it to judge current
// figures rather than those from the last drawing.
void EvolutionCell::lotteryUP() {
    updateData();
    redrawSouls();
}

void EvolutionCell::redrawSouls() {
    soulBar->setPercentage(soulPercent());
    // Below the top star the text is the plain count, not the clamped one, so 50 souls of 40 read
    // as 50/40 over a full bar.
    soulLabel->setString(atTopStar() ? MyUtil::getChineseByKey("zbydmx")
                                     : std::to_string(souls) + "/" + std::to_string(soulsNeeded));
}
