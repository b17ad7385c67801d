#!/usr/bin/env python3
"""Writes our own stage 1: its script (three plain waves, a reinforcement fleet, a scroll-speed
ramp, warning lines and the fight with our boss of boss_content.py under a screen shake), the
fleet it sends, and its background: a sky picture that loops for the whole battle and a cloud
that drifts through it. Rows are merged into the tables by id, so the rows other content owns
stay as they are; run it after the other generators (it names their planes, barrages, tracks,
missiles and boss), again after changing a table below.

usage: stage_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import json
import os
import sys

from player_content import update_rows
from road_content import jpeg, write

BOSS_ID = 1950
BOSS_WEAPON_SET = 2
FLEET_ID = 11
BACKGROUND_ID = 11

# Background pictures: (id, picture name under images/bg/, width, height). Both are image files
# (the table's kind 2, ".jpg"); the sky tiles the screen in two rows.
PICTURES = [
    (101, "stage01_sky", 480, 427),
    (102, "stage01_cloud", 240, 120),
]

# The stage background: one sky layer at z 1 moving 5/5 points a frame for ever, one cloud
# decoration at z 1 drifting 10/5 points a frame, coming back 100 to 300 points above the top.
BACKGROUND = {"bg": BACKGROUND_ID, "bg_c": "101,1,5,-1", "bg_i1": "102,1", "bg_i2": "0",
              "bg_v1": "10,100,300", "bg_v2": "0"}


def entry(ident, plane, track, hp, drop, start, exit, waves, loop=1, anin="-1"):
    """One wave entry; start and exit are (x, y from the top, time in fifths of a second)."""
    return {"id": ident, "pid": plane, "tkid": track, "hp": hp, "drop": drop,
            "sExyt": "%d,%d,%d;%d,%d,%d" % (start + exit), "btA": waves, "bLoop": loop,
            "Anin": anin, "tkid2": "-1", "btA2": "", "Anin2": "-1"}


def group(number, wave, kind="0", dtype=2, delay=0, fleet="-1", gm="-1", bgt="0", bgs="0"):
    return {"stage": number, "delay": delay, "dType": dtype, "isBoss": kind, "fleet": fleet,
            "gm": gm, "bgt": bgt, "bgs": bgs, "data": wave}


# Small fighters down the screen in a row, one every second.
FIRST_WAVE = [entry(i + 1, 42, "1;0", "30;0", "0;1,0,0;100", (120 + 120 * i, 0, 5 * i),
                    (120 + 120 * i, 1100, 10), "101,0,10") for i in range(3)]

# Two armature fighters that play their arrival before they weave, and one that stops and turns.
SECOND_WAVE = [
    entry(4, 40, "41;0", "80;0", "5;2,1,0;300", (120, 0, 0), (120, 1100, 10), "102,0,10#103,5,10",
          anin="hit,fly"),
    entry(5, 40, "41;0", "80;0", "0;2,1,0;300", (360, 0, 5), (360, 1100, 10), "102,0,10",
          anin="hit,fly"),
    entry(6, 41, "43;0", "120;0", "6;1,1,0;300", (240, 0, 10), (240, 1100, 10), "104,0,12;105,0,12",
          loop=2),
]

# Crossing pairs while the warning lines fall.
THIRD_WAVE = [
    entry(7, 42, "42;0", "40;0", "0;1,0,0;150", (440, 0, 0), (40, 1100, 10), "101,0,10"),
    entry(8, 7, "40;0", "60;0", "1;1,1,0;150", (80, 0, 5), (80, 1100, 10), "106,0,10"),
    entry(9, 42, "42;0", "40;0", "0;1,0,0;150", (440, 0, 10), (40, 1100, 10), "101,0,10"),
]

# Our boss comes down, opens its guns and sways for ever; its two parts fight first.
BOSS_WAVE = [
    entry(10, BOSS_ID, "5;-1", "6000;3;0", "5;5,3,1;2000", (240, -100, 0), (240, -300, 10),
          "142,0,30;145,0,30", loop=-1, anin="gun_l_open,idle"),
]

# The reinforcements of the second wave: two small fighters on crossing tracks.
FLEET = {"fleetid": FLEET_ID, "data": [
    entry(1, 42, "3;0", "30;0", "0;1,0,0;100", (80, 0, 0), (380, 1100, 10), "101,0,10"),
    entry(2, 42, "4;0", "30;0", "0;1,0,0;100", (400, 0, 2), (100, 1100, 10), "101,0,10"),
]}

SCRIPT = {
    "bg": BACKGROUND_ID,
    "music": "bgm_stage01.mp3",
    "bossMusic": "bgm_boss01.mp3",
    "data": [
        group(1, FIRST_WAVE),
        # Starts 6 s after the first wave has all flown in, or as soon as it is gone; sends the
        # fleet once it has flown 2 s with all its entries in; the sky
        # speeds up to 200 over 2 s, holds 3 s and eases back over 2 s.
        group(2, SECOND_WAVE, dtype=1, delay=30, fleet="0;%d" % FLEET_ID,
              bgt="2,200;3,200;2,100"),
        group(3, THIRD_WAVE, gm="3;2;1,3"),
        group(4, BOSS_WAVE, kind="1;5;Sky Warden;0;%d" % BOSS_WEAPON_SET, bgs="1,3;3.5,1"),
    ],
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    update_rows(root, "dic_bg_img.json", "bg_id",
                [{"bg_id": i, "btype": 2, "img": name} for i, name, _, _ in PICTURES])
    update_rows(root, "dic_bg_stage.json", "bg", [BACKGROUND])
    for _, name, width, height in PICTURES:
        write(root, "images/bg/%s.jpg" % name, jpeg(width, height))
    update_rows(root, "fleet.json", "fleetid", [FLEET])
    write(root, "stage/stage01.json", json.dumps(SCRIPT, indent=1) + "\n")


if __name__ == "__main__":
    main()
