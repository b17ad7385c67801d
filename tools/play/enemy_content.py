#!/usr/bin/env python3
"""Writes the enemy content of the battle: enemy plane rows with their armature exports and
pictures, enemy bullet rows, one barrage of every bullet pattern type, and flight tracks. Rows are
merged into the data tables by id, so the rows other content owns stay as they are; run it after
player_content.py and before road_content.py (which makes the frames and movements of the bullet
table), again after changing a table below. The other frames these rows show live in the battle
sheets of road_content.py.

usage: enemy_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import json
import os
import sys

from player_content import update_rows
from road_content import export, png, write

# Enemy bullets drawn by the barrages below: (id, kind, image, "half width;half height").
BULLETS = [
    (110, 3, "d8_1_1", "10;10"),
    (111, 2, "anin_2", "8;8"),
]

# Enemy planes: (id, image, kind, scale, explosion, movement, "width;height").
PLANES = [
    (40, "enemy_a1", 2, 1.0, 2, "fly", "64;56"),
    (41, "enemy_a2", 3, 0.9, 2, "", "90;70"),
    (42, "enemy_s3", 1, 1.0, 1, "", "44;44"),
    (1003, "stone3", 1, 1.0, 1, "", "60;60"),
]

# Armature exports of the armature planes: (image, bounds, collider boxes, movements).
PLANE_EXPORTS = [
    ("enemy_a1", (-32, -28, 64, 56), [(-26, -22, 52, 44)], [("fly", 40, True), ("hit", 6, False)]),
    ("enemy_a2", (-45, -35, 90, 70), [(-40, -10, 80, 30), (-14, -32, 28, 64)],
     [("idle", 60, True), ("turn", 30, False)]),
]

# One barrage per bullet pattern type: (id, type;params, "x;y;z" start offset, shots as
# (x, y, angle, bullet, delay), "count,interval,speed", turn pairs for type 7).
# The start offset's y and every shot's y and angle are as the table holds them: y grows
# downward and the loader negates y and the angle.
BARRAGES = [
    (101, "1;0", "0;30;0", [(0, 0, a, 101, 0) for a in (-15, 0, 15)], "3,60,240", None),
    (102, "9;0", "0;20;0", [(0, 0, a, 103, 0) for a in (-60, -30, 0, 30, 60)], "2,90,200", None),
    (103, "2;0.5", "0;30;0", [(-15, 0, 0, 104, 0), (15, 0, 0, 104, 0)], "2,90,300", None),
    (104, "7;0.2", "0;30;0", [(-10, 0, -20, 101, 0), (10, 0, 20, 101, 0)], "2,90,260",
     "-135,80;-225,80"),
    (105, "11;0", "0;30;0", [(0, 0, a, 104, 0) for a in (-10, 0, 10)], "3,45,320", None),
    (106, "12;0.2", "0;0;0",
     [(-60, -20, 0, 101, 0), (-20, -40, 0, 101, 0), (20, -40, 0, 101, 0), (60, -20, 0, 101, 0)],
     "1,60,260", None),
    (107, "13;0", "0;60;0",
     [(-60, -30, 0, 102, 0), (60, -30, 0, 102, 0), (-60, 30, 0, 102, 0), (60, 30, 0, 102, 0)],
     "3,60,240", None),
    (108, "17;15", "0;30;0", [(0, 0, 0, 101, 0.05 * i) for i in range(5)], "2,120,200", None),
    (109, "19;10,20,120", "0;30;0", [(0, 0, a, 103, 0) for a in (-20, 0, 20)], "3,60,150",
     None),
    (110, "21;0", "0;30;0", [(0, 0, 0, 301, 0)], "1,60,220", None),
    (111, "24;0.5,3,2", "0;30;0", [(0, 0, 0, 106, 0)], "1,60,260", None),
    (112, "26;0,2,1,400", "0;30;0", [(0, 0, 0, 103, 0)], "1,60,300", None),
    (113, "61;150,100", "0;30;0", [(0, 0, a, 106, 0) for a in (-20, 0, 20)], "2,90,240",
     None),
    (114, "1;0", "0;30;0", [(-12, 0, 0, 110, 0), (12, 0, 0, 111, 0)], "2,60,280", None),
]

# Flight tracks: (id, moves as x,y,duration,rotation,pause; the table's y grows downward).
TRACKS = [
    (40, "0,300,5,0,10;0,700,10,0,0"),
    (41, "150,200,5,0,5;-300,200,10,0,5;300,200,10,0,5;-150,600,10,0,0"),
    (42, "-400,300,15,30,0;0,600,10,-30,0"),
    (43, "0,250,5,0,5;0,0,5,180,5;0,0,5,-180,5;0,700,10,0,0"),
]


def number(value):
    """The way the tables write numbers: whole values without a fraction."""
    return str(int(value)) if float(value).is_integer() else repr(round(value, 4))


def barrage_row(barrage_id, kind, start, shots, cis, turns):
    row = {
        "barrageid": barrage_id,
        "xyz": start,
        "xyridt": ";".join(",".join(number(v) for v in shot) for shot in shots),
        "barType": kind,
        "cis": cis,
        "tx": "0,0",
    }
    if turns is not None:
        row["rd"] = turns
    return row


def merge_bullets_planes_barrages(root, bullets, planes, barrages):
    """Merges rows in the shapes of BULLETS, PLANES and BARRAGES above."""
    update_rows(root, "dic_bullet.json", "bulletid",
                [{"bulletid": i, "btype": k, "img": img, "wh": wh, "ptx": ""}
                 for i, k, img, wh in bullets])
    update_rows(root, "dic_plane.json", "planeid",
                [{"planeid": i, "img": img, "dir": kind, "ratio": ratio, "bomb": bomb,
                  "anin": anin, "wh": wh} for i, img, kind, ratio, bomb, anin, wh in planes])
    update_rows(root, "barrage.json", "barrageid", [barrage_row(*row) for row in barrages])


def collider(box):
    x, y, w, h = box
    return [[x, y], [x + w, y], [x + w, y + h], [x, y + h]]


def plane_export(name, bounds, boxes, movements):
    data = json.loads(export("animation/enemy/%s.ExportJson" % name, 60, bounds, movements))
    data["bones"] = [{"name": "body", "colliders": [collider(box) for box in boxes]}]
    return json.dumps(data, indent=2) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    merge_bullets_planes_barrages(root, BULLETS, PLANES, BARRAGES)
    update_rows(root, "dic_track.json", "trackid",
                [{"trackid": i, "xytr": moves} for i, moves in TRACKS])
    for name, bounds, boxes, movements in PLANE_EXPORTS:
        write(root, "animation/enemy/%s.ExportJson" % name,
              plane_export(name, bounds, boxes, movements))
    # Pictures of every plain-image plane of the table, where the planes load them.
    with open(os.path.join(root, "json", "dic_plane.json"), encoding="utf-8") as source:
        for row in json.load(source):
            if row["dir"] == 1:
                w, h = (int(float(v)) for v in row["wh"].split(";"))
                write(root, "normal/%s.png" % row["img"], png(w, h))


if __name__ == "__main__":
    main()
