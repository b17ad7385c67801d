/*
 * Holds one maker pointer for the whole program; installing a second maker replaces the first.
 */
#include "PackOffer.h"

namespace pack_offer {

namespace {

Maker installedMaker = nullptr;

}  // namespace

void installMaker(Maker maker) {
    installedMaker = maker;
}

engine::Node* create(int packId, int number) {
    return installedMaker != nullptr ? installedMaker(packId, number) : nullptr;
}

}  // namespace pack_offer
