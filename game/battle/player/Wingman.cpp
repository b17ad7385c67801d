#include "Wingman.h"

#include "BarrageInfo.h"
#include "MyPlane.h"
#include "MyUtil.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"

namespace {

// The barrages of the super skills that switch this piece's fire.
constexpr Equipment::SkillBarrages kSkillBarrages = {201, 9201, 203, 1, 8134, 9302};
constexpr float kFirstTickDelay = 0.03f;
// The right escort's movements are these numbers above the left one's.
constexpr int kMirroredMovements = 10;
constexpr int kOrdinary = 1;
constexpr int kOrdinaryToErupting = 2;
constexpr int kErupting = 3;
constexpr int kEruptingToOrdinary = 4;

engine::Armature* newVisual(int fid) {
    const FighterModel* record = MyUtil::getWPById(fid);
    return engine::Armature::create(record != nullptr ? record->anin : "");
}

// The escort's shot step by the barrage's type; the right escort mirrors its curved shots.
void fireShotOnSide(Equipment& piece, const Equipment::QueuedShot& shot, bool mirrored) {
    switch (shot.type) {
        case 1:
        case 2:
        case 3:
        case 6:
        case 57:
        case 58:
            piece.ordinaryAndLocationBullet(shot.barrageId, shot.shot, shot.share);
            break;
        case 4:
            piece.laserBullet(shot.barrageId, shot.shot, shot.attack * 0.5f);
            break;
        case 8:
            piece.woodLaserBullet(shot.barrageId, shot.attack);
            break;
        case 13:
            piece.BezierBullet(shot.barrageId, shot.shot, shot.share, shot.target.get(), mirrored);
            break;
        case 14:
            piece.BezierBullet2(shot.barrageId, shot.shot, shot.share, mirrored, shot.target.get());
            break;
        default:
            break;
    }
}

void fireShot(Equipment& piece, const Equipment::QueuedShot& shot) {
    fireShotOnSide(piece, shot, false);
}

void fireMirroredShot(Equipment& piece, const Equipment::QueuedShot& shot) {
    fireShotOnSide(piece, shot, true);
}

}  // namespace

Wingman* Wingman::createWithFid(int fid, int atkK) {
    auto* wingman = new Wingman();
    wingman->init();
    wingman->autorelease();
    wingman->showSprite = newVisual(fid);
    wingman->addChild(wingman->showSprite);
    wingman->setFid(fid);
    wingman->atk_k = static_cast<float>(atkK);
    wingman->setStateChaining(true);
    return wingman;
}

bool Wingman::init() {
    return true;
}

void Wingman::setStateChaining(bool mirroredNamesToo) {
    auto* visual = dynamic_cast<engine::Armature*>(showSprite);
    if (visual == nullptr) {
        return;
    }
    visual->getAnimation()->setMovementEventCallFunc(
        [this, mirroredNamesToo](engine::Armature*, engine::MovementEventType type,
                                 const std::string& movement) {
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            if (movement == "anin_2" || (mirroredNamesToo && movement == "anin_12")) {
                Erupting();
            } else if (movement == "anin_4" || (mirroredNamesToo && movement == "anin_14")) {
                Ordinary();
            }
        });
}

void Wingman::refresh() {
    const engine::Vec2 position = showSprite->getPosition();
    if (auto* visual = dynamic_cast<engine::Armature*>(showSprite)) {
        visual->getAnimation()->setMovementEventCallFunc(nullptr);
    }
    showSprite->removeFromParent();
    showSprite = newVisual(fid);
    addChild(showSprite);
    showSprite->setPosition(position);
    if (getTag() == MyPlane::kRightWingmanTag) {
        showSprite->setRotationSkewY(180);
    }
    setStateChaining(false);
}

bool Wingman::playsMirrored() const {
    return getTag() == MyPlane::kRightWingmanTag && fid != 203;
}

void Wingman::playState(int movement) {
    const int number = playsMirrored() ? movement + kMirroredMovements : movement;
    playOn(showSprite, "anin_" + std::to_string(number));
}

void Wingman::Ordinary() {
    playState(kOrdinary);
}

void Wingman::OrdinaryToErupting() {
    playState(kOrdinaryToErupting);
}

void Wingman::Erupting() {
    playState(kErupting);
}

void Wingman::EruptingToOrdinary() {
    playState(kEruptingToOrdinary);
}

void Wingman::GoBallistic() {
    OrdinaryToErupting();
}

void Wingman::Recovery() {
    EruptingToOrdinary();
}

void Wingman::OpenAtk() {
    const MyPlane* plane = getPlane();
    const BarrageInfo* barrage = MyUtil::getBarrageById(ratingBarrageId());
    if (plane != nullptr && plane->inBattle && barrage != nullptr && barrage->barType == 4 &&
        barrage->speed > 0) {
        schedule(schedule_selector(Wingman::FireStarter), barrage->interval / barrage->speed);
        return;
    }
    scheduleFireTimer(schedule_selector(Wingman::FireStarter), kFirstTickDelay);
}

void Wingman::CloseAtk() {
    unschedule(schedule_selector(Wingman::FireStarter));
}

void Wingman::updateAtk() {
    atk = ratedAtk();
}

void Wingman::FireStarter(float) {
    QueuedShot volley;
    const BarrageInfo* barrage = tickBarrage(kSkillBarrages, atk * atk_k, volley);
    if (barrage == nullptr) {
        return;
    }
    MyPlane* plane = getPlane();
    plane->wingMuzzleNames = barrage->effectNames.get();
    plane->wingMuzzleParticles = barrage->effectParticles.get();
    playMuzzleParticle(*barrage, showSprite, engine::Vec2());
    queueVolleys(*barrage, volley, bulletLengthTime(*barrage), true,
                 getTag() == MyPlane::kRightWingmanTag ? fireMirroredShot : fireShot);
}
