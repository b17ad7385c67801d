#pragma once

// The result codes passed through PlaneEventDelegate::onResultValue. A receiver ignores every
// code it does not act on.
enum PlaneEventCode : int {
    // Resume the battle after a pack dialog has closed.
    kResumeAfterPack = 0,
    // A delayed follow-up step in battle.
    kBattleFollowUp = 1,
    // Same as kResumeAfterPack.
    kResumeAfterPackAlt = 2,
    // Turn the stage map to its next page.
    kNextMapPage = 100,
    // A story or a battle sequence has finished.
    kSequenceFinished = 555,
    // Resume after the pause dialog.
    kResumeAfterPause = 1000,
    // The power hint's answers: fight anyway, or go and get stronger.
    kFightAnyway = 2000,
    kGetStronger = 2001,
    kRevive = 5000,
    // Same as kBattleFollowUp.
    kBattleFollowUpAlt = 5001,
};
