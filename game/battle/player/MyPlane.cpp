/*
 * Builds the player's plane out of five child pieces and passes the orders of a battle or a
 * preview on to them. createEquipmentWithFids checks the part ids before assemble creates the
 * pieces, and operations that reach for a piece need that done first. Hit points live in the
 * armour under the ceiling maxHp, while setFireRating renews the attack, the timers and the
 * muzzle-name lists. setLauchBullet switches what is seen of the firing, apart from the timers
 * that OpenAtk and CloseAtk drive.
 */
#include "game/battle/player/MyPlane.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/DeputyWeapons.h"
#include "game/battle/player/Equipment.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlaneSkills.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/Global.h"
#include "game/data/BarrageInfo.h"
#include "game/data/MyUtil.h"
#include "game/data/OwnedFighter.h"
#include "game/data/ParticleModel.h"
#include "game/hangar/PlaneDisplayLayer.h"

namespace {

constexpr int kEruptionPart = 500;
constexpr int kHighestRating = 5;
constexpr int kLowestRating = 1;
constexpr int kShieldZOrder = 600;
// The same number as kLeftWingmanTag, without a clash: the particle is a child of the body's
// visual, the wingman a child of the plane.
constexpr int kSteeringParticleTag = 301;
constexpr int kSteeringParticleZOrder = 1000;
constexpr int kFidWithoutWingmanRestart = 200;
constexpr int kFidClearingShotsWhenStopped = 103;

// The muzzle names of the barrage a record gives for a fire rating; null when there is none.
const std::vector<std::string>* muzzleNamesOf(int fid, int rating) {
    // Ratings count from 1 and bLv from 0, so rating 3 reads bLv[2]. An unknown fid, a rating
    // outside the list or an id without a barrage gives null, which setLauchBullet takes as no
    // muzzle to show.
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

}  // namespace

MyPlane::MyPlane() : puppetRing(engine::Node::create()) {}

MyPlane* MyPlane::create() {
    auto* plane = new MyPlane();
    // The new node starts with one reference: release() destroys it when init fails, and
    // autorelease() hands it to the pool otherwise, so a caller must add the plane to a parent or
    // retain it to keep it.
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
    // Every fid is checked before anything is created, because assemble reads the body's record,
    // and that of an armour not owned, without a null test.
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

    // The offsets take the same scale as the visuals, so the wingmen keep their place beside the
    // body. The absolute value keeps the left wingman on the left whatever the record's sign:
    // outside a battle, lgx -30 and lgy 20 give (-30, -20) and (30, -20).
    const float k = inBattle ? Equipment::kBattleScale : 1.0f;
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
    // Read after level, star and updateHp are done, since this value becomes the ceiling in
    // addLive and a term of getAtk.
    maxHp = armor->getblood();
    armourKind = fids[3] % 10 + 1;

    for (Equipment* piece : pieces()) {
        piece->getShowSprite()->setScale(k);
    }
    pointMuzzleNames(1);

    // As a child of the body's visual the shield moves and scales with it. It plays from the start
    // but stays hidden; outside a battle the pointer stays null.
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
    // The lists are borrowed from the barrage records, not copied. The left wingman stands for
    // both, as assemble gives them one fid.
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
    // Healing stops at maxHp: with 90 of 100 left, adding 30 gives 100. It does not set alive
    // again.
    const float blood = armor->getblood() + amount;
    armor->setblood(blood >= maxHp ? maxHp : blood);
}

void MyPlane::subLive(float amount) {
    if (!damageEnabled) {
        return;
    }
    const float blood = armor->getblood() - amount;
    // Exactly zero counts as destroyed, and the stored value never goes below it: 30 left and 45
    // taken stores 0.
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
    // Taking off 4 makes four pieces of level 1 count as nothing. Levels 10, 20, 5 and 5 leave 36,
    // a factor of 1.36.
    const int levels = host->level + leftWingman->level + deputy->level + armor->level - 4;
    return static_cast<float>(levels / 100.0 + 1.0);
}

float MyPlane::getAtk() {
    // One wingman stands for the pair. Attacks of 100, 50 and 30 with maxHp 200 and eruption time
    // 8 give 180 + 100 + 80 = 360. Damage taken does not lower it, as it reads maxHp and not the
    // current blood.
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

std::size_t MyPlane::stockShots(Equipment::Ratings ratings) {
    // Counts are kept per piece, for its own reserve, and per model over all pieces, for the
    // common stock. If both wingmen need 6 of one model, each reserves 6 and the model is stocked
    // once with 12.
    std::map<BulletModel*, std::size_t> shots;
    std::size_t stocked = 0;
    for (Equipment* piece :
         std::initializer_list<Equipment*>{host, leftWingman, rightWingman, deputy}) {
        if (piece == nullptr) {
            continue;
        }
        std::map<BulletModel*, std::size_t> ofPiece;
        piece->addShotsInFlight(ofPiece, ratings);
        std::size_t pieceShots = 0;
        for (const auto& [model, count] : ofPiece) {
            shots[model] += count;
            pieceShots += count;
        }
        piece->reservePendingShots(pieceShots);
        stocked += pieceShots;
    }
    for (const auto& [model, count] : shots) {
        Global::getInstance()->stockShots(model, count);
    }
    // Twice over: a list emptied from the front keeps the room it left until it is half empty.
    getChildren().reserve(2 * (getChildrenCount() + stocked));
    return stocked;
}

void MyPlane::setLauchBullet(bool on) {
    if (!on) {
        // endAb comes before the flag is cleared because a skill's finish can switch firing on
        // again, as finish103 does; in the other order the plane could be left firing.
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
    // Stored unclamped; ImproveFire and ReduceFire are what keep their steps within 1 to 5. A
    // plane without its pieces keeps the number and returns below.
    fireRating = rating;
    if (rating <= 4) {
        wingmenRegroup = true;
    }
    if (!assembled()) {
        return;
    }
    // In a battle the body's timers are not reopened here, nor are those of wingmen with fid 200.
    // Attacks are renewed before any timer is reopened.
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
    // The old particle goes first, since the new one takes the same tag; an id of 0 leaves the
    // body without one.
    if (visual->getChildByTag(kSteeringParticleTag) != nullptr) {
        visual->removeChildByTag(kSteeringParticleTag, true);
    }
    if (particleId != 0) {
        const ParticleModel* model = MyUtil::getParticleModelById(particleId);
        engine::ParticleSystemQuad* particle =
            model != nullptr
                ? engine::ParticleSystemQuad::create("animation/particle/" + model->info)
                : nullptr;
        // A particle exists only if its model did, so model is not null here. Without one the
        // direction below is still stored.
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
