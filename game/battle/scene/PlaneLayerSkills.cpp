/*
 * Builds and drives the skill buttons of the battle: three slot buttons, a super skill button with
 * its cooldown ring, and a running total shown in digit sprites. showSkillIcon settles the slot
 * ids, copies the matching records into skillSlots and creates the nodes, which later methods find
 * again by tag, by name or through slotCountNodes. Taps arrive in menuCloseCallback, which turns
 * the tag into a slot for openCurrentSkill or tries the super skill. A started slot is marked in
 * slotActive and closeCurrentSkillById frees it. startSuperSkill clears the total and starts the
 * timer whose last tick makes the button ready again.
 */
#include "game/battle/scene/PlaneLayer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"
#include "game/battle/player/MyPlane.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/data/ParticleModel.h"
#include "game/rewards/ChargingLayer.h"

namespace {

constexpr int kSlotCount = 3;
// The slot number is added to the icon and tap bases, giving 715 to 717 and 997 to 999. Other tags
// must stay out of these ranges, because lookups and the tap handler tell nodes apart by tag
// alone.
constexpr int kSlotIconTag = 715;
constexpr int kSlotLockTag = 737;
constexpr int kSlotTapTag = 997;
constexpr int kSuperSkillTapTag = 20;
constexpr int kIconZ = 120;
constexpr int kOverIconZ = 121;
constexpr int kFlameZ = 122;
constexpr float kSlotIconScale = 0.857f;
constexpr float kSlotTapSize = 60;
constexpr float kSuperSkillTapSize = 70;
constexpr int kFlameParticleId = 2;
constexpr int kSkillRunning = 4;
constexpr int kCooldownStep = 60;
constexpr int kPackNumber = 100;
constexpr int kDialogZ = 100;
constexpr int kSkillUseAchievement = 2;

constexpr int kDamageDigits = 9;
constexpr int kDamageZ = 10;
const char* const kDamageZero = "num3_0.png";
const char* const kDamageTitle = "jssh";
const char* const kSuperSkillIcon = "absIcon";
const char* const kCooldownRing = "progress";
const char* const kReadyFlame = "ps_fire";

const engine::Vec2 kSuperSkillPlace(438, 85);

engine::Vec2 slotPlace(int slot) {
    // Slots 0, 1 and 2 land at y 85, 159 and 233.
    return engine::Vec2(42, 85 + 74 * static_cast<float>(slot));
}

engine::Vec2 screenCentre() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(visible.width / 2, visible.height / 2);
}

// Place 0 is the units digit at the right, and each higher place moves one digit width to the
// left. With a width of 30, place 2 sits 225 - 60 = 165 right of the centre. The width is read
// from the frame the digit shows at that moment.
engine::Vec2 damageDigitPlace(const engine::Sprite* digit, int place) {
    return screenCentre() +
           engine::Vec2(225 - static_cast<float>(place) * digit->getContentSize().width, -100);
}

engine::Vec2 damageTitlePlace() {
    return screenCentre() + engine::Vec2(180, -65);
}

IconSprite* skillIcon(const std::string& picture) {
    return IconSprite::create(
        {{"iconFrame", "skill_box1.png"}, {"cover", "images/skill/box1_1.png"}, {"icon", picture}});
}

std::string skillPicture(int sid) {
    return "images/skill/" + std::to_string(sid) + ".jpg";
}

// Either condition is enough to use a slot, while tryStartSuperSkill refuses a plane in the
// running state.
bool fires(MyPlane* plane) {
    return plane->getLauchBullet() || plane->planeState == kSkillRunning;
}

// Each slot's copy is the player's record of the slot's skill, or an empty record.
void copySlotSkills(PlaneLayer& layer, const std::vector<SkillModel>& skills) {
    // Needs kSlotCount entries in skillSlotIds, which both callers ensure by resizing first. The
    // slots hold copies, so a later change to one does not reach the player's stored record.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        layer.skillSlots[slot] = SkillModel();
        for (const SkillModel& skill : skills) {
            if (skill.sid == layer.skillSlotIds[slot]) {
                layer.skillSlots[slot] = skill;
            }
        }
    }
}

