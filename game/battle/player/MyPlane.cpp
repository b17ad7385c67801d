#include "MyPlane.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Armor.h"
#include "AudioUtil.h"
#include "BarrageInfo.h"
#include "BossPlane.h"
#include "Bullet.h"
#include "BulletModel.h"
#include "Chains.h"
#include "DeputyWeapons.h"
#include "GPlane.h"
#include "Global.h"
#include "HostPlane.h"
#include "MyUtil.h"
#include "OwnedFighter.h"
#include "ParticleModel.h"
#include "PlaneDisplayLayer.h"
#include "PlaneLayer.h"
#include "Shake.h"
#include "Tools.h"
#include "Wingman.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/services/SettingsStore.h"

namespace {

constexpr int kEruptionPart = 500;
constexpr int kHighestRating = 5;
constexpr int kLowestRating = 1;
constexpr float kBattleScale = 0.75f;
constexpr int kShieldZOrder = 600;
constexpr int kSteeringParticleTag = 301;
constexpr int kSteeringParticleZOrder = 1000;
constexpr int kFidWithoutWingmanRestart = 200;
constexpr int kFidClearingShotsWhenStopped = 103;

// Swap kinds of the hangar.
constexpr int kSwapBody = 1;
constexpr int kSwapWingmen = 2;
constexpr int kSwapDeputy = 3;
constexpr int kSwapArmor = 4;
constexpr float kSwapShakeTime = 0.1f;
constexpr float kSwapShakeStrength = 10.0f;
constexpr int kArrivalParticleZOrder = 210;

// The muzzle names of the barrage a record gives for a fire rating; null when there is none.
const std::vector<std::string>* muzzleNamesOf(int fid, int rating) {
    const FighterModel* record = MyUtil::getWPById(fid);
    if (record == nullptr || rating < 1 || static_cast<std::size_t>(rating) > record->bLv.size()) {
        return nullptr;
    }
    const BarrageInfo* barrage =
        MyUtil::getBarrageById(record->bLv[static_cast<std::size_t>(rating - 1)]);
    return barrage != nullptr ? barrage->effectNames.get() : nullptr;
}

// The owned row's level and star, or level 1 and the record's star for a piece not owned.
void applyLevelAndStar(Equipment* piece) {
    const OwnedFighter* owned = MyUtil::getEquipmentById(piece->getFid());
    if (owned != nullptr) {
        piece->level = owned->curLv;
        piece->setStarNum(owned->star);
        return;
    }
    piece->level = 1;
    const FighterModel* record = MyUtil::getWPById(piece->getFid());
    piece->setStarNum(record != nullptr ? record->star : 0);
}

// Shows or hides the first child of the piece's visual that carries the piece's tag: its laser.
void showTaggedChild(Equipment* piece, bool visible) {
    engine::Node* visual = piece->getShowSprite();
    if (visual == nullptr) {
        return;
    }
    if (engine::Node* laser = visual->getChildByTag(piece->getTag())) {
        laser->setVisible(visible);
    }
}

void playSwapSound() {
    AudioUtil::playEffect("shit", false, 1, 0, 1);
}

// A short burst on the visual that removes itself after a second.
void playArrivalBurst(engine::Node* visual) {
    engine::ParticleSystemQuad* burst =
        engine::ParticleSystemQuad::create("animation/ui/respop1_tx.plist");
    if (burst == nullptr) {
        return;
    }
    burst->setPosition(0, 0);
    visual->addChild(burst, kArrivalParticleZOrder);
    burst->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::RemoveSelf::create()));
}

}  // namespace

MyPlane::MyPlane() : puppetRing(engine::Node::create()) {}

MyPlane* MyPlane::create() {
    auto* plane = new MyPlane();
    if (!plane->init()) {
        plane->release();
        return nullptr;
    }
    plane->autorelease();
    return plane;
}

MyPlane* MyPlane::createEquipmentWithFids(const std::vector<int>& fids,
                                          const engine::Vec2& position, bool inBattle,
                                          int atkFactor) {
    if (fids.size() != 4) {
        return nullptr;
    }
    for (int fid : fids) {
        if (MyUtil::getWPById(fid) == nullptr) {
            return nullptr;
        }
    }
    MyPlane* plane = create();
    if (plane == nullptr) {
        return nullptr;
    }
    plane->assemble(fids, position, inBattle, atkFactor);
    return plane;
}

void MyPlane::assemble(const std::vector<int>& fids, const engine::Vec2& position, bool battle,
                       int atkFactor) {
    fireRating = 1;
    inBattle = battle;
    const OwnedFighter* eruption = MyUtil::getEquipmentById(kEruptionPart);
    eruptionTime = static_cast<float>(MyUtil::getPlaneUpDataByIdAndLevel(
        kEruptionPart, eruption != nullptr ? eruption->curLv : 1));
    shieldActive = false;
    shieldBlinking = false;
    hitInvulnerable = false;
    thorStage = 0;

    host = HostPlane::createWithFid(fids[0], atkFactor);
    host->setTag(kHostTag);
    host->Ordinary();
    host->setOffset(engine::Vec2());
    host->getShowSprite()->setPosition(position + host->getOffset());
    addChild(host, -1, kHostTag);
    applyLevelAndStar(host);
    host->updateAtk();
    planeState = 0;

    const float k = inBattle ? kBattleScale : 1.0f;
    const FighterModel* body = MyUtil::getWPById(fids[0]);
    const float lgx = std::fabs(static_cast<float>(body->lgx));
    const float lgy = static_cast<float>(body->lgy);
    leftWingman =
        addWingman(fids[1], kLeftWingmanTag, engine::Vec2(-k * lgx, -k * lgy), position, atkFactor);
    rightWingman =
        addWingman(fids[1], kRightWingmanTag, engine::Vec2(k * lgx, -k * lgy), position, atkFactor);

    deputy = DeputyWeapons::createWithFid(fids[2], atkFactor);
    deputy->setTag(kDeputyTag);
    addChild(deputy, 0, kDeputyTag);
    applyLevelAndStar(deputy);
    deputy->updateAtk();

    armor = Armor::createWithFid(fids[3]);
    armor->setTag(kArmorTag);
    addChild(armor, 0, kArmorTag);
    applyLevelAndStar(armor);
    const OwnedFighter* ownedArmor = MyUtil::getEquipmentById(fids[3]);
    armourChance = ownedArmor != nullptr ? ownedArmor->chance : MyUtil::getWPById(fids[3])->chance;
    armor->updateHp();
    maxHp = armor->getblood();
    armourKind = fids[3] % 10 + 1;

    for (Equipment* piece : pieces()) {
        piece->getShowSprite()->setScale(k);
    }
    pointMuzzleNames(1);

    if (inBattle) {
        shieldArmature = engine::Armature::create("skill_a");
        shieldArmature->getAnimation()->play("skill101_1");
        host->getShowSprite()->addChild(shieldArmature, kShieldZOrder);
        shieldArmature->setVisible(false);
    }
    eruptRestoreRating = 0;
}

Wingman* MyPlane::addWingman(int fid, int tag, const engine::Vec2& wingOffset,
                             const engine::Vec2& position, int atkFactor) {
    Wingman* wingman = Wingman::createWithFid(fid, atkFactor);
    wingman->setTag(tag);
    wingman->Ordinary();
    wingman->setOffset(wingOffset);
    wingman->getShowSprite()->setPosition(position + wingOffset);
    addChild(wingman, 0, tag);
    applyLevelAndStar(wingman);
    wingman->updateAtk();
    return wingman;
}

