#pragma once

namespace engine {
class Node;
}

// The way screens open the pack-offer dialog. The rewards screens install its maker at start-up;
// until a maker is installed, or when it knows no such pack, there is no dialog and the caller
// adds nothing.
namespace pack_offer {

using Maker = engine::Node* (*)(int packId, int number);

// Null removes the maker.
void installMaker(Maker maker);

// The autoreleased offer dialog of the pack, for the caller to add; null when there is none.
engine::Node* create(int packId, int number);

}  // namespace pack_offer