// The skill the first two slots lack, for the newly bought third slot.
int skillForThirdSlot(int first, int second) {
    // Picks among 101, 102 and 103. Slots holding 103 and 101 give 102, slots holding 101 and 102
    // give 103, and slots holding 102 and 103 give 101.
    if (first == 103) {
        return second == 101 ? 102 : 101;
    }
    if (second != 103) {
        return 103;
    }
    return first == 101 ? 102 : 101;
}

void tryStartSuperSkill(PlaneLayer& layer) {
    MyPlane* plane = layer.myPlane;
    // Any one of these states refuses the tap without a sound or message. The cooldown is only
    // started past this point, so a refused tap costs nothing.
    if (layer.battleFrozen || plane == nullptr || !plane->alive || !plane->getLauchBullet() ||
        plane->planeState == kSkillRunning || layer.gameIsOver || layer.stageCleared ||
        !layer.superSkillReady || layer.tutorial) {
        return;
    }
    layer.startSuperSkill(kCooldownStep);
}

void addSuperSkillButton(PlaneLayer& layer) {
    IconSprite* icon = skillIcon("images/skill/999.jpg");
    if (icon != nullptr) {
        icon->setPosition(kSuperSkillPlace);
        icon->setName(kSuperSkillIcon);
        layer.addChild(icon, kIconZ);
        // The icon starts grey and the flame hidden, the same look startSuperSkill sets for a
        // cooldown. AbsoluteSchedule brings back the colour and shows the flame when the count
        // runs out.
        IconSprite::graySprite(icon);
    }
    engine::MenuItemImage* tap = engine::MenuItemImage::create();
    // The callback keeps a reference to the layer, so the button must not outlive it; its menu is
    // a child of that same layer.
    tap->setCallback([&layer](engine::RefCounted* sender) { layer.menuCloseCallback(sender); });
    tap->setContentSize(engine::Size(kSuperSkillTapSize, kSuperSkillTapSize));
    tap->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    tap->setPosition(kSuperSkillPlace);
    tap->setTag(kSuperSkillTapTag);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(tap);
    layer.addChild(menu, kIconZ);

    engine::ProgressTimer* ring =
        engine::ProgressTimer::create(FrameSprite::orEmpty("skill_box1_1.png"));
    ring->setType(engine::ProgressTimer::Type::RADIAL);
    ring->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    ring->setPosition(kSuperSkillPlace);
    ring->setPercentage(0);
    ring->setName(kCooldownRing);
    layer.addChild(ring, kOverIconZ);

    const ParticleModel* particle = MyUtil::getParticleModelById(kFlameParticleId);
    engine::Node* flame =
        particle != nullptr
            ? engine::ParticleSystemQuad::create("animation/particle/" + particle->info)
            : nullptr;
    // Without particle data or a particle system, an empty node takes the name and place of the
    // flame, so the calls below and the later lookups by name need no special case.
    if (flame == nullptr) {
        flame = engine::Node::create();
    }
    flame->setPosition(kSuperSkillPlace + engine::Vec2(0, -30));
    flame->setName(kReadyFlame);
    flame->setVisible(false);
    layer.addChild(flame, kFlameZ);
}

}  // namespace

