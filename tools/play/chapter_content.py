#!/usr/bin/env python3
"""Writes what the first chapter's stage map and its stages need: the stage spots and link angles
of the stage table (stage 1 under the new player's first pointer, the hard stage beside stage 3),
the map's frames (stage digits, page dots, stars) and the pre-battle dialog's frame pieces merged
into the menu sheets, the map armature's movements, the open stage's particles, the dialog's
caption texts, the pictures and decorations of stages 2 and 3's backgrounds and their bosses'
part movements, and the scripts of stages 4 to 6 on the planes, tracks, barrages and boss of the
other generators. Run it after stage_content.py, again after changing a table below.

usage: chapter_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import json
import math
import os
import re
import sys

from player_content import update_rows
from road_content import export, jpeg, pack, plist, png, write, ATLAS_WIDTH
from stage_content import BACKGROUND_ID, BOSS_ID, BOSS_WEAPON_SET, entry, group

# Page-local map spots (x, y from the map's bottom) of stages 1 to 6 and of the hard stage 1001.
# The map stands 27 points above the screen's bottom, so stage 1 lies under the first pointer at
# (100, 620) on the screen.
SPOTS = {1: (100, 593), 2: (240, 520), 3: (380, 440), 4: (260, 350), 5: (120, 260),
         6: (260, 170), 1001: (420, 560)}
MAP_HEIGHT = 800
# A fresh set rates 320: the first stage asks for less, so that a new player's start button goes
# straight into the battle, under the pointer that shows it.
FIRST_STAGE_POWER = 300

# Frames by sheet: the map's in the stage sheet, the dialog frame's pieces beside the others.
FRAMES = {
    "images/ui/gk_ui100.": [("num1_%d.png" % d, 16, 22) for d in range(10)] + [
        ("map_num1.png", 10, 10), ("map_num2.png", 10, 10),
        ("map_ui_stars1.png", 20, 20), ("map_ui_stars2.png", 20, 20),
        ("boss_atk_icon.png", 40, 40), ("boss_atk_type1.png", 64, 32),
        ("boss_atk_type2.png", 64, 32)],
    # The decorations of stages 2 and 3's backgrounds.
    "images/bg/bg101.": [("cloud01.png", 240, 120), ("cloud02.png", 240, 120),
                         ("island01.png", 200, 160), ("island02.png", 200, 160),
                         ("rock01.png", 160, 160)],
    "images/ui/main_ui100.": [
        ("mui100_1_1.png", 220, 48), ("mui100_1_3.png", 220, 48), ("mui100_1_4.png", 220, 48),
        ("mui100_4_2.png", 160, 40), ("mui100_2_2.png", 160, 48), ("mui100_3_2.png", 160, 48),
        ("mui100_3_4.png", 160, 48), ("mui_line2.png", 400, 4)],
}

# The map armature: stage markers (open, passed, unlocking), links (dark, lighting up, lit),
# locked and special entries; the unlocking and lighting-up movements play once.
MAP_EXPORT = ("animation/ui/battle_map_ui.ExportJson", 60, (-40, -40, 80, 80),
              [("anin101_1", 60, True)] +
              [("anin1_%d" % k, 40, True) for k in range(1, 5)] +
              [("anin2_%d" % k, 40, True) for k in range(1, 4)] +
              [("anin3_%d" % k, 30, False) for k in range(1, 5)] +
              [("anin4_1", 40, True), ("anin4_2", 30, False), ("anin4_3", 40, True),
               ("anin9_1", 40, True), ("anin9_2", 40, True), ("anin100_1", 40, True)])

# The sea and the canyon that stages 2 and 3 scroll, two screen-wide rows each.
PICTURES = {"images/bg/sea01.jpg": (480, 427), "images/bg/canyon01.jpg": (480, 427)}

# The part movements of boss weapon set 1, which the bosses of stages 2 and 3 carry.
BOSS_EXPORTS = ["animation/boss/boss_a1.ExportJson", "animation/boss/boss_b1.ExportJson"]
PART_MOVEMENTS = [("part_a_idle", 60, True), ("part_a_atk", 30, False),
                  ("part_a2_change", 40, False), ("part_a2_idle", 60, True),
                  ("part_a2_atk", 30, False), ("part_b_idle", 60, True), ("part_b_atk", 30, False)]

PARTICLE = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
            '    <key>duration</key>\n    <real>-1</real>\n</dict>\n</plist>\n')

TEXTS = {"enemyATK": "Recommended power", "passInfo": "Briefing", "maxScore": "Best score"}


def give_part_movements(root, path):
    """Adds the movements the export lacks; the ones it has stay as they are."""
    with open(os.path.join(root, path), encoding="utf-8") as source:
        data = json.load(source)
    have = {m["name"] for m in data["movements"]}
    data["movements"] += [{"name": n, "frames": f, "loop": loop}
                          for n, f, loop in PART_MOVEMENTS if n not in have]
    write(root, path, json.dumps(data, indent=2) + "\n")


def line_angle(a, b):
    """The link's rotation in degrees clockwise from the x axis, from spot a to spot b."""
    return round(-math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])), 1)


