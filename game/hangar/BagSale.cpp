/*
 * Values, clears and sells the bag entries flagged as selected. A sale first saves the bag without
 * them and only then resets the sold records, so a failed save is undone by putting the old list
 * back.
 */
#include "game/hangar/BagSale.h"

#include <vector>

#include "game/battle/runtime/Tools.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"

namespace BagSale {

namespace {

long long valueOf(const PackageModel& entry) {
    // Widened before the multiplication: 100000 times 50000 is 5000000000, too much for a 32-bit
    // int.
    return static_cast<long long>(entry.price) * entry.number;
}

}  // namespace

long long selectedValue() {
    long long value = 0;
    for (const PackageModel* entry : MyUtil::getUserPackage()) {
        if (entry->selected) {
            value = ClampedInt::sum64(value, valueOf(*entry));
        }
    }
    return value;
}

void clearSelections() {
    for (PackageModel* entry : MyUtil::getUserPackage()) {
        entry->selected = false;
    }
}

bool sellSelected(long long& value) {
    // Filled from the bag file on first use.
    MyUtil::getUserPackage();
    std::vector<PackageModel*>& bag = Tools::getInstance()->userPackages;
    const std::vector<PackageModel*> before = bag;
    std::vector<PackageModel*> sold;
    std::vector<PackageModel*> kept;
    for (PackageModel* entry : before) {
        (entry->selected ? sold : kept).push_back(entry);
    }
    // `bag` refers to the live list, so the shorter list is in place when the save runs.
    bag = kept;
    if (!MyUtil::savePackage()) {
        bag = before;
        return false;
    }
    value = 0;
    for (PackageModel* entry : sold) {
        // Added up before the number is zeroed, or each entry would be worth 0.
        value = ClampedInt::sum64(value, valueOf(*entry));
        // The record stays in the item dictionary: it reads as out of the bag again.
        entry->number = 0;
        entry->selected = false;
    }
    return true;
}

}  // namespace BagSale