void PlaneLayer::showSkillIcon() {
    slotUnlockPending = false;
    skillSlotIds = MyUtil::getSkillActiveInfo();
    // A saved list that is too short is filled up with zeros, and zero marks an empty slot for the
    // loop below. A negative id is a locked slot and is left alone there.
    skillSlotIds.resize(kSlotCount, 0);
    std::vector<SkillModel> skills = MyUtil::getUserSkillModel();
    for (int& slotId : skillSlotIds) {
        if (slotId != 0) {
            continue;
        }
        const auto owned = std::find_if(skills.begin(), skills.end(),
                                        [](const SkillModel& skill) { return skill.state == 1; });
        if (owned != skills.end()) {
            slotId = owned->sid;
            // State 2 takes the skill out of the search for state 1, so the next empty slot cannot
            // receive the same skill.
            owned->state = 2;
        }
    }
    MyUtil::saveUserSkillData(skills);
    MyUtil::saveSkillInfo(skillSlotIds);
    // Runs after the ids are final, because the records are matched by id and updateSkillNumLabel
    // reads the counts from the copies.
    copySlotSkills(*this, skills);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int sid = skillSlotIds[slot];
        const engine::Vec2 place = slotPlace(slot);
        if (IconSprite* icon = skillIcon(sid > 0 ? skillPicture(sid) : "")) {
            icon->setScale(kSlotIconScale);
            icon->setPosition(place);
            addChild(icon, kIconZ, kSlotIconTag + slot);
        }
        if (sid < 0) {
            engine::Sprite* lock = FrameSprite::orEmpty("skill_lock.png");
            lock->setPosition(place);
            addChild(lock, kOverIconZ, kSlotLockTag);
        }
        engine::Node* count = engine::Node::create();
        count->setPosition(place + engine::Vec2(0, -19));
        addChild(count, kOverIconZ);
        // Kept so that updateSkillNumSpriteByNum can redraw this count later; it has to be stored
        // before the label call that follows.
        slotCountNodes[slot] = count;
        updateSkillNumLabel(slot);
        engine::MenuItem* tap = engine::MenuItem::create(
            [this](engine::RefCounted* sender) { menuCloseCallback(sender); });
        tap->setContentSize(engine::Size(kSlotTapSize, kSlotTapSize));
        tap->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        tap->setPosition(place);
        tap->setTag(kSlotTapTag + slot);
        menu->addChild(tap);
        slotActive[slot] = false;
    }
    addChild(menu, kIconZ);
    addSuperSkillButton(*this);
}

// Redraws the count of a slot from scratch as digit sprites under one holder node. A slot out of
// range or not built yet is ignored.
void PlaneLayer::updateSkillNumSpriteByNum(int count, int slot) {
    if (slot < 0 || slot >= kSlotCount || slotCountNodes[slot] == nullptr) {
        return;
    }
    engine::Node* holder = slotCountNodes[slot];
    holder->removeAllChildren();
    engine::Node* digits = engine::Node::create();
    holder->addChild(digits);
    // The loop below makes no digit for zero, so zero and negative counts get a single 0 here.
    if (count <= 0) {
        digits->addChild(FrameSprite::orEmpty("num5_0.png"));
        return;
    }
    float x = 0;
    for (int rest = count; rest > 0; rest /= 10) {
        engine::Sprite* digit = FrameSprite::orEmpty("num5_" + std::to_string(rest % 10) + ".png");
        // Digits are made from the units upwards, each further left by the widths before it. For
        // 12 with digits 10 wide, the 2 is at 0 and the 1 at -10.
        digit->setPositionX(-x);
        digits->addChild(digit);
        x += digit->getContentSize().width;
    }
    // Shifts the row right by half its width, less 6, to centre it about the holder. Two digits 10
    // wide give -6 + 10 = 4.
    digits->setPositionX(-6 + x / 2);
}

// Locked and empty slots have no positive id and so get no number.
void PlaneLayer::updateSkillNumLabel(int slot) {
    if (slot >= 0 && slot < kSlotCount && static_cast<std::size_t>(slot) < skillSlotIds.size() &&
        skillSlotIds[slot] > 0) {
        updateSkillNumSpriteByNum(skillSlots[slot].times, slot);
    }
}

void PlaneLayer::menuCloseCallback(engine::RefCounted* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr) {
        return;
    }
    const int tag = item->getTag();
    if (tag >= kSlotTapTag && tag < kSlotTapTag + kSlotCount) {
        openCurrentSkill(tag - kSlotTapTag);
    } else if (tag == kSuperSkillTapTag) {
        tryStartSuperSkill(*this);
    }
}

