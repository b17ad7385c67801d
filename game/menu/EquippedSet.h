#pragma once

// The fighter set the player flies, chosen by the settings-store int "page", with the levels of
// its pieces and the combat power they make.
struct EquippedSet {
    // The set of the stored page: page 2 plane 102, page 3 plane 103, page 4 plane 101, each only
    // while owned; page 1, any other page and an unowned plane give the set of plane 100. A piece
    // that is not owned counts at level 1.
    static EquippedSet current();
    // The variant k of the pieces 100 + k, 200 + k, 300 + k and 400 + k for a page.
    static int variantOfPage(int page);
    // The page of plane 101, 102 or 103; 0 for any other id (page 1, plane 100, is the
    // showcase's to write).
    static int pageOfPlane(int fid);

    // Host, wingman and side weapon count their attack and bonus, the armour half its hit points
    // and bonus, the eruption piece 500 ten times its bonus.
    int power() const;
    // 0 for a fresh set, whose pieces are all at level 1.
    int levelPercent() const;
    // The eruption piece's share of the power, from its saved level: every set counts it.
    static int eruptionPower();

    int hostFid = 0;
    int hostLevel = 0;
    int wingmanFid = 0;
    int wingmanLevel = 0;
    int deputyFid = 0;
    int deputyLevel = 0;
    int armourFid = 0;
    int armourLevel = 0;
    int eruptionLevel = 0;
};