void MyPlane::pointMuzzleNames(int rating) {
    hostMuzzleNames = muzzleNamesOf(host->getFid(), rating);
    wingMuzzleNames = muzzleNamesOf(leftWingman->getFid(), rating);
    deputyMuzzleNames = muzzleNamesOf(deputy->getFid(), rating);
}

bool MyPlane::init() {
    if (!engine::Node::init()) {
        return false;
    }
    planeState = 0;
    alive = true;
    lauchBullet = false;
    return true;
}

void MyPlane::addLive(float amount) {
    if (!damageEnabled) {
        return;
    }
    const float blood = armor->getblood() + amount;
    armor->setblood(blood >= maxHp ? maxHp : blood);
}

void MyPlane::subLive(float amount) {
    if (!damageEnabled) {
        return;
    }
    const float blood = armor->getblood() - amount;
    if (blood <= 0) {
        alive = false;
        armor->setblood(0);
        return;
    }
    armor->setblood(blood);
}

float MyPlane::getBlood() {
    return armor->getblood();
}

float MyPlane::getScore_k() {
    const int levels = host->level + leftWingman->level + deputy->level + armor->level - 4;
    return static_cast<float>(levels / 100.0 + 1.0);
}

float MyPlane::getAtk() {
    return host->getAtk() + leftWingman->getAtk() + deputy->getAtk() + maxHp * 0.5f +
           eruptionTime * 10.0f;
}

float MyPlane::getAtk2() {
    return host->getSteadyAtk() + leftWingman->getSteadyAtk() + deputy->getSteadyAtk();
}

void MyPlane::OpenAtk() {
    host->OpenAtk();
    leftWingman->OpenAtk();
    rightWingman->OpenAtk();
    deputy->OpenAtk();
}

void MyPlane::CloseAtk() {
    host->CloseAtk();
    leftWingman->CloseAtk();
    rightWingman->CloseAtk();
    deputy->CloseAtk();
}

void MyPlane::setLauchBullet(bool on) {
    if (!on) {
        endAb();
        lauchBullet = false;
        host->muzzle->setVisible(false);
        for (Equipment* piece : pieces()) {
            showTaggedChild(piece, false);
        }
        if (host->getFid() == kFidClearingShotsWhenStopped) {
            Global::getInstance()->clearMyAllBullet();
        }
        return;
    }
    lauchBullet = true;
    if (hostMuzzleNames != nullptr && !hostMuzzleNames->empty() &&
        hostMuzzleNames->front() != "0") {
        host->muzzle->setVisible(true);
    }
    for (Equipment* piece : pieces()) {
        showTaggedChild(piece, true);
    }
}

bool MyPlane::getLauchBullet() {
    return lauchBullet;
}

bool MyPlane::assembled() const {
    return host != nullptr && leftWingman != nullptr && rightWingman != nullptr &&
           deputy != nullptr && armor != nullptr;
}

std::array<Equipment*, 3> MyPlane::pieces() const {
    return {host, leftWingman, rightWingman};
}

void MyPlane::setFireRating(int rating) {
    fireRating = rating;
    if (rating <= 4) {
        wingmenRegroup = true;
    }
    if (!assembled()) {
        return;
    }
    if (inBattle) {
        host->updateAtk();
        leftWingman->updateAtk();
        rightWingman->updateAtk();
        deputy->updateAtk();
        if (leftWingman->getFid() != kFidWithoutWingmanRestart) {
            leftWingman->OpenAtk();
            rightWingman->OpenAtk();
        }
    } else {
        host->OpenAtk();
        leftWingman->OpenAtk();
        rightWingman->OpenAtk();
    }
    deputy->OpenAtk();
    pointMuzzleNames(rating);
}

int MyPlane::getFireRating() const {
    return fireRating;
}

void MyPlane::ImproveFire() {
    if (fireRating < kHighestRating) {
        setFireRating(fireRating + 1);
    }
}

void MyPlane::ReduceFire() {
    if (fireRating > kLowestRating) {
        setFireRating(fireRating - 1);
    }
}

void MyPlane::HighestFire() {
    setFireRating(kHighestRating);
}

void MyPlane::MinimumFire() {
    setFireRating(kLowestRating);
}

void MyPlane::setAtk_k(float factor) {
    host->setAtk_k(factor);
    leftWingman->setAtk_k(factor);
    rightWingman->setAtk_k(factor);
    deputy->setAtk_k(factor);
}

void MyPlane::GoBallistic() {
    host->GoBallistic();
    rightWingman->GoBallistic();
    leftWingman->GoBallistic();
}

void MyPlane::Recovery() {
    host->Recovery();
    rightWingman->Recovery();
    leftWingman->Recovery();
}

void MyPlane::refresh() {
    host->refresh();
    leftWingman->refresh();
    rightWingman->refresh();
}

void MyPlane::setPlaneDirection(PlaneDricetion effect, int particleId) {
    engine::Node* visual = host->getShowSprite();
    if (visual->getChildByTag(kSteeringParticleTag) != nullptr) {
        visual->removeChildByTag(kSteeringParticleTag, true);
    }
    if (particleId != 0) {
        const ParticleModel* model = MyUtil::getParticleModelById(particleId);
        engine::ParticleSystemQuad* particle =
            model != nullptr
                ? engine::ParticleSystemQuad::create("animation/particle/" + model->info)
                : nullptr;
        if (particle != nullptr) {
            particle->setTag(kSteeringParticleTag);
            particle->setScale(model->ratio);
            particle->setPosition(0, 0);
            visual->addChild(particle, kSteeringParticleZOrder);
        }
    }
    planeDirection = effect;
}

PlaneDricetion MyPlane::getPlaneDirection() {
    return planeDirection;
}

void MyPlane::startFireForParent() {
    if (auto* preview = dynamic_cast<PlaneDisplayLayer*>(getParent())) {
        preview->startShoot();
    }
}

void MyPlane::openSpecialShoot() {
    host->openSpecialShoot();
}

void MyPlane::closeSpecialShoot() {
    host->closeSpecialShoot();
}

bool MyPlane::markSwapKind(int& flag, const char* key) {
    if (flag != 0) {
        return true;
    }
    flag = 1;
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setIntegerForKey(key, 1);
    settings->flush();
    return false;
}

void MyPlane::shakeHolder() {
    engine::Node* preview = getParent();
    engine::Node* holder = preview != nullptr && preview->getParent() != nullptr
                               ? preview->getParent()->getParent()
                               : nullptr;
    if (holder != nullptr) {
        holder->runAction(Shake::create(kSwapShakeTime, kSwapShakeStrength));
    }
}

void MyPlane::refreshByFidAndTag(int fid, int kind) {
    switch (kind) {
        case kSwapBody:
            host->setFid(fid);
            if (markSwapKind(PlaneDisplayLayer::s_planeM, "s_m")) {
                AudioUtil::playEffect("flyaway", false, 1, 0, 1);
                host->runAction(engine::Sequence::create(
                    engine::MoveBy::create(0.5f, engine::Vec2(0, 888)),
                    engine::CallFunc::create([this] { addMyPlaneByTag(kSwapBody); })));
            } else {
                addMyPlaneByTag(kSwapBody);
            }
            break;
        case kSwapWingmen:
            leftWingman->setFid(fid);
            rightWingman->setFid(fid);
            if (markSwapKind(PlaneDisplayLayer::s_planeLJ, "s_lj")) {
                leftWingman->runAction(engine::Sequence::create(
                    engine::MoveBy::create(0.4f, engine::Vec2(-600, 0)),
                    engine::CallFunc::create([this] { addMyPlaneByTag(kSwapWingmen); })));
                rightWingman->runAction(engine::MoveBy::create(0.4f, engine::Vec2(600, 0)));
            } else {
                addMyPlaneByTag(kSwapWingmen);
            }
            break;
        case kSwapDeputy:
        case kSwapArmor:
            (kind == kSwapDeputy ? static_cast<Equipment*>(deputy) : armor)->setFid(fid);
            markSwapKind(
                kind == kSwapDeputy ? PlaneDisplayLayer::s_planeSW : PlaneDisplayLayer::s_planeGD,
                kind == kSwapDeputy ? "s_sw" : "s_gd");
            playSwapSound();
            shakeHolder();
            runAction(engine::Sequence::create(
                engine::DelayTime::create(0.8f),
                engine::CallFunc::create([this] { startFireForParent(); })));
            break;
        default:
            break;
    }
}

