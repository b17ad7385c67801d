/*
 * Replaces the pack's barrage_a.json with a short table, so that firing tests can work with round
 * numbers that do not move when the game's content does. The base SetUp runs first, then the table
 * is written, and a test calls firingPlane to get a plane that shoots from these rows.
 */
#pragma once

#include "PlayerFixture.h"

// The player fixture with a barrage table of small cases under the ids the fighters' records
// name (rating 1 of each piece unless noted).
class ShotsFixture : public PlayerFixture {
  protected:
    void SetUp() override {
        // Must come first: it creates the folder that writeTable writes into and puts that folder
        // at the front of the search paths.
        PlayerFixture::SetUp();
        // In xyridt a semicolon separates entries and a comma the numbers within one. Row 1001
        // therefore has two entries, mirrored at 5 and -5, while row 2201 repeats the same entry
        // five times. The raw string ends at the first bracket followed by a quote, so that pair
        // must not occur inside the table.
        writeTable("barrage_a.json", R"([
 {"barrageid": 1001, "xyz": "0;20;0", "xyridt": "5,10,30,201,0;-5,10,0,201,0",
  "barType": "1;0", "cis": "1,60,900", "tx": "muzzle_a,4"},
 {"barrageid": 1002, "xyz": "0;0;0", "xyridt": "0,0,0,201,0;0,0,0,201,0;0,0,0,201,0",
  "barType": "9;0", "cis": "2,60,900", "tx": "0,0"},
 {"barrageid": 1003, "xyz": "10;-20;0", "xyridt": "30,40,0,201,0",
  "barType": "53;300,0.5,0.2,5", "cis": "1,60,600", "tx": "0,0"},
 {"barrageid": 1004, "xyz": "0;0;0", "xyridt": "0,0,0,201,0;0,0,0,201,0.05",
  "barType": "1;0", "cis": "3,600,400", "tx": "0,0"},
 {"barrageid": 1201, "xyz": "0;0;0", "xyridt": "0,0,0,206,0",
  "barType": "4;0", "cis": "1,1000,600", "tx": "0,0"},
 {"barrageid": 1301, "xyz": "0;0;0", "xyridt": "0,0,0,210,0",
  "barType": "8;0", "cis": "1,30,600", "tx": "0,0"},
 {"barrageid": 2001, "xyz": "0;0;0", "xyridt": "0,0,30,205,0",
  "barType": "1;0", "cis": "1,90,800", "tx": "0,0"},
 {"barrageid": 2201, "xyz": "0;0;0", "xyridt": "0,0,0,202,0;0,0,0,202,0;0,0,0,202,0;0,0,0,202,0;0,0,0,202,0",
  "barType": "13;0", "cis": "1,240,854", "tx": "0,0"},
 {"barrageid": 2301, "xyz": "10;20;0", "xyridt": "30,40,15,202,0",
  "barType": "14;0", "cis": "1,200,700", "tx": "0,0"},
 {"barrageid": 3001, "xyz": "0;0;0", "xyridt": "0,0,0,205,0",
  "barType": "1;0", "cis": "3,300,600", "tx": "0,0"},
 {"barrageid": 3101, "xyz": "0;0;0", "xyridt": "-60,-120,0,207,0;60,-120,0,207,0",
  "barType": "52;0", "cis": "1,900,600", "tx": "0,0"},
 {"barrageid": 3201, "xyz": "0;0;0", "xyridt": "0,0,0,208,0",
  "barType": "55;0,80,400,0.2", "cis": "1,300,600", "tx": "0,0"},
 {"barrageid": 3301, "xyz": "0;0;0", "xyridt": "-30,0,30,209,0;0,0,0,209,0;30,0,-30,209,0",
  "barType": "56;0,0,500", "cis": "2,300,600", "tx": "0,0"},
 {"barrageid": 9300, "xyz": "0;0;0", "xyridt": "0,0,0,201,0",
  "barType": "1;0", "cis": "1,60,900", "tx": "0,0"},
 {"barrageid": 9304, "xyz": "40;0;0", "xyridt": "10,-5,20,201,0",
  "barType": "1;0", "cis": "1,150,900", "tx": "0,0"}
])");
    }

    // A battle plane of the fighter that fires.
    MyPlane* firingPlane(int fighter, bool inBattle = true) {
        // The plane is used without a null check, so the fighter must be one whose four pieces can
        // be built.
        MyPlane* plane = addPlane(fighter, inBattle);
        plane->setLauchBullet(true);
        return plane;
    }
};
