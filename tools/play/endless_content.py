#!/usr/bin/env python3
"""Writes the endless mode's content: the twenty segments of its pool ("json/endless/endless%03d.json":
1 to 4, 101 to 104, 201 to 212) as short scripts of our own with their backgrounds, the table of
pre-run buffs, the texts of the endless entry dialog, the achievements and the shop, and the
frames and pictures of those windows and of the leaderboard rise pop-up. The frames join the
menu sheet of road_content.py, so run it after the other generators (it names their planes,
barrages, tracks and boss), again after changing a table below.

Hit points of a segment's entries are hit-point classes of the endless layer: 0 the segment's
boss, 1 to 5 multiples of the stage power, 6 a weak enemy; other values stand as they are. The
first pools are light, so that a run reaches the later, harder segments.

usage: endless_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import json
import os
import sys

import road_content
from player_content import update_rows
from road_content import jpeg, png, write
from stage_content import BOSS_ID, BOSS_WEAPON_SET, entry, group

MENU_SHEET = "images/ui/main_ui100."

# The windows' frames: (name, width, height).
FRAMES = [
    # The large windows' frame and titles, the achievement rows and the shop rows.
    ("mui100_1_1.png", 260, 60), ("mui100_2_1.png", 480, 80), ("mui100_3_1.png", 480, 80),
    ("mui100_4_1.png", 480, 40), ("mui100_txt6.png", 160, 40), ("sctxt.png", 160, 40),
    ("mui_txt2_5.png", 100, 30), ("mui_txt2_6.png", 100, 30), ("scbt1.png", 80, 80),
    ("scbt2.png", 445, 90), ("scbt3.png", 445, 90), ("scbt5.png", 140, 50),
    ("scbt6.png", 140, 50), ("sctxt1.png", 80, 30)] + [
    ("sctxt_%d.png" % row, 160, 30) for row in range(1, 6)] + [
    # The endless entry dialog.
    ("mui100_txt9.png", 160, 40), ("wjui1_5.png", 32, 32), ("mui101_1.png", 440, 84),
    ("mui_txt2_15.png", 100, 30), ("mui_txt2_16.png", 100, 30)] + [
    ("wj_icon%d.png" % medal, 40, 40) for medal in range(1, 4)] + [
    # The leaderboard rise pop-up.
    ("pm_bg1.png", 400, 120), ("pm_up.png", 40, 40), ("pm_down.png", 40, 40),
    ("pm_txt1.png", 300, 80), ("pm_txt2.png", 60, 24),
]

PICTURES = {"images/ui/zjgnbg.jpg": (480, 854), "images/skill/104.jpg": (80, 80),
            "images/skill/500.jpg": (80, 80), "images/skill/501.jpg": (80, 80)}

TEXTS = {
    "dic10044": "Coming soon", "dic10063": "Progress", "dic10064": "In progress",
    "dic10065": "Done", "dicwj_1_1": "Random buff", "dicwj_1_2": "A bonus for the next run",
    "dicwj_2_1": "Start sprint", "dicwj_2_2": "Dash past the first 13 waves",
}

# Buff id k is the k-th row. Types: 1 and 6 score, 2 and 7 attack (6 and 7 for VIPs only),
# 3 reward multiplier, 4 a kind of pieces at star rank 4 (ids 9 to 12), 5 a trial fighter.
BUFFS = [
    (1, 20, "Score +20% for this run"), (2, 20, "Attack +20% for this run"),
    (3, 2, "Double rewards for this run"), (5, 101, "Fly fighter 101 for this run"),
    (5, 102, "Fly fighter 102 for this run"), (6, 50, "VIP: score +50% for this run"),
    (7, 50, "VIP: attack +50% for this run"), (5, 103, "Fly fighter 103 for this run"),
    (4, 0, "Body at star rank 4"), (4, 0, "Wingmen at star rank 4"),
    (4, 0, "Side weapon at star rank 4"), (4, 0, "Armour at star rank 4"),
]

# Three grounds of the stage's two pictures, one per pool, each scrolling faster than the last.
BACKGROUNDS = [
    {"bg": 21, "bg_c": "101,1,5,-1", "bg_i1": "102,1", "bg_i2": "0", "bg_v1": "10,100,300",
     "bg_v2": "0"},
    {"bg": 22, "bg_c": "101,1,7,-1", "bg_i1": "102,1", "bg_i2": "0", "bg_v1": "14,100,300",
     "bg_v2": "0"},
    {"bg": 23, "bg_c": "101,1,9,-1", "bg_i1": "102,1", "bg_i2": "0", "bg_v1": "18,100,300",
     "bg_v2": "0"},
]


def line(first_id, plane, count, hp, spread, y_exit=1100, track="1;0", waves="101,0,10"):
    """A line of `count` enemies down the screen, one every `spread` fifths of a second."""
    step = 360 // max(1, count - 1) if count > 1 else 0
    return [entry(first_id + i, plane, track, hp, "0;1,0,0;100", (60 + step * i, 0, spread * i),
                  (60 + step * i, y_exit, 10), waves) for i in range(count)]


def crossing(first_id, hp):
    """Two pairs on crossing tracks."""
    return [
        entry(first_id, 42, "42;0", hp, "0;1,0,0;150", (440, 0, 0), (40, 1100, 10), "101,0,10"),
        entry(first_id + 1, 7, "40;0", hp, "1;1,1,0;150", (80, 0, 5), (80, 1100, 10), "106,0,10"),
        entry(first_id + 2, 42, "42;0", hp, "0;1,0,0;150", (440, 0, 10), (40, 1100, 10),
              "101,0,10"),
        entry(first_id + 3, 7, "40;0", hp, "1;1,1,0;150", (380, 0, 15), (380, 1100, 10),
              "106,0,10"),
    ]


def heavies(first_id, hp):
    """Two armature fighters that weave, one with a fire-up drop."""
    return [
        entry(first_id, 40, "41;0", hp, "5;2,1,0;300", (120, 0, 0), (120, 1100, 10),
              "102,0,10#103,5,10", anin="hit,fly"),
        entry(first_id + 1, 41, "43;0", hp, "6;1,1,0;300", (360, 0, 5), (360, 1100, 10),
              "104,0,12;105,0,12", loop=2),
    ]


def boss(first_id, hp, name):
    return group(0, [entry(first_id, BOSS_ID, "5;-1", hp, "5;5,3,1;2000", (240, -100, 0),
                           (240, -300, 10), "142,0,30;145,0,30", loop=-1,
                           anin="gun_l_open,idle")],
                 kind="1;5;%s;0;%d" % (name, BOSS_WEAPON_SET), bgs="1,3;3.5,1")


def numbered(groups):
    for number, each in enumerate(groups, start=1):
        each["stage"] = number
    return groups


def segment(number):
    """The groups of one segment: pool 1 light waves of weak enemies; pool 101 waves scaled by
    the stage power and a boss of fixed hit points; pool 201 more waves, of classes 1 to 4,
    before the segment's boss (class 0), so that the shuffle of the later segments has groups to
    swap."""
    variant = number % 100
    if number < 100:
        groups = [group(0, line(1, 42, 3 + variant % 2, "6;0", 4)),
                  group(0, crossing(10, "30;0")),
                  group(0, line(20, 42, 4, "6;0", 3, track="3;0"))]
        if variant % 2 == 0:
            groups.append(group(0, heavies(30, "60;0")))
    elif number < 200:
        groups = [group(0, line(1, 42, 4, "6;0", 3)),
                  group(0, heavies(10, "5;0")),
                  group(0, crossing(20, "6;0")),
                  boss(30, "8000;3;0", "Sky Warden")]
    else:
        groups = [group(0, line(1, 42, 5, "4;0", 3)),
                  group(0, crossing(10, "3;0")),
                  group(0, heavies(20, "%d;0" % (1 + variant % 2))),
                  group(0, line(30, 42, 4, "6;0", 2, track="4;0"))]
        groups += [group(0, crossing(40 + 10 * k, "2;0")) for k in range(variant % 3)]
        groups.append(boss(90, "0;3;0", "Warden %d" % variant))
    background = 21 if number < 100 else 22 if number < 200 else 23
    return {"bg": background, "music": "bgm_stage01.mp3", "bossMusic": "bgm_boss01.mp3",
            "data": numbered(groups)}


POOL = list(range(1, 5)) + list(range(101, 105)) + list(range(201, 213))


def add_frames(root):
    frames = road_content.SHEETS[MENU_SHEET] + [f for f in FRAMES
                                                 if f[0] not in
                                                 [g[0] for g in road_content.SHEETS[MENU_SHEET]]]
    rects, height = road_content.pack(frames)
    write(root, MENU_SHEET + "plist",
          road_content.plist(rects, os.path.basename(MENU_SHEET) + "png"))
    write(root, MENU_SHEET + "png", png(road_content.ATLAS_WIDTH, height))


def add_texts(root, new_texts=None):
    """Merges texts into the text table, keeping its indent."""
    path = os.path.join(root, "json", "dic_my.json")
    with open(path, encoding="utf-8") as source:
        text = source.read()
    texts = json.loads(text)
    indent = next((k for k in range(1, 5) if json.dumps(texts, indent=k, ensure_ascii=False)
                   + "\n" == text), 1)
    texts.update(TEXTS if new_texts is None else new_texts)
    write(root, "json/dic_my.json", json.dumps(texts, indent=indent, ensure_ascii=False) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    add_frames(root)
    for path, (w, h) in PICTURES.items():
        write(root, path, png(w, h) if path.endswith(".png") else jpeg(w, h))
    add_texts(root)
    write(root, "json/dic_endless_Buff.json", json.dumps(
        [{"id": k, "type": t, "num": n, "info": info}
         for k, (t, n, info) in enumerate(BUFFS, start=1)], indent=1) + "\n")
    update_rows(root, "dic_bg_stage.json", "bg", BACKGROUNDS)
    for number in POOL:
        write(root, "json/endless/endless%03d.json" % number,
              json.dumps(segment(number), indent=1) + "\n")


if __name__ == "__main__":
    main()