// Starts the skill of a slot, or opens the purchase offer if the slot is locked. The checks come
// before the sound and before any use is taken, so a refused tap changes nothing.
void PlaneLayer::openCurrentSkill(int slot) {
    if (slot < 0 || slot >= kSlotCount || static_cast<std::size_t>(slot) >= skillSlotIds.size() ||
        tutorial || battleFrozen || myPlane == nullptr || !myPlane->alive || slotActive[slot] ||
        gameIsOver || stageCleared || !fires(myPlane)) {
        return;
    }
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    if (skillSlotIds[slot] < 0) {
        ChargingLayer* offer =
            ChargingLayer::createChargingLayerWithIdAndNumber(pack_id::kSkillSlot, kPackNumber);
        if (offer == nullptr || getParent() == nullptr) {
            return;
        }
        // Remembers that the offer was opened for the slot, since fillPendingSlot does nothing
        // without this mark. It is set only once the offer and a parent to hold it both exist, and
        // before the battle is paused.
        slotUnlockPending = true;
        pause(this);
        getParent()->addChild(offer, kDialogZ);
        return;
    }
    SkillModel& skill = skillSlots[slot];
    if (skill.times <= 0) {
        return;
    }
    // Skills 102 and 103 share openSkill103 and the single turretSkillId, so one is refused while
    // the other is recorded there.
    if ((turretSkillId == 103 && skill.sid == 102) || (turretSkillId == 102 && skill.sid == 103)) {
        return;
    }
    // The slot's copy is lowered for the label, and subActivateSkillNum is called separately for
    // the player's own record. The label must be redrawn after the subtraction to show the new
    // count.
    skill.times -= 1;
    slotActive[slot] = true;
    updateSkillNumLabel(slot);
    MyUtil::subActivateSkillNum(skill.sid, 1);
    MyUtil::addAchievementValueByType(kSkillUseAchievement, 1);
    switch (skill.sid) {
        case 100:
            AudioUtil::playEffect("skill100", false, 1, 0, 1);
            openSkill100(slot);
            break;
        case 101:
            AudioUtil::playEffect("porp_3", false, 1, 0, 1);
            openSkill101(slot);
            break;
        case 102:
        case 103:
            turretSkillId = skill.sid;
            openSkill103(slot);
            break;
        case 104:
            openSkill104(slot);
            break;
        default:
            // No effect was started for this id, so the slot is opened again at once.
            slotActive[slot] = false;
            break;
    }
}

// Frees the first slot that holds the skill, so that it can be tapped again; an id in no slot
// changes nothing.
void PlaneLayer::closeCurrentSkillById(int sid) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (skillSlots[slot].sid == sid) {
            slotActive[slot] = false;
            return;
        }
    }
}

void PlaneLayer::startSuperSkill(int cooldownStep) {
    AudioUtil::playEffect("open_fp", false, 1, 0, 1);
    initZSH();
    if (myPlane != nullptr) {
        myPlane->absoluteField();
    }
    // The wait grows with each use because the step is added to the previous wait: with a step of
    // 60, a wait of 60 is followed by one of 120. The count is in timer ticks, one per second.
    superSkillCooldown += cooldownStep;
    superSkillCooldownLeft = superSkillCooldown;
    superSkillReady = false;
    if (engine::Node* icon = getChildByName(kSuperSkillIcon)) {
        IconSprite::graySprite(icon);
    }
    if (engine::Node* flame = getChildByName(kReadyFlame)) {
        flame->setVisible(false);
    }
    schedule(schedule_selector(PlaneLayer::AbsoluteSchedule), 1.0f, engine::REPEAT_FOREVER, 0.01f);
}

// Gives the third slot its skill after the offer and swaps the lock for the skill's picture. Only
// the ids are updated here; skillSlots keeps its old record until reloadSlotSkills copies the new
// one.
void PlaneLayer::fillPendingSlot() {
    if (!slotUnlockPending || skillSlotIds.size() < static_cast<std::size_t>(kSlotCount)) {
        return;
    }
    const int sid = skillForThirdSlot(skillSlotIds[0], skillSlotIds[1]);
    skillSlotIds[2] = sid;
    MyUtil::saveSkillInfo(skillSlotIds);
    if (engine::Node* lock = getChildByTag(kSlotLockTag)) {
        lock->removeFromParent();
    }
    if (auto* icon = dynamic_cast<IconSprite*>(getChildByTag(kSlotIconTag + 2))) {
        icon->updateImg(skillPicture(sid));
    }
}