void MyPlane::addMyPlaneByTag(int kind) {
    if (kind == kSwapBody) {
        host->refresh();
        host->setVisible(true);
        host->setPosition(0, -500);
        host->runAction(engine::Sequence::create(engine::MoveTo::create(0.35f, engine::Vec2()),
                                                 engine::CallFunc::create([this] {
                                                     playSwapSound();
                                                     shakeHolder();
                                                     startFireForParent();
                                                 })));
    } else if (kind == kSwapWingmen) {
        leftWingman->refresh();
        rightWingman->refresh();
        leftWingman->setVisible(true);
        rightWingman->setVisible(true);
        leftWingman->setPosition(-250, 0);
        rightWingman->setPosition(250, 0);
        leftWingman->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.1f, engine::Vec2()), engine::CallFunc::create([this] {
                playSwapSound();
                shakeHolder();
                playArrivalBurst(leftWingman->getShowSprite());
                startFireForParent();
            })));
        rightWingman->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.1f, engine::Vec2()),
            engine::CallFunc::create([this] { playArrivalBurst(rightWingman->getShowSprite()); })));
    }
    const FighterModel* body = MyUtil::getWPById(host->getFid());
    if (body == nullptr) {
        return;
    }
    const float lgx = std::fabs(static_cast<float>(body->lgx));
    const float lgy = static_cast<float>(body->lgy);
    leftWingman->setOffset(engine::Vec2(-lgx, -lgy));
    rightWingman->setOffset(engine::Vec2(lgx, -lgy));
}

namespace {

constexpr int kSkillState = 4;
constexpr int kSkillStepTag = 0x5c11;
constexpr double kSkillSeconds = 8.0;
// An early end before this much of the clock gives the skill back at the next cooldown tick.
constexpr double kRefundSeconds = 8.0 / 3.0;
constexpr float kPieceMoveSeconds = 0.5f;
constexpr float kSkillScale = 1.0f;
constexpr int kBombBody = 100;
constexpr int kPuppetBody = 101;
constexpr int kCatchBody = 102;
constexpr int kArmourBody = 103;
constexpr int kTrailingWingman = 201;
constexpr int kFadingWingman = 203;
constexpr int kBehindBodyZ = -5;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kScreenHeight = 854;
constexpr int kBombShotZ = -10;

// The damage counter's fly-out.
constexpr int kCounterFlashDigit = 4;
constexpr int kCounterFlashZ = 9;
constexpr float kCounterFlySeconds = 0.2f;
constexpr float kCounterWaitSeconds = 2.5f;

// The catch.
constexpr float kCatchTick = 0.5f;
constexpr float kCatchFlight = 0.5f;
constexpr float kCatchLine = 150;
constexpr int kCatchBullet = 800;
constexpr int kChainZ = -1;
constexpr float kDrawSeconds = 10;

// The puppet ring.
constexpr int kGuards = 5;
constexpr float kGuardHp = 999999;
constexpr int kRingEffectFrontZ = 6;
constexpr int kRingEffectBackZ = 4;
constexpr int kRingZ = 7;
constexpr float kRingSeconds = 10;
constexpr float kRelayoutSeconds = 0.3f;

const engine::Vec2 kRingCentre(240, 600);

// The staged armour's plates, children of the body's visual found by name.
struct Plate {
    const char* name;
    int stage;
    const char* movement;
    float x;
    float y;
    bool mirrored;
    float delay;
    bool last;
};
constexpr Plate kPlates[] = {
    {"thor1_1", 1, "anin_10_1", 0, 400, false, 0, false},
    {"thor1_2", 1, "anin_10_2", -400, 0, false, 0, false},
    {"thor1_3", 1, "anin_10_2", 400, 0, true, 0, false},
    {"thor1_4", 1, "anin_10_3", 0, -400, false, 0, true},
    {"thor2_1", 2, "anin_11_1", -400, 0, false, 1, false},
    {"thor2_2", 2, "anin_11_1", 400, 0, true, 1, true},
    {"thor3_1", 3, "anin_12_1", -400, 0, false, 2, false},
    {"thor3_2", 3, "anin_12_1", 400, 0, true, 2, true},
    {"thor4_1", 4, "anin_13_1", 0, 400, false, 3, true},
    {"thor5_1", 5, "anin_14_1", -400, -400, false, 4, false},
    {"thor5_2", 5, "anin_14_1", 400, -400, true, 4, false},
    {"thor5_3", 5, "anin_14_2", -400, 0, false, 4, false},
    {"thor5_4", 5, "anin_14_2", 400, 0, true, 4, true},
};
constexpr const char* kBackPlates[] = {"thor6_1", "thor6_2"};
constexpr const char* kArmourExport = "fighter1_4";
constexpr int kLastStage = 5;
constexpr float kPlateSeconds = 0.5f;
constexpr float kBackPlatesStart = 4;
constexpr float kBackPlatesApart = 30;

engine::Armature* armatureOf(engine::Node* node) {
    return dynamic_cast<engine::Armature*>(node);
}

void setHandler(engine::Node* visual, engine::ArmatureAnimation::MovementEventCallback handler) {
    if (engine::Armature* armature = armatureOf(visual)) {
        armature->getAnimation()->setMovementEventCallFunc(std::move(handler));
    }
}

engine::Vec2 visibleSize() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(size.width, size.height);
}

// The back plates part when stage 2 comes off.
void moveBackPlatesApart(engine::Node* body, float delay) {
    for (int k = 0; k < 2; ++k) {
        if (engine::Node* back = body->getChildByName(kBackPlates[k])) {
            const float dx = k == 0 ? kBackPlatesApart : -kBackPlatesApart;
            back->runAction(engine::Sequence::create(
                engine::DelayTime::create(delay),
                engine::MoveBy::create(kPlateSeconds, engine::Vec2(dx, 0))));
        }
    }
}

engine::FiniteTimeAction* plateFlyIn() {
    return engine::Spawn::create(
        engine::EaseExponentialOut::create(engine::MoveTo::create(kPlateSeconds, engine::Vec2())),
        engine::FadeIn::create(kPlateSeconds));
}

}  // namespace

PlaneLayer* MyPlane::battleLayer() const {
    return inBattle ? dynamic_cast<PlaneLayer*>(getParent()) : nullptr;
}

PlaneDisplayLayer* MyPlane::previewLayer() const {
    return inBattle ? nullptr : dynamic_cast<PlaneDisplayLayer*>(getParent());
}

float MyPlane::rotationAlong(engine::Vec2 direction) {
    return -std::atan2(direction.y, direction.x) * kRadiansToDegrees + 90;
}

void MyPlane::absoluteField() {
    hitInvulnerable = false;
    skillFinished = false;
    switch (host->getFid()) {
        case kBombBody:
            absolute100();
            break;
        case kPuppetBody:
            absolute101();
            break;
        case kCatchBody:
            absolute102();
            break;
        case kArmourBody:
            absolute103();
            break;
        default:
            return;
    }
    if (PlaneLayer* layer = battleLayer()) {
        layer->playJueShaBg(host->getFid());
    }
}

