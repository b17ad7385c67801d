/*
 * Builds, redraws and fires an escort whose side is told by its tag. The visual comes from the
 * record of its fid, OpenAtk picks the rhythm of FireStarter, and queueShots queues each volley
 * with the shot function of its side. Mirroring is therefore spread over three places that must
 * agree: the skew of the visual, the shift of the movement number and the flag given to curved
 * shots.
 */
#include "game/battle/player/Wingman.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "game/battle/player/MyPlane.h"
#include "game/data/BarrageInfo.h"
#include "game/data/MyUtil.h"

namespace {

// The barrages of the super skills that switch this piece's fire.
constexpr Equipment::SkillBarrages kSkillBarrages = {201, 9201, 203, 1, 8134, 9302};
constexpr float kFirstTickDelay = 0.03f;
// The right escort's movements are these numbers above the left one's.
constexpr int kMirroredMovements = 10;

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
            // A laser gets half the queued attack, so 80 becomes 40, while the wood laser gets it
            // whole and the bullet types get the share instead.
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
    wingman->chainStates(true);
    return wingman;
}

bool Wingman::init() {
    return true;
}

void Wingman::refresh() {
    // Read before the removal, which can free the old visual, and carried over to the new one.
    const engine::Vec2 position = showSprite->getPosition();
    if (auto* visual = dynamic_cast<engine::Armature*>(showSprite)) {
        // Cleared first, so the old visual can no longer report movements to this piece even if
        // something else still holds it.
        visual->getAnimation()->setMovementEventCallFunc(nullptr);
    }
    showSprite->removeFromParent();
    showSprite = newVisual(fid);
    addChild(showSprite);
    showSprite->setPosition(position);
    // A new visual starts without skew, so the right side's flip has to be applied to it here.
    if (getTag() == MyPlane::kRightWingmanTag) {
        showSprite->setRotationSkewY(180);
    }
    chainStates(false);
}

bool Wingman::playsMirrored() const {
    return getTag() == MyPlane::kRightWingmanTag && fid != 203;
}

void Wingman::playState(int state) {
    // On the right side movement 2 becomes 12, but fid 203 keeps 2.
    FiringPlane::playState(playsMirrored() ? state + kMirroredMovements : state);
}

void Wingman::OpenAtk() {
    const MyPlane* plane = getPlane();
    const BarrageInfo* barrage = MyUtil::getBarrageById(ratingBarrageId());
    // In battle a barrage of type 4 repeats at its interval divided by its speed: 6 at speed 2
    // gives 3 seconds. The speed test guards that division, and the other cases fall through to
    // the common fire timer.
    if (plane != nullptr && plane->inBattle && barrage != nullptr && barrage->barType == 4 &&
        barrage->speed > 0) {
        schedule(schedule_selector(Wingman::FireStarter), barrage->interval / barrage->speed);
        return;
    }
    scheduleFireTimer(schedule_selector(Wingman::FireStarter), kFirstTickDelay);
}

const Equipment::SkillBarrages& Wingman::skillBarrages() const {
    return kSkillBarrages;
}

void Wingman::showMuzzle(const BarrageInfo& barrage) {
    MyPlane* plane = getPlane();
    plane->wingMuzzleNames = barrage.effectNames.get();
    plane->wingMuzzleParticles = barrage.effectParticles.get();
}

void Wingman::queueShots(const BarrageInfo& barrage, const QueuedShot& volley) {
    queueVolleys(barrage, volley, bulletLengthTime(barrage), true,
                 getTag() == MyPlane::kRightWingmanTag ? fireMirroredShot : fireShot);
}
