/*
 * Puts the player's fighter on the endless battlefield and works the chosen buff into it.
 * addMyPlane looks the buff up: without one the fighter of the saved page flies, a trial buff
 * flies the fighter it names with levels taken from owned pieces, and the remaining buffs pass
 * through applyBuff once the page's fighter stands. Both kinds of fighter are built through
 * buildFighter, which has to succeed before the pieces of myPlane are changed.
 */
#include <map>

#include "engine/services/SettingsStore.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/DeputyWeapons.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/scene/PlaneLayerEndless.h"
#include "game/data/EndlessBuff.h"
#include "game/data/MyUtil.h"
#include "game/data/OwnedFighter.h"

namespace {

constexpr int kScoreBuff = 1;
constexpr int kAttackBuff = 2;
constexpr int kRewardBuff = 3;
constexpr int kStarBuff = 4;
constexpr int kTrialBuff = 5;
constexpr int kVipScoreBuff = 6;
constexpr int kVipAttackBuff = 7;
// Star-rank buffs by id: the body, both wingmen, the side weapon, the armour.
constexpr int kBodyStarBuff = 9;
constexpr int kWingmenStarBuff = 10;
constexpr int kSideWeaponStarBuff = 11;
constexpr int kArmourStarBuff = 12;
constexpr int kBuffStar = 4;

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

// The fighter whose owned pieces a trial fighter takes its levels from.
int sourceFighter() {
    const int page = settings()->getIntegerForKey("page", 1);
    // Page 3 gives 103 if MyUtil::isExitFighterById accepts it, otherwise 100. Pages outside 2 to
    // 4 put 0 to the same check.
    const int fighter = page == 2 ? 102 : page == 3 ? 103 : page == 4 ? 101 : 0;
    return MyUtil::isExitFighterById(fighter) ? fighter : 100;
}

// The piece takes the level and star rank of the owned piece; a piece not owned keeps its own.
void takeLevel(Equipment* piece, int ownedFid) {
    const std::map<int, OwnedFighter*>* owned = MyUtil::getEquipmentsList(false);
    const auto found = owned->find(ownedFid);
    if (piece == nullptr || found == owned->end() || found->second == nullptr) {
        return;
    }
    piece->level = found->second->curLv;
    piece->setStarNum(found->second->star);
}

// Sets level and stars as a pair, the level being looked up from the star rank. Attack and hit
// points are left to the caller, which must refresh them.
void raiseToBuffStar(Equipment* piece) {
    if (piece != nullptr) {
        piece->level = MyUtil::getOpLevelByStar(kBuffStar);
        piece->setStarNum(kBuffStar);
    }
}

}  // namespace

// On false nothing has been scheduled, and addMyPlaneByFid waits for this answer before it touches
// myPlane.
bool PlaneLayerEndless::buildFighter(int fid) {
    if (!deployFighter(fid)) {
        return false;
    }
    schedule(schedule_selector(PlaneLayer::updateWingPlanePosition));
    addWingmanAnchor();
    calculateEnemyATK_K();
    return true;
}

void PlaneLayerEndless::addMyPlane() {
    const EndlessBuff* buff = MyUtil::getEndlessBuffById(buffId);
    if (buff == nullptr) {
        // No buff, or a stale id the table does not have.
        addMyPlane2();
        return;
    }
    if (buff->type == kTrialBuff) {
        buyPlane(buff->num);
        addMyPlaneByFid(buff->num);
        return;
    }
    addMyPlane2();
    const float scoreBonus = applyBuff(*buff);
    if (myPlane == nullptr) {
        return;
    }
    // The buff may have changed the plane's attack, so the layer's figures are read anew, and the
    // enemy scale that buildFighter worked out before the buff is calculated again.
    playerAtk = myPlane->getAtk();
    scoreMultiplier = myPlane->getScore_k() + scoreBonus;
    calculateEnemyATK_K();
}

// Only the score bonus is returned; the other buffs act directly on the plane or the layer and
// return 0. For score and attack a num of 25 means 0.25, while the reward multiplier takes num as
// it stands.
float PlaneLayerEndless::applyBuff(const EndlessBuff& buff) {
    if (myPlane == nullptr) {
        return 0;
    }
    switch (buff.type) {
        case kScoreBuff:
        case kVipScoreBuff:
            return static_cast<float>(buff.num) / 100;
        case kAttackBuff:
        case kVipAttackBuff:
            playerAtkFactor += static_cast<float>(buff.num) / 100;
            myPlane->setAtk_k(playerAtkFactor);
            return 0;
        case kRewardBuff:
            rewardMultiplier = buff.num;
            return 0;
        case kStarBuff:
            break;
        default:
            return 0;
    }
    switch (buff.id) {
        case kBodyStarBuff:
            raiseToBuffStar(myPlane->host);
            if (myPlane->host != nullptr) {
                myPlane->host->updateAtk();
            }
            break;
        case kWingmenStarBuff:
            for (Wingman* wingman : {myPlane->leftWingman, myPlane->rightWingman}) {
                raiseToBuffStar(wingman);
                if (wingman != nullptr) {
                    wingman->updateAtk();
                }
            }
            break;
        case kSideWeaponStarBuff:
            raiseToBuffStar(myPlane->deputy);
            if (myPlane->deputy != nullptr) {
                myPlane->deputy->updateAtk();
            }
            break;
        case kArmourStarBuff:
            raiseToBuffStar(myPlane->armor);
            if (myPlane->armor != nullptr) {
                myPlane->armor->updateHp();
                // The plane keeps its own copy of the maximum, so it is taken after updateHp, not
                // before.
                myPlane->maxHp = myPlane->armor->getblood();
            }
            break;
        default:
            break;
    }
    return 0;
}

void PlaneLayerEndless::addMyPlane2() {
    // A "page" outside 1 to 4 flies the first fighter.
    buildFighter(fighterOfPage(settings()->getIntegerForKey("page", 1)));
}

void PlaneLayerEndless::addMyPlaneByFid(int fid) {
    if (!buildFighter(fid)) {
        return;
    }
    const int source = sourceFighter();
    // Piece ids lie 100 apart by kind: for source 102 the wingmen are looked up as 202, the side
    // weapon as 302 and the armour as 402.
    takeLevel(myPlane->host, source);
    takeLevel(myPlane->leftWingman, source + 100);
    takeLevel(myPlane->rightWingman, source + 100);
    takeLevel(myPlane->deputy, source + 200);
    takeLevel(myPlane->armor, source + 300);
    refreshFighterFigures();
}

void PlaneLayerEndless::buyPlane(int fid) {
    if (MyUtil::isExitFighterById(fid)) {
        return;
    }
    settings()->setIntegerForKey("buyPlaneId", fid);
    settings()->setBoolForKey("buyPlaneState", true);
    settings()->flush();
}