void MyPlane::enterSkillState() {
    planeState = kSkillState;
    followWingmen(false);
    if (battleLayer() != nullptr) {
        for (Equipment* piece : pieces()) {
            piece->getShowSprite()->stopAllActions();
            piece->getShowSprite()->setOpacity(255);
        }
    } else if (PlaneDisplayLayer* preview = previewLayer()) {
        setFireRating(1);
        preview->CloseAtk();
    }
}

void MyPlane::followWingmen(bool on) {
    if (PlaneLayer* layer = battleLayer()) {
        const engine::SEL_SCHEDULE follow = schedule_selector(PlaneLayer::updateWingPlanePosition);
        on ? layer->schedule(follow) : layer->unschedule(follow);
    } else if (PlaneDisplayLayer* preview = previewLayer()) {
        const engine::SEL_SCHEDULE follow =
            schedule_selector(PlaneDisplayLayer::updateWingPlanePosition);
        on ? preview->schedule(follow) : preview->unschedule(follow);
    }
}

void MyPlane::runSkillStep(engine::FiniteTimeAction* before, Step step) {
    engine::FiniteTimeAction* call = engine::CallFunc::create([this, step] { (this->*step)(); });
    engine::Action* sequence =
        before != nullptr ? engine::Sequence::create(before, call) : engine::Sequence::create(call);
    sequence->setTag(kSkillStepTag);
    host->getShowSprite()->runAction(sequence);
}

void MyPlane::scalePieces(float factor) {
    for (Equipment* piece : pieces()) {
        piece->getShowSprite()->runAction(engine::ScaleTo::create(kPieceMoveSeconds, factor));
    }
}

void MyPlane::waitForSkillPose(bool armour) {
    engine::Armature* body = armatureOf(host->getShowSprite());
    if (body == nullptr) {
        return;
    }
    const std::string current = body->getAnimation()->getCurrentMovementID();
    // In its ordinary loop the body moves on at the end of the pass; anywhere else it first
    // plays its way back to one ordinary pass, which ends the wait when it completes.
    const bool looping = current == "anin_1";
    setHandler(
        body, [this, armour, looping](engine::Armature* visual, engine::MovementEventType type,
                                      const std::string& movement) {
            const bool complete = type == engine::MovementEventType::COMPLETE;
            const bool loopEnd = type == engine::MovementEventType::LOOP_COMPLETE;
            if (movement == "anin_1" && ((looping && loopEnd) || (!looping && complete))) {
                onOrdinaryCycleEnd(armour);
            } else if (!looping && complete && movement == "anin_2") {
                visual->getAnimation()->playWithNames({"anin_3", "anin_4", "anin_1"}, -1, false);
            } else if (!looping && loopEnd && movement == "anin_3") {
                visual->getAnimation()->playWithNames({"anin_4", "anin_1"}, -1, false);
            } else if (!looping && complete && movement == "anin_4") {
                visual->getAnimation()->play("anin_1", -1, engine::ArmatureAnimation::kLoopOnce);
            } else if (!armour && complete && movement == "anin_10") {
                onSkillPose();
            }
        });
    if (current != "anin_1" && current != "anin_2" && current != "anin_3" && current != "anin_4") {
        body->getAnimation()->play("anin_1", -1, engine::ArmatureAnimation::kLoopOnce);
    }
}

void MyPlane::onOrdinaryCycleEnd(bool armour) {
    if (!armour) {
        host->OrdinaryToAbsolute();
        return;
    }
    thorUp();
    schedule(schedule_selector(MyPlane::thorEnd));
    setHandler(host->getShowSprite(), nullptr);
}

void MyPlane::onSkillPose() {
    if (host->getFid() == kCatchBody) {
        if (PlaneLayer* layer = battleLayer()) {
            schedule(schedule_selector(MyPlane::checkAndCatchEnemy), kCatchTick);
            layer->openDraw(kDrawSeconds);
        }
        host->openSpecialShoot();
    }
    host->Absoluting();
    schedule(schedule_selector(MyPlane::endAbsoluteField));
    setHandler(host->getShowSprite(), nullptr);
}

void MyPlane::endAbsoluteField(float dt) {
    skillTime += dt;
    if (skillTime < kSkillSeconds) {
        return;
    }
    skillTime = 0;
    skillFinished = true;
    unschedule(schedule_selector(MyPlane::endAbsoluteField));
    finishAb();
    host->AbsolutingToOrdinary();
    setHandler(host->getShowSprite(), [this](engine::Armature*, engine::MovementEventType type,
                                             const std::string& movement) {
        if (type != engine::MovementEventType::COMPLETE) {
            return;
        }
        if (movement == "anin_12") {
            host->Ordinary();
            leftWingman->Ordinary();
            rightWingman->Ordinary();
            planeState = 0;
            skillFinished = false;
            host->setStateChaining();
        } else if (movement == "anin_2") {
            host->Erupting();
        } else if (movement == "anin_4") {
            host->Ordinary();
        }
    });
}

void MyPlane::finishAb() {
    switch (host->getFid()) {
        case kBombBody:
            finish100();
            break;
        case kPuppetBody:
            finish101();
            break;
        case kCatchBody:
            finish102();
            break;
        case kArmourBody:
            finish103();
            break;
        default:
            break;
    }
    if (PlaneLayer* layer = battleLayer()) {
        layer->stopJueShaBg();
        flyOutDamageCounter(layer);
    }
}

void MyPlane::flyOutDamageCounter(PlaneLayer* layer) {
    const engine::Vec2 flyBy(-150, 350);
    const engine::Vec2 parked(-100, -100);
    engine::FiniteTimeAction* fly =
        engine::Spawn::create(engine::MoveBy::create(kCounterFlySeconds, flyBy),
                              engine::ScaleTo::create(kCounterFlySeconds, 2));
    engine::FiniteTimeAction* wait = engine::DelayTime::create(kCounterWaitSeconds);
    engine::FiniteTimeAction* park = engine::Place::create(parked);
    const int digits = static_cast<int>(layer->zshDigits.size());
    for (int key = 0; key < digits; ++key) {
        const auto found = layer->zshDigits.find(key);
        if (found != layer->zshDigits.end() && found->second != nullptr) {
            found->second->runAction(
                engine::Sequence::create(fly->clone(), wait->clone(), park->clone()));
        }
    }
    engine::Node* title = layer->getChildByName("jssh");
    if (title == nullptr) {
        return;
    }
    title->runAction(engine::Sequence::create(
        engine::MoveBy::create(kCounterFlySeconds, flyBy), engine::CallFunc::create([layer] {
            engine::Armature* flash = engine::Armature::create("war_eff_a");
            const auto digit = layer->zshDigits.find(kCounterFlashDigit);
            if (flash != nullptr) {
                if (digit != layer->zshDigits.end() && digit->second != nullptr) {
                    flash->setPosition(digit->second->getPosition());
                }
                layer->addChild(flash, kCounterFlashZ);
                flash->getAnimation()->play("weff2_1");
                flash->getAnimation()->setMovementEventCallFunc([](engine::Armature* armature,
                                                                   engine::MovementEventType type,
                                                                   const std::string& movement) {
                    if (type == engine::MovementEventType::COMPLETE && movement == "weff2_1") {
                        armature->getAnimation()->setMovementEventCallFunc(nullptr);
                        armature->removeFromParent();
                    }
                });
            }
            layer->zhengdong(1);
            AudioUtil::playEffect("skill_eff2", false, 1, 0, 1);
        }),
        wait->clone(), park->clone()));
}

