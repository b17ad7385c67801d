#pragma once

// The game's data caches live for the whole process; a fuzz run forgets them before each input so
// that every input is read afresh, and frees what they own so that nothing is reported as a leak.
namespace GameCaches {

void forgetAll();

}  // namespace GameCaches
