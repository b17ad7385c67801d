#pragma once

// After the order singleton has granted a pack, the open screens that show what the pack changed
// are redrawn in place. Each screen is found on the one scene by its tag and a path of child
// names; a screen that is not open is skipped.
namespace GrantRefresh {

// Runs, in table order, the refresh of every open screen that shows what `packId` changed.
void afterGrant(int packId);

}  // namespace GrantRefresh