void MyPlane::endAb() {
    if (planeState != kSkillState) {
        return;
    }
    const bool clockEnded = skillFinished;
    skillFinished = false;
    host->getShowSprite()->stopActionByTag(kSkillStepTag);
    if (!clockEnded) {
        finishAb();
    }
    if (host->getFid() == kArmourBody) {
        unschedule(schedule_selector(MyPlane::thorEnd));
        removeThorArmor();
    }
    host->setStateChaining();
    host->Ordinary();
    leftWingman->Ordinary();
    rightWingman->Ordinary();
    planeState = 0;
    unschedule(schedule_selector(MyPlane::endAbsoluteField));
    if (!clockEnded && static_cast<double>(skillTime) < kRefundSeconds) {
        if (PlaneLayer* layer = battleLayer()) {
            layer->superSkillCooldownLeft = 0;
        }
    }
    skillTime = 0;
}

void MyPlane::wingAniLeave() {
    engine::Node* left = leftWingman->getShowSprite();
    engine::Node* right = rightWingman->getShowSprite();
    left->stopAllActions();
    right->stopAllActions();
    left->runAction(
        engine::Sequence::create(engine::MoveBy::create(kPieceMoveSeconds, engine::Vec2(-400, 500)),
                                 engine::CallFunc::create([this, left, right] {
                                     const engine::Vec2 body = host->getShowSprite()->getPosition();
                                     left->setPosition(body + leftWingman->getOffset());
                                     right->setPosition(body + rightWingman->getOffset());
                                     const int fid = leftWingman->getFid();
                                     if (fid == kFadingWingman) {
                                         left->setOpacity(0);
                                         right->setOpacity(0);
                                     } else {
                                         left->setVisible(false);
                                         right->setVisible(false);
                                     }
                                     if (fid != kTrailingWingman && fid != kFadingWingman) {
                                         return;
                                     }
                                     followWingmen(true);
                                     leftWingman->setLocalZOrder(kBehindBodyZ);
                                     rightWingman->setLocalZOrder(kBehindBodyZ);
                                 })));
    right->runAction(engine::MoveBy::create(kPieceMoveSeconds, engine::Vec2(400, 500)));
}

void MyPlane::wingAniBack() {
    const int fid = leftWingman->getFid();
    if (fid == kTrailingWingman || fid == kFadingWingman) {
        followWingmen(false);
        leftWingman->setLocalZOrder(0);
        rightWingman->setLocalZOrder(0);
    }
    engine::Node* left = leftWingman->getShowSprite();
    engine::Node* right = rightWingman->getShowSprite();
    left->stopAllActions();
    right->stopAllActions();
    const engine::Vec2 body = host->getShowSprite()->getPosition();
    const engine::Vec2 leftTarget = body + leftWingman->getOffset();
    const engine::Vec2 rightTarget = body + rightWingman->getOffset();
    left->setPosition(leftTarget + engine::Vec2(-400, -500));
    right->setPosition(rightTarget + engine::Vec2(400, -500));
    if (fid == kFadingWingman) {
        left->setOpacity(255);
        right->setOpacity(255);
    } else {
        left->setVisible(true);
        right->setVisible(true);
    }
    left->runAction(engine::MoveTo::create(kPieceMoveSeconds, leftTarget));
    right->runAction(engine::Sequence::create(
        engine::MoveTo::create(kPieceMoveSeconds, rightTarget), engine::CallFunc::create([this] {
            followWingmen(true);
            if (PlaneDisplayLayer* preview = previewLayer()) {
                setFireRating(1);
                preview->OpenAtk();
            }
        })));
}

void MyPlane::jinGanugAbAtk() {
    if (PlaneLayer* layer = battleLayer()) {
        layer->schedule(schedule_selector(PlaneLayer::huangFengShoot), kCatchTick,
                        engine::REPEAT_FOREVER, 0.1f);
        layer->schedule(schedule_selector(PlaneLayer::huangFengShoot2), kCatchTick,
                        engine::REPEAT_FOREVER, 0.11f);
    }
}

// Bomb volleys.

void MyPlane::absolute100() {
    setLauchBullet(false);
    enterSkillState();
    runSkillStep(engine::DelayTime::create(kPieceMoveSeconds), &MyPlane::absoluting100);
}

void MyPlane::absoluting100() {
    wingAniLeave();
    jinGanugAbAtk();
    scalePieces(kSkillScale);
    waitForSkillPose(false);
}

void MyPlane::finish100() {
    PlaneLayer* layer = battleLayer();
    if (layer != nullptr) {
        layer->unschedule(schedule_selector(PlaneLayer::huangFengShoot));
        layer->unschedule(schedule_selector(PlaneLayer::huangFengShoot2));
        scalePieces(kBattleScale);
    }
    Global* pools = Global::getInstance();
    for (EnemyPlane* enemy : pools->enemyPlanes) {
        engine::Node* mark = enemy != nullptr ? enemy->getHfClickAni() : nullptr;
        if (mark == nullptr) {
            continue;
        }
        const engine::RefPtr<engine::Node> held(mark);
        mark->removeFromParent();
        enemy->setHfClickAni(nullptr);
        auto* armature = armatureOf(mark);
        if (layer != nullptr && armature != nullptr) {
            if (!layer->huangFengPool.contains(armature)) {
                layer->huangFengPool.pushBack(armature);
            }
            layer->huangFengInUse.eraseObject(armature);
        }
    }
    pools->huangFengTargets.clear();
    wingAniBack();
    setLauchBullet(true);
}

void MyPlane::BombTouch(EnemyPlane* target) {
    const engine::RefPtr<EnemyPlane> held(target);
    runAction(engine::Sequence::create(engine::CallFunc::create([this, held] {
                                           open9100(9100, held->getPosition());
                                           open9104(9104, held->getPosition());
                                       }),
                                       engine::DelayTime::create(0.2f),
                                       engine::CallFunc::create([this, held] {
                                           if (!Global::getInstance()->isEnemyLive(held.get())) {
                                               return;
                                           }
                                           open9101(9101, held->getPosition());
                                           open9103(9103, held->getPosition());
                                       })));
}

void MyPlane::open9100(int barrageId, engine::Vec2 target) {
    openBomb(barrageId, target, host, false);
}

void MyPlane::open9101(int barrageId, engine::Vec2 target) {
    openBomb(barrageId, target, deputy, false);
}

void MyPlane::open9102(int barrageId, engine::Vec2 target) {
    openBomb(barrageId, target, deputy, false);
}

void MyPlane::open9103(int barrageId, engine::Vec2 target) {
    openBomb(barrageId, target, deputy, false);
}

void MyPlane::open9104(int barrageId, engine::Vec2 target) {
    openBomb(barrageId, target, deputy, true);
}

void MyPlane::open9105(int, engine::Vec2) {}

void MyPlane::openBomb(int barrageId, engine::Vec2 target, Equipment* piece, bool allVolleys) {
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    if (barrage == nullptr || barrage->speed <= 0 || barrage->count < 1) {
        return;
    }
    if (piece == host) {
        hostMuzzleNames = barrage->effectNames.get();
        hostMuzzleParticles = barrage->effectParticles.get();
    } else {
        deputyMuzzleNames = barrage->effectNames.get();
        deputyMuzzleParticles = barrage->effectParticles.get();
    }
    if (!allVolleys) {
        fireBombVolley(barrageId, target, piece);
        return;
    }
    const double spacing = static_cast<double>(barrage->interval) / barrage->speed;
    for (int volley = 0; volley < barrage->count; ++volley) {
        runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(spacing * volley)),
            engine::CallFunc::create(
                [this, barrageId, target, piece] { fireBombVolley(barrageId, target, piece); })));
    }
}