// Reads the player's records again and refreshes the slot copies, marking skills that sit in a
// slot with state 2. With save false, the new states stay out of the stored data.
void PlaneLayer::reloadSlotSkills(bool save) {
    skillSlotIds.resize(kSlotCount, 0);
    std::vector<SkillModel> skills = MyUtil::getUserSkillModel();
    for (SkillModel& skill : skills) {
        if (std::find(skillSlotIds.begin(), skillSlotIds.end(), skill.sid) != skillSlotIds.end()) {
            skill.state = 2;
        }
    }
    copySlotSkills(*this, skills);
    if (save) {
        MyUtil::saveUserSkillData(skills);
    }
}

void PlaneLayer::AbsoluteSchedule(float) {
    --superSkillCooldownLeft;
    if (auto* ring = dynamic_cast<engine::ProgressTimer*>(getChildByName(kCooldownRing))) {
        // The ring shows the share of the wait already passed: 45 ticks left of 60 give 25
        // percent. A wait of zero counts as full, which avoids a division by zero.
        const double percent =
            superSkillCooldown == 0
                ? 100.0
                : static_cast<double>(superSkillCooldown - superSkillCooldownLeft) * 100.0 /
                      static_cast<double>(superSkillCooldown);
        ring->setPercentage(static_cast<float>(percent));
    }
    if (superSkillCooldownLeft > 0) {
        return;
    }
    // The timer repeats without end, so it has to be stopped here or the count would run on below
    // zero.
    unschedule(schedule_selector(PlaneLayer::AbsoluteSchedule));
    superSkillReady = true;
    if (engine::Node* icon = getChildByName(kSuperSkillIcon)) {
        IconSprite::RecoveryColor(icon);
    }
    if (engine::Node* flame = getChildByName(kReadyFlame)) {
        flame->setVisible(true);
    }
    AudioUtil::playEffect("js1", false, 1, 0, 1);
}

// Clears the total for a new super skill. The sprites are made on the first call and reused
// afterwards, with empty zshDigits telling the two cases apart.
void PlaneLayer::initZSH() {
    zshTotal = 0;
    if (zshDigits.empty()) {
        for (int place = 0; place < kDamageDigits; ++place) {
            engine::Sprite* digit = FrameSprite::orEmpty(kDamageZero);
            digit->setVisible(false);
            digit->setPosition(damageDigitPlace(digit, place));
            digit->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(0.1f, 1.3f), engine::DelayTime::create(0.2f),
                engine::ScaleTo::create(0.2f, 1))));
            addChild(digit, kDamageZ);
            zshDigits[place] = digit;
        }
        engine::Sprite* title = FrameSprite::orEmpty("warui_txt99.png");
        title->setName(kDamageTitle);
        title->setPosition(damageTitlePlace());
        addChild(title, kDamageZ);
        return;
    }
    for (const auto& [place, digit] : zshDigits) {
        // The zero frame goes back first because damageDigitPlace measures the digit's current
        // width, and a digit left from the last total may be of another width.
        digit->setSpriteFrame(kDamageZero);
        digit->setVisible(false);
        digit->setPosition(damageDigitPlace(digit, place));
    }
    if (engine::Node* title = getChildByName(kDamageTitle)) {
        title->setPosition(damageTitlePlace());
    }
}

// Adds to the total and redraws it from the units upwards. A total of 305 shows 5, 0 and 3 in
// places 0 to 2.
void PlaneLayer::setZSH(int damage) {
    // Saturates: a long skill on a strong fighter never wraps into negative digits.
    const std::int64_t total = static_cast<std::int64_t>(zshTotal) + damage;
    zshTotal = static_cast<int>(std::clamp<std::int64_t>(total, 0, INT_MAX));
    int rest = zshTotal;
    for (int place = 0; place < kDamageDigits; ++place) {
        const auto found = zshDigits.find(place);
        if (found != zshDigits.end()) {
            found->second->setSpriteFrame("num3_" + std::to_string(rest % 10) + ".png");
            found->second->setVisible(true);
        }
        rest /= 10;
        // Tested after the digit is drawn, so a total of zero still shows one 0. Higher places
        // stay hidden as initZSH left them, which keeps leading zeros away.
        if (rest == 0) {
            return;
        }
    }
}