def stage_rows():
    rows = []
    for gkid, (x, y) in SPOTS.items():
        row = {"gkid": gkid, "spot_xy": "%d;%d" % (x, MAP_HEIGHT - y)}
        if gkid == 1:
            row["combat"] = FIRST_STAGE_POWER
        if gkid + 1 in SPOTS and gkid < 6:
            row["lineR"] = line_angle((x, y), SPOTS[gkid + 1])
        rows.append(row)
    return rows


def merge_frames(root, sheet, frames):
    """Adds the frames a sheet lacks and packs it again; the frames it has keep their sizes."""
    path = os.path.join(root, sheet + "plist")
    with open(path, encoding="utf-8") as source:
        text = source.read()
    found = re.findall(r"<key>([^<]+\.png)</key>\s*<dict>\s*<key>frame</key>"
                       r"<string>\{\{\d+,\d+\},\{(\d+),(\d+)\}\}</string>", text)
    have = [(name, int(w), int(h)) for name, w, h in found]
    names = {name for name, _, _ in have}
    rects, height = pack(have + [f for f in frames if f[0] not in names])
    write(root, sheet + "plist", plist(rects, os.path.basename(sheet) + "png"))
    write(root, sheet + "png", png(ATLAS_WIDTH, height))


def wave(first, plane, hp, count, spacing, track="1;0", barrage="101,0,10", drop="0;1,0,0;100"):
    return [entry(first + i, plane, track, "%d;0" % hp, drop, (80 + spacing * i, 0, 4 * i),
                  (80 + spacing * i, 1100, 10), barrage) for i in range(count)]


def boss(ident, hp, drop="5;5,3,1;2000"):
    return entry(ident, BOSS_ID, "5;-1", "%d;3;0" % hp, drop, (240, -100, 0), (240, -300, 10),
                 "142,0,30;145,0,30", loop=-1, anin="gun_l_open,idle")


def script(waves, boss_name, boss_hp):
    groups = [group(i + 1, w, delay=20 if i else 0, dtype=1 if i else 2)
              for i, w in enumerate(waves)]
    groups.append(group(len(waves) + 1, [boss(50, boss_hp)],
                        kind="1;5;%s;0;%d" % (boss_name, BOSS_WEAPON_SET), bgs="1,3;3.5,1"))
    return {"bg": BACKGROUND_ID, "music": "bgm_stage01.mp3", "bossMusic": "bgm_boss01.mp3",
            "data": groups}


# Stage 4: small fighters and the weaving pair; stage 5 adds the turning fighter and crossing
# lines; stage 6, the chapter's last, sends denser waves before a tougher boss.
STAGES = {
    4: script([wave(1, 42, 40, 4, 100),
               [entry(10, 40, "41;0", "90;0", "5;2,1,0;300", (120, 0, 0), (120, 1100, 10),
                      "102,0,10", anin="hit,fly"),
                entry(11, 40, "41;0", "90;0", "0;2,1,0;300", (360, 0, 5), (360, 1100, 10),
                      "102,0,10", anin="hit,fly")],
               wave(20, 7, 60, 3, 150, track="40;0", barrage="106,0,10")],
              "Salt Warden", 7000),
    5: script([wave(1, 42, 50, 4, 100),
               [entry(10, 41, "43;0", "140;0", "6;1,1,0;300", (240, 0, 0), (240, 1100, 10),
                      "104,0,12;105,0,12", loop=2)],
               wave(20, 42, 50, 3, 150, track="42;0"),
               wave(30, 7, 70, 3, 150, track="40;0", barrage="106,0,10")],
              "Reef Warden", 8000),
    6: script([wave(1, 42, 60, 4, 100),
               [entry(10, 40, "41;0", "110;0", "5;2,1,0;300", (120, 0, 0), (120, 1100, 10),
                      "102,0,10#103,5,10", anin="hit,fly"),
                entry(11, 41, "43;0", "160;0", "6;1,1,0;300", (240, 0, 5), (240, 1100, 10),
                      "104,0,12;105,0,12", loop=2),
                entry(12, 40, "41;0", "110;0", "0;2,1,0;300", (360, 0, 10), (360, 1100, 10),
                      "102,0,10", anin="hit,fly")],
               wave(20, 7, 80, 3, 150, track="40;0", barrage="106,0,10"),
               wave(30, 42, 60, 4, 100)],
              "Canyon Warden", 9000),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    update_rows(root, "dic_gk.json", "gkid", stage_rows())
    for sheet, frames in FRAMES.items():
        merge_frames(root, sheet, frames)
    for path in BOSS_EXPORTS:
        give_part_movements(root, path)
    for picture, (width, height) in PICTURES.items():
        write(root, picture, jpeg(width, height))
    path, rate, bounds, movements = MAP_EXPORT
    write(root, path, export(path, rate, bounds, movements))
    for kind in (1, 2, 3):
        write(root, "animation/ui/map_tx1_%d.plist" % kind, PARTICLE)
    with open(os.path.join(root, "json", "dic_my.json"), encoding="utf-8") as source:
        texts = json.load(source)
    texts.update(TEXTS)
    write(root, "json/dic_my.json", json.dumps(texts, indent=1, ensure_ascii=False) + "\n")
    for number, data in STAGES.items():
        write(root, "stage/stage%02d.json" % number, json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