void MyPlane::fireBombVolley(int barrageId, engine::Vec2 target, Equipment* piece) {
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    if (barrage == nullptr || !barrage->offsets || !barrage->delays) {
        return;
    }
    const std::size_t entries = std::min(barrage->offsets->size(), barrage->delays->size());
    for (std::size_t entry = 0; entry < entries; ++entry) {
        const int index = static_cast<int>(entry);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(barrage->delays->at(entry)),
            engine::CallFunc::create([this, barrageId, index, target, piece] {
                fireBombShot(barrageId, index, target, piece);
            })));
    }
}

void MyPlane::fireBombShot(int barrageId, int entry, engine::Vec2 target, Equipment* piece) {
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    const auto at = static_cast<std::size_t>(entry);
    if (barrage == nullptr || !barrage->bulletIds || at >= barrage->bulletIds->size() ||
        barrage->count < 1 || barrage->speed <= 0) {
        return;
    }
    BulletModel* model = MyUtil::getBulletById(barrage->bulletIds->at(at));
    Bullet* shot = model != nullptr ? host->takeBullet(model) : nullptr;
    if (shot == nullptr) {
        return;
    }
    const float s = host->getShowSprite()->getScale();
    const engine::Vec2 q = host->getShootPoint();
    const engine::Vec2 o = barrage->offsets->at(at);
    const engine::Vec2 base = barrage->basePoints && !barrage->basePoints->empty()
                                  ? barrage->basePoints->front()
                                  : engine::Vec2();
    shot->setPosition((o.x + base.x) * s + q.x, (o.y - base.y) * s + q.y);
    if (shot->getType() != 1) {
        if (engine::Armature* armature = armatureOf(shot->getShowSprite())) {
            armature->getAnimation()->play(model->image);
        }
    }
    shot->setScale(s / kBattleScale);
    shot->setMName(model->image);
    if (shot->getParent() != nullptr) {
        shot->removeFromParentAndCleanup(false);
    }
    addChild(shot, kBombShotZ);
    shot->setTag(piece->getTag());
    const auto entries = static_cast<float>(barrage->offsets->size());
    shot->setAtk(piece->getSteadyAtk() * 8 / (static_cast<float>(barrage->count) * entries));
    shot->setBulletType(BULLET_AIMED);
    engine::Vec2 toward = target - shot->getPosition();
    const float length = toward.length();
    toward = length > 0 ? toward * (kScreenHeight / length) : engine::Vec2(0, kScreenHeight);
    shot->setRotation(90 - std::atan2(toward.y, toward.x) * kRadiansToDegrees);
    shot->runAction(
        engine::Sequence::create(engine::MoveBy::create(kScreenHeight / barrage->speed, toward),
                                 engine::CallFunc::create([shot] {
                                     shot->removeFromParent();
                                     Tools::removeBulletWithType(shot, shot->getType());
                                 })));
}

// Puppet ring.

void MyPlane::absolute101() {
    enterSkillState();
    runSkillStep(inBattle ? nullptr : engine::DelayTime::create(kPieceMoveSeconds),
                 &MyPlane::absoluting101);
}

void MyPlane::absoluting101() {
    wingAniLeave();
    scalePieces(kSkillScale);
    if (battleLayer() != nullptr) {
        setPuppet(kGuards);
    }
    waitForSkillPose(false);
}

EnemyPlane* MyPlane::makeGuard() {
    static GPlane record = [] {
        GPlane guard;
        guard.planeid = 0;
        guard.img = "fighter1_2";
        guard.dir = 2;
        guard.ratio = 1.0f;
        guard.bomb = 3;
        guard.folder = "fighter";
        guard.extension = ".ExportJson";
        guard.anin = "hot1_3";
        guard.hp = static_cast<int>(kGuardHp);
        return guard;
    }();
    EnemyPlane* guard = EnemyPlane::createEnemy(&record, battleLayer());
    if (guard == nullptr) {
        return nullptr;
    }
    guard->hpBarCount = 0;
    guard->maxHp = kGuardHp;
    guard->hp = kGuardHp;
    guard->propId = 0;
    guard->jewelCount6 = 0;
    guard->jewelCount7 = 0;
    guard->jewelCount8 = 0;
    guard->score = 0;
    guard->waveCounter = 0;
    guard->waveCount = 0;
    guard->formAnimation = "-1";
    guard->formChanged = true;
    guard->hpBarShown = false;
    guard->playerGuard = true;
    guard->setPlaneType(ENEMY_STONE);
    return guard;
}

void MyPlane::placeGuard(EnemyPlane* guard, int place, int count, int radius) {
    const int degrees = place * (360 / count);
    const float radians = static_cast<float>(degrees) / kRadiansToDegrees;
    const auto r = static_cast<float>(radius);
    guard->setPosition(-r * std::sin(radians), r * std::cos(radians));
    guard->setRotation(static_cast<float>(degrees <= 180 ? -degrees : 360 - degrees));
}

void MyPlane::scaleRingEffects(float factor, float seconds) {
    for (engine::Armature* effect : {ringEffect1.get(), ringEffect2.get()}) {
        if (effect != nullptr && effect->getParent() != nullptr) {
            effect->runAction(engine::ScaleTo::create(seconds, factor));
        }
    }
}

void MyPlane::setPuppet(int n) {
    PlaneLayer* layer = battleLayer();
    if (layer == nullptr || n < 1) {
        return;
    }
    const auto makeEffect = [layer](const char* movement, int z) {
        engine::Armature* effect = engine::Armature::create("fighter1_2");
        if (effect != nullptr) {
            effect->setPosition(kRingCentre);
            effect->getAnimation()->play(movement);
            effect->setScale(0);
            layer->addChild(effect, z);
        }
        return effect;
    };
    ringEffect1 = makeEffect("hot1_1", kRingEffectFrontZ);
    ringEffect2 = makeEffect("hot1_2", kRingEffectBackZ);
    for (int i = 0; i < n; ++i) {
        EnemyPlane* guard = makeGuard();
        if (guard == nullptr) {
            continue;
        }
        placeGuard(guard, i, n, 36 * n);
        puppetRing->addChild(guard);
        puppets.pushBack(guard);
    }
    if (puppetRing->getParent() != nullptr) {
        puppetRing->removeFromParent();
    }
    puppetRing->setPosition(kRingCentre);
    layer->addChild(puppetRing.get(), kRingZ);
    for (EnemyPlane* guard : puppets) {
        engine::Node* visual = guard->showNode;
        if (engine::Armature* armature = armatureOf(visual)) {
            armature->getAnimation()->play("hot1_4");
        }
        setHandler(visual, [this](engine::Armature* armature, engine::MovementEventType type,
                                  const std::string& movement) {
            if (type == engine::MovementEventType::COMPLETE && movement == "hot1_4") {
                armature->getAnimation()->play("hot1_3");
            } else if (type == engine::MovementEventType::LOOP_COMPLETE && movement == "hot1_3") {
                scaleRingEffects(2.0f, kPieceMoveSeconds);
                armature->getAnimation()->setMovementEventCallFunc(nullptr);
            }
        });
    }
    engine::Node* ring = puppetRing.get();
    ring->runAction(engine::Sequence::create(
        engine::Place::create(kRingCentre), engine::CallFunc::create([ring] {
            ring->runAction(
                engine::RepeatForever::create(engine::RotateBy::create(kRingSeconds, 360)));
        })));
    Tools::getInstance()->setAngelTimes(static_cast<float>(n));
}

