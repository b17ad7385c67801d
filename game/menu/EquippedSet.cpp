/*
 * Works out which pieces belong to the stored page and turns their levels into combat power.
 * current maps the page to a variant k through variantOfPage, derives the four piece ids from k
 * and reads their saved levels. power looks up the base values again on each call, while the
 * levels stay as current found them.
 */
#include "game/menu/EquippedSet.h"

#include "engine/services/SettingsStore.h"
#include "game/data/MyUtil.h"

namespace {

constexpr int kEruptionPiece = 500;
constexpr int kEruptionWeight = 10;
constexpr int kFreshLevel = 1;

int ownedLevel(int fid) {
    const OwnedFighter* owned = MyUtil::getEquipmentById(fid);
    return owned != nullptr ? owned->curLv : kFreshLevel;
}

int attackOf(int fid) {
    const FighterModel* fighter = MyUtil::getWPById(fid);
    return fighter != nullptr ? fighter->atk : 0;
}

int hitPointsOf(int fid) {
    const FighterModel* fighter = MyUtil::getWPById(fid);
    return fighter != nullptr ? fighter->hp : 0;
}

// Bonus rows exist only for the families the upgrade table defines.
int bonusOf(int fid, int level) {
    return MyUtil::getPlaneUpDataByIdAndLevel(fid, level);
}

// Pages and planes do not go in numeric order.
struct PlanePage {
    int variant;
    int page;
};
constexpr PlanePage kPlanePages[] = {{1, 4}, {2, 2}, {3, 3}};
constexpr int kFirstHost = 100;

}  // namespace

int EquippedSet::variantOfPage(int page) {
    for (const PlanePage& plane : kPlanePages) {
        if (plane.page == page) {
            // Page 4 gives variant 1 if plane 101 is owned; otherwise 0, which selects the set of
            // plane 100.
            return MyUtil::isExitFighterById(kFirstHost + plane.variant) ? plane.variant : 0;
        }
    }
    return 0;
}

int EquippedSet::pageOfPlane(int fid) {
    for (const PlanePage& plane : kPlanePages) {
        if (kFirstHost + plane.variant == fid) {
            return plane.page;
        }
    }
    return 0;
}

EquippedSet EquippedSet::current() {
    const int variant =
        variantOfPage(engine::SettingsStore::getInstance()->getIntegerForKey("page", 1));
    EquippedSet set;
    set.hostFid = kFirstHost + variant;
    set.wingmanFid = 200 + variant;
    set.deputyFid = 300 + variant;
    set.armourFid = 400 + variant;
    set.hostLevel = ownedLevel(set.hostFid);
    set.wingmanLevel = ownedLevel(set.wingmanFid);
    set.deputyLevel = ownedLevel(set.deputyFid);
    set.armourLevel = ownedLevel(set.armourFid);
    set.eruptionLevel = ownedLevel(kEruptionPiece);
    return set;
}

int EquippedSet::power() const {
    // The armour's hit points and bonus are added first and then halved as integers, so 101 + 50
    // gives 75. A piece without a model adds 0 as its base value.
    return attackOf(hostFid) + bonusOf(hostFid, hostLevel) + attackOf(deputyFid) +
           bonusOf(deputyFid, deputyLevel) + attackOf(wingmanFid) +
           bonusOf(wingmanFid, wingmanLevel) +
           (hitPointsOf(armourFid) + bonusOf(armourFid, armourLevel)) / 2 +
           kEruptionWeight * bonusOf(kEruptionPiece, eruptionLevel);
}

int EquippedSet::eruptionPower() {
    return kEruptionWeight * bonusOf(kEruptionPiece, ownedLevel(kEruptionPiece));
}

int EquippedSet::levelPercent() const {
    // Counts the levels gained above 1: levels 3, 2, 1 and 1 give 3. The eruption level is left
    // out.
    return hostLevel + wingmanLevel + deputyLevel + armourLevel - 4 * kFreshLevel;
}
