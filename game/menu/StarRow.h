#pragma once

namespace engine {
class Sprite;
}

// Three stars side by side in an empty holder, the earned ones first: the first star at x = -w,
// the second at 0, the third at +w (w the width of the first). The stage map and the pre-battle
// dialog read their counts differently and both come here.
namespace StarRow {

// `earned` from 0 to 3.
engine::Sprite* create(int earned);

}  // namespace StarRow