void MyPlane::endPuppetRing() {
    const engine::RefPtr<engine::Node> ring(puppetRing);
    ring->removeFromParent();
    ring->removeAllChildren();
    puppets.clear();
    ringVanishing = false;
    Tools::getInstance()->setAngelTimes(0);
}

void MyPlane::upPuppet() {
    const int n = static_cast<int>(puppets.size());
    if (ringVanishing) {
        // The effects are on their way out; a loss only lowers the multiplier, and the last
        // guard to go ends the ring even when it was lost rather than vanished.
        Tools::getInstance()->setAngelTimes(static_cast<float>(n));
        if (puppetsVanished >= n) {
            endPuppetRing();
        }
        return;
    }
    if (n == 0) {
        for (engine::Node* gone :
             {static_cast<engine::Node*>(ringEffect1.get()),
              static_cast<engine::Node*>(ringEffect2.get()), puppetRing.get()}) {
            if (gone != nullptr) {
                gone->removeFromParent();
            }
        }
        ringEffect1 = nullptr;
        ringEffect2 = nullptr;
        puppets.clear();
        Tools::getInstance()->setAngelTimes(0);
        return;
    }
    puppetsPlaced = 0;
    puppetRing->pause();
    Tools::getInstance()->setAngelTimes(static_cast<float>(n));
    scaleRingEffects(1 + 0.25f * static_cast<float>(n - 1), kRelayoutSeconds);
    const int radius = static_cast<int>(90 + 22.5f * static_cast<float>(n - 1));
    for (int k = 0; k < n; ++k) {
        EnemyPlane* guard = puppets.at(static_cast<std::size_t>(k));
        // Placed at once; only the turn is timed.
        const float from = guard->getRotation();
        placeGuard(guard, k, n, radius);
        const float to = guard->getRotation();
        guard->setRotation(from);
        guard->runAction(engine::Sequence::create(
            engine::RotateTo::create(kRelayoutSeconds, to), engine::CallFunc::create([this] {
                ++puppetsPlaced;
                if (puppetsPlaced == static_cast<int>(puppets.size())) {
                    puppetRing->resume();
                }
            })));
    }
}

void MyPlane::finish101() {
    if (!puppets.empty()) {
        for (engine::Armature* effect : {ringEffect1.get(), ringEffect2.get()}) {
            if (effect != nullptr && effect->getParent() != nullptr) {
                effect->runAction(engine::Sequence::create(
                    engine::ScaleTo::create(kPieceMoveSeconds, 0), engine::RemoveSelf::create()));
            }
        }
        puppetsVanished = 0;
        ringVanishing = true;
        for (EnemyPlane* guard : puppets) {
            engine::Armature* armature = armatureOf(guard->showNode);
            if (armature == nullptr) {
                continue;
            }
            armature->getAnimation()->play("hot1_4");
            armature->getAnimation()->setMovementEventCallFunc(
                [this](engine::Armature* visual, engine::MovementEventType type,
                       const std::string& movement) {
                    if (type != engine::MovementEventType::COMPLETE || movement != "hot1_4") {
                        return;
                    }
                    visual->getAnimation()->setMovementEventCallFunc(nullptr);
                    ++puppetsVanished;
                    if (puppetsVanished >= static_cast<int>(puppets.size())) {
                        endPuppetRing();
                    }
                });
        }
    }
    wingAniBack();
    if (battleLayer() != nullptr) {
        scalePieces(kBattleScale);
    }
    setLauchBullet(true);
    host->closeSpecialShoot();
}

// Catch chains.

void MyPlane::absolute102() {
    setLauchBullet(false);
    enterSkillState();
    if (!inBattle) {
        for (Wingman* wingman : {leftWingman, rightWingman}) {
            wingman->getShowSprite()->runAction(engine::DelayTime::create(kPieceMoveSeconds));
        }
        runSkillStep(engine::DelayTime::create(kPieceMoveSeconds), &MyPlane::absoluting102);
        return;
    }
    const engine::Vec2 line(visibleSize().x / 2, kCatchLine);
    for (Wingman* wingman : {leftWingman, rightWingman}) {
        wingman->getShowSprite()->runAction(
            engine::MoveTo::create(kPieceMoveSeconds, wingman->getOffset() + line));
    }
    runSkillStep(engine::MoveTo::create(kPieceMoveSeconds, line), &MyPlane::absoluting102);
}

void MyPlane::absoluting102() {
    wingAniLeave();
    scalePieces(kSkillScale);
    waitForSkillPose(false);
}

void MyPlane::catchEnemy() {
    if (PlaneLayer* layer = battleLayer()) {
        schedule(schedule_selector(MyPlane::checkAndCatchEnemy), kCatchTick);
        layer->openDraw(kDrawSeconds);
    }
}

engine::Vec2 MyPlane::catchStart(int catchTag) {
    const engine::Vec2 body = host->getShowSprite()->getPosition();
    switch (catchTag) {
        case 1:
            return body + leftWingman->getOffset() + engine::Vec2(23, 28);
        case 2:
            return body + rightWingman->getOffset() + engine::Vec2(-23, 28);
        default:
            return body + engine::Vec2(0, 18);
    }
}

void MyPlane::checkAndCatchEnemy(float) {
    PlaneLayer* layer = battleLayer();
    if (planeState != kSkillState || layer == nullptr) {
        return;
    }
    Global* pools = Global::getInstance();
    int side = 1;
    int caught = 0;
    for (EnemyPlane* enemy : pools->enemyPlanes) {
        if (enemy == nullptr || enemy->getPlaneType() > ENEMY_BOSS || enemy->catchMarked) {
            continue;
        }
        // A leaving boss keeps its way out: stopping it would cancel the step that gives the
        // player's fire back.
        auto* boss = dynamic_cast<BossPlane*>(enemy);
        if (boss != nullptr && boss->leaving) {
            continue;
        }
        const bool isBoss = enemy->getPlaneType() == ENEMY_BOSS;
        Bullet* bullet = Bullet::createWithBulletModel(MyUtil::getBulletById(kCatchBullet));
        if (bullet == nullptr) {
            return;
        }
        enemy->stopAllActions();
        enemy->catchMarked = true;
        bullet->setPLayer(layer);
        pools->catchBullets.pushBack(bullet);
        addChild(bullet, 0);
        int catchTag = 3;
        if (isBoss) {
            bullet->setTag(kHostTag);
        } else if (side % 2 == 1) {
            catchTag = 1;
            bullet->setTag(kLeftWingmanTag);
            ++side;
        } else {
            catchTag = 2;
            bullet->setTag(kRightWingmanTag);
            bullet->getShowSprite()->setRotationSkewY(180);
            ++side;
        }
        enemy->setCatchTag(catchTag);
        const engine::Vec2 start = catchStart(catchTag);
        const engine::Vec2 toward = enemy->getPosition() - start;
        Chains* chain = Chains::createWithDistance(toward.length());
        if (chain != nullptr) {
            chain->setPosition(start);
            chain->setBLi(0);
            layer->lowerLayer->addChild(chain, kChainZ);
            chain->setRotation(rotationAlong(toward));
            chain->setTarget(bullet);
        }
        enemy->setChain(chain);
        bullet->setPosition(start);
        Tools::goGoAction(bullet, enemy, kCatchFlight, isBoss, caught);
        ++caught;
    }
}

void MyPlane::effectsClear() {
    Global* pools = Global::getInstance();
    const engine::RefVector<Bullet> held = pools->catchBullets;
    pools->catchBullets.clear();
    for (Bullet* bullet : held) {
        bullet->removeFromParent();
    }
}

void MyPlane::finish102() {
    unschedule(schedule_selector(MyPlane::checkAndCatchEnemy));
    Tools::resertTraick();
    Global::getInstance()->clearChains();
    setLauchBullet(true);
    wingAniBack();
    effectsClear();
    host->closeSpecialShoot();
    if (battleLayer() != nullptr) {
        scalePieces(kBattleScale);
    }
}

// Staged armour.

void MyPlane::absolute103() {
    enterSkillState();
    runSkillStep(inBattle ? nullptr : engine::DelayTime::create(kPieceMoveSeconds),
                 &MyPlane::absoluting103);
}

void MyPlane::absoluting103() {
    wingAniLeave();
    scalePieces(kSkillScale);
    waitForSkillPose(true);
}

void MyPlane::thorUp() {
    host->openSpecialShoot();
    engine::Node* body = host->getShowSprite();
    for (const Plate& plate : kPlates) {
        engine::Armature* armature = engine::Armature::create(kArmourExport);
        if (armature == nullptr) {
            continue;
        }
        armature->getAnimation()->play(plate.movement);
        armature->setPosition(plate.x, plate.y);
        if (plate.mirrored) {
            armature->setRotationSkewY(180);
        }
        body->addChild(armature, 0);
        armature->setName(plate.name);
        armature->setOpacity(0);
        engine::ActionSteps steps;
        if (plate.delay > 0) {
            steps.push_back(engine::DelayTime::create(plate.delay));
        }
        steps.push_back(plateFlyIn());
        if (plate.last) {
            const int stage = plate.stage;
            steps.push_back(engine::CallFunc::create([this, stage] { thorStage = stage; }));
        }
        armature->runAction(engine::Sequence::create(steps));
    }
    engine::Armature* back[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
        back[k] = engine::Armature::create(kArmourExport);
        if (back[k] == nullptr) {
            return;
        }
        back[k]->setPosition(0, 0);
        if (k == 1) {
            back[k]->setRotationSkewY(180);
        }
        body->addChild(back[k], -1);
        back[k]->setName(kBackPlates[k]);
    }
    engine::Armature* first = back[0];
    engine::Armature* second = back[1];
    second->runAction(engine::Sequence::create(engine::DelayTime::create(kBackPlatesStart),
                                               engine::CallFunc::create([first, second] {
                                                   first->getAnimation()->play("anin_15_1");
                                                   second->getAnimation()->play("anin_15_1");
                                               })));
    first->getAnimation()->setMovementEventCallFunc([second](engine::Armature* armature,
                                                             engine::MovementEventType type,
                                                             const std::string& movement) {
        if (type != engine::MovementEventType::COMPLETE || movement != "anin_15_1") {
            return;
        }
        armature->getAnimation()->setMovementEventCallFunc(nullptr);
        armature->getAnimation()->play("anin_15_2");
        second->getAnimation()->play("anin_15_2");
    });
}

void MyPlane::thorEnd(float dt) {
    skillTime += dt;
    if (static_cast<double>(skillTime) <= kSkillSeconds) {
        return;
    }
    skillTime = 0;
    unschedule(schedule_selector(MyPlane::thorEnd));
    upAbsFire(thorStage, false);
}

void MyPlane::takeOffPlate(engine::Node* plate, engine::Vec2 flyBy, int stage, bool last,
                           float delay) {
    plate->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(
            engine::EaseExponentialIn::create(engine::MoveBy::create(kPlateSeconds, flyBy)),
            engine::FadeOut::create(kPlateSeconds)),
        engine::CallFunc::create([this, plate, stage, last] {
            const engine::RefPtr<engine::Node> held(plate);
            plate->removeFromParent();
            if (!last) {
                return;
            }
            if (stage >= 2) {
                thorStage = stage - 1;
            } else {
                onLastPlateGone();
            }
        })));
}

void MyPlane::onLastPlateGone() {
    engine::Node* body = host->getShowSprite();
    engine::Armature* first = armatureOf(body->getChildByName(kBackPlates[0]));
    engine::Armature* second = armatureOf(body->getChildByName(kBackPlates[1]));
    if (first == nullptr || second == nullptr) {
        if (first != nullptr) {
            first->removeFromParent();
        }
        if (second != nullptr) {
            second->removeFromParent();
        }
        finishAb();
        return;
    }
    first->getAnimation()->play("anin_15_3");
    second->getAnimation()->play("anin_15_3");
    first->getAnimation()->setMovementEventCallFunc([this, second](engine::Armature* armature,
                                                                   engine::MovementEventType type,
                                                                   const std::string& movement) {
        if (type != engine::MovementEventType::COMPLETE || movement != "anin_15_3") {
            return;
        }
        armature->getAnimation()->setMovementEventCallFunc(nullptr);
        armature->removeFromParent();
        second->removeFromParent();
        finishAb();
    });
}

void MyPlane::upAbsFire(int highest, bool oneStage) {
    if (!oneStage) {
        planeState = 0;
    }
    if (highest < 1 || highest > kLastStage) {
        return;
    }
    engine::Node* body = host->getShowSprite();
    float delay = 1;
    for (int stage = highest; stage >= 1; --stage) {
        const Plate* firstOfStage = nullptr;
        for (const Plate& plate : kPlates) {
            if (plate.stage == stage) {
                firstOfStage = &plate;
                break;
            }
        }
        if (firstOfStage == nullptr || body->getChildByName(firstOfStage->name) == nullptr) {
            continue;
        }
        for (const Plate& plate : kPlates) {
            engine::Node* node = plate.stage == stage ? body->getChildByName(plate.name) : nullptr;
            if (node != nullptr) {
                takeOffPlate(node, engine::Vec2(plate.x, plate.y), stage, plate.last, delay);
            }
        }
        if (stage == 2) {
            moveBackPlatesApart(body, delay);
        }
        if (oneStage) {
            break;
        }
        delay += 1;
    }
    host->setStateChaining();
    host->Ordinary();
}

void MyPlane::finish103() {
    planeState = 0;
    thorStage = 0;
    wingAniBack();
    if (battleLayer() != nullptr) {
        scalePieces(kBattleScale);
    }
    setLauchBullet(true);
    host->closeSpecialShoot();
}

void MyPlane::removeThorArmor() {
    engine::Node* body = host->getShowSprite();
    for (const Plate& plate : kPlates) {
        if (body->getChildByName(plate.name) != nullptr) {
            body->removeChildByName(plate.name);
        }
    }
    for (const char* name : kBackPlates) {
        if (body->getChildByName(name) != nullptr) {
            body->removeChildByName(name);
        }
    }
    planeState = 0;
    thorStage = 0;
}

void MyPlane::takeOffArmor() {
    --thorStage;
    const int dropped = thorStage + 1;
    if (thorStage < 0 || dropped > kLastStage) {
        return;
    }
    engine::Node* body = host->getShowSprite();
    for (const Plate& plate : kPlates) {
        engine::Node* node = plate.stage == dropped ? body->getChildByName(plate.name) : nullptr;
        if (node == nullptr) {
            continue;
        }
        const bool endsArmour = dropped == 1 && plate.last;
        node->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::EaseExponentialIn::create(
                                      engine::MoveBy::create(kPlateSeconds, engine::Vec2(0, -600))),
                                  engine::FadeOut::create(kPlateSeconds)),
            engine::CallFunc::create([this, node, endsArmour] {
                const engine::RefPtr<engine::Node> held(node);
                node->removeFromParent();
                if (endsArmour) {
                    onLastPlateGone();
                }
            })));
    }
    if (dropped == 2) {
        moveBackPlatesApart(body, 0);
    }
}
