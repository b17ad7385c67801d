#!/usr/bin/env python3
"""Writes the content of the player's four fighters: the armature exports of the bodies, the
escorts, the side weapons and the armours, and the rows of the fighter dictionary, the barrages and the bullets for the four planes
with their five pieces (body, two escorts of one id, side weapon, armour). Rows of other ids in
those tables are kept as they are. Everything is generated here, so the files are our own; run it
again after changing a table below, then road_content.py, which gives the bullets their frames
and movements.

usage: player_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road_content  # noqa: E402  (shares the export writer)

NAMES = ["falcon", "hornet", "raven", "phoenix"]

# Body movements: ordinary, eruption in, erupting, eruption out, super-skill states, the overlay,
# the climb off the top of the screen after a won stage.
BODY_MOVES = [("anin_1", 24, True), ("anin_2", 18, False), ("anin_3", 24, True),
              ("anin_4", 18, False), ("anin_10", 18, False), ("anin_11", 24, True),
              ("anin_12", 18, False), ("anin_100", 30, True), ("flyaway", 24, True)]
# Escort movements: the left side's and the mirrored right side's.
WING_MOVES = [("anin_%d" % (base + side), frames, loop)
              for side in (0, 10)
              for base, frames, loop in ((1, 24, True), (2, 18, False), (3, 24, True),
                                         (4, 18, False))]
# Side weapons and armours have no visual on the plane; their exports show the piece on its own.
PIECE_MOVES = [("anin_1", 24, True)]

# What the super skills play on a body's export besides the body itself: the hornet's puppet
# guards and ring effects, and the phoenix's armour plates.
SKILL_MOVES = {
    1: [("hot1_1", 30, True), ("hot1_2", 30, True), ("hot1_3", 24, True),
        ("hot1_4", 18, False)],
    3: [("anin_%d_%d" % (stage, part), 30, True) for stage, part in
        ((10, 1), (10, 2), (10, 3), (11, 1), (12, 1), (13, 1), (14, 1), (14, 2))] +
       [("anin_15_1", 24, False), ("anin_15_2", 30, True), ("anin_15_3", 24, False)],
}

EXPORTS = [
    ("animation/fighter/fighter1_%d.ExportJson" % (v + 1), 60, (-60, -60, 120, 120),
     BODY_MOVES + SKILL_MOVES.get(v, []))
    for v in range(4)
] + [
    ("animation/fighter/wingman1_%d.ExportJson" % (v + 1), 60, (-30, -30, 60, 60), WING_MOVES)
    for v in range(4)
] + [
    ("animation/fighter/%s1_%d.ExportJson" % (kind, v + 1), 60, (-30, -30, 60, 60), PIECE_MOVES)
    for kind in ("side", "armor") for v in range(4)
]

# Bullets of the pieces: (id, kind, image, half width, half height, trail particle).
BULLETS = [
    (201, 2, "pb_shot1", 8, 16, ""), (202, 2, "pb_shot2", 10, 18, "3"),
    (203, 3, "pb_missile1", 8, 14, "2"), (205, 2, "pb_wing1", 6, 12, ""),
    (206, 2, "j200_1", 20, 90, ""), (207, 2, "blast1", 24, 24, ""),
    (208, 2, "pb_guided1", 6, 12, ""), (209, 2, "pb_follow1", 6, 12, ""),
    (210, 1, "pb_beam1", 8, 16, ""),
    # The catch chain's link.
    (804, 1, "catch_link", 8, 25, ""),
]


def shots(*items):
    """Shot entries (x, y, angle, bullet, delay) as the barrage table writes them."""
    return ";".join("%g,%g,%g,%d,%g" % item for item in items)


def spread(count, bullet, step=14, delay=0):
    half = (count - 1) / 2.0
    return shots(*[((i - half) * step, 0, 0, bullet, delay) for i in range(count)])


def fan(count, bullet, degrees=8):
    half = (count - 1) / 2.0
    return shots(*[(0, 0, (i - half) * degrees, bullet, 0) for i in range(count)])


def barrage(bid, kind, params, entries, count, interval, speed, effects="0,0", start="0;20;0"):
    return {"barrageid": bid, "xyz": start, "xyridt": entries, "barType": "%d;%s" % (kind, params),
            "cis": "%d,%g,%g" % (count, interval, speed), "tx": effects}


def rated(first, make):
    """Five barrages, one per fire rating, ids first to first + 4."""
    return [make(first + r, r + 1) for r in range(5)]


BARRAGES = (
    # Falcon body: straight volleys widening with the rating.
    rated(1001, lambda b, r: barrage(b, 1, "0", spread(2 * r - 1, 201), 1, 60, 900, "muzzle_a,4"))
    # Hornet body: a fan of straight shots.
    + rated(1101, lambda b, r: barrage(b, 1, "0", fan(r + 1, 201), 1, 70, 900, "muzzle_a,4"))
    # Raven body: a segmented laser, wider with the rating.
    + rated(1201, lambda b, r: barrage(b, 4, "0", spread(1 if r < 4 else 2, 206, 20), 1, 600,
                                       600, "muzzle_l,5"))
    # Phoenix body: one persistent beam.
    + rated(1301, lambda b, r: barrage(b, 8, "0", shots((0, 0, 0, 210, 0)), 1, 30, 600 + 50 * r,
                                       "0,0"))
    # Escorts: falcon straight, hornet seeking, raven five-lane curves, phoenix curved homing.
    + rated(2001, lambda b, r: barrage(b, 1, "0", spread(1 if r < 3 else 3, 205, 8), 1, 90, 800))
    + rated(2101, lambda b, r: barrage(b, 3, "0", fan(1 if r < 3 else 2, 205, 12), 1, 150, 700,
                                       start="0;10;1"))
    + rated(2201, lambda b, r: barrage(b, 13, "0", spread(min(r + 1, 5), 202, 6), 1, 240, 700))
    + rated(2301, lambda b, r: barrage(b, 14, "0", fan(2, 202, 40), 1, 200, 700, "muzzle_b,0",
                                       start="0;10;0"))
    # Side weapons: falcon aimed, hornet blasts, raven guided, phoenix follow curves.
    + rated(3001, lambda b, r: barrage(b, 2, "0", spread(1 if r < 3 else 2, 203, 20), 1, 240,
                                       600))
    + rated(3101, lambda b, r: barrage(b, 52, "0", shots((-60, -120, 0, 207, 0),
                                                         (60, -120, 0, 207, 0.2)), 1, 900, 600,
                                       start="0;0;0"))
    + rated(3201, lambda b, r: barrage(b, 55, "0,80,400,0.2", spread(1 if r < 4 else 2, 208, 16),
                                       1, 300, 600))
    + rated(3301, lambda b, r: barrage(b, 56, "0,0,500", shots((-30, 0, 30, 209, 0),
                                                               (30, 0, -30, 209, 0)), 2, 300,
                                       600))
    # Special and super-skill barrages of the pieces.
    + [barrage(9000, 1, "0", fan(3, 201, 10), 1, 120, 900, "0,0", "20;0;0"),
       barrage(9200, 1, "0", fan(7, 201, 8), 1, 60, 900, "muzzle_a,4"),
       barrage(9201, 1, "0", spread(3, 205, 8), 1, 90, 800),
       barrage(9202, 2, "0", spread(3, 203, 20), 1, 200, 600),
       barrage(9203, 2, "0", fan(2, 201, 20), 1, 200, 700, "0,0", "30;0;0"),
       barrage(9300, 1, "0", fan(5, 201, 6), 1, 60, 900, "muzzle_a,4"),
       barrage(9302, 14, "0", fan(2, 202, 40), 1, 150, 700),
       barrage(9303, 56, "0,0,500", shots((-30, 0, 30, 209, 0), (30, 0, -30, 209, 0)), 2, 200,
               600),
       barrage(9304, 6, "0,600", fan(2, 201, 15), 1, 150, 900, "0,0", "40;0;0"),
       barrage(8134, 14, "0", fan(2, 202, 40), 1, 200, 700),
       barrage(8234, 56, "0,0,500", shots((0, 0, 0, 209, 0)), 1, 300, 600)]
)

# The pieces: (fid, name, anin, atk, hp, first barrage or None, star, chance, lgxy).
PIECES = []
for v, name in enumerate(NAMES):
    title = name.capitalize()
    PIECES += [
        (100 + v, title + " Body", "fighter1_%d" % (v + 1), 100 + 20 * v, 500 + 50 * v,
         1001 + 100 * v, 1 + v % 2, 0, "%d;-20" % (50 + 5 * v)),
        (200 + v, title + " Wingman", "wingman1_%d" % (v + 1), 40 + 10 * v, 0, 2001 + 100 * v,
         1 + v % 2, 0, "0;0"),
        (300 + v, title + " Side Guns", "side1_%d" % (v + 1), 30 + 10 * v, 0, 3001 + 100 * v,
         1 + v % 2, 0, "0;0"),
        (400 + v, title + " Armour", "armor1_%d" % (v + 1), 0, 200 + 40 * v, None, 1 + v % 2,
         [0, 0, 7, 8][v], "0;0"),
    ]


def update_rows(root, table, key, rows):
    """Replaces the rows of the given ids (keeping each row's other fields), appends new ones."""
    path = os.path.join(root, "json", table)
    with open(path, encoding="utf-8") as source:
        text = source.read()
    data = json.loads(text)
    indent = next((k for k in range(1, 5) if json.dumps(data, indent=k) + "\n" == text), 1)
    by_id = {row[key]: row for row in data}
    for row in rows:
        if row[key] in by_id:
            by_id[row[key]].update(row)
        else:
            data.append(row)
            by_id[row[key]] = row
    road_content.write(root, os.path.join("json", table), json.dumps(data, indent=indent) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    for path, rate, bounds, movements in EXPORTS:
        road_content.write(root, path, road_content.export(path, rate, bounds, movements))
    update_rows(root, "dic_bullet.json", "bulletid",
                [{"bulletid": b, "btype": kind, "img": img, "wh": "%d;%d" % (w, h), "ptx": ptx}
                 for b, kind, img, w, h, ptx in BULLETS])
    update_rows(root, "barrage_a.json", "barrageid", BARRAGES)
    update_rows(root, "dic_fighter.json", "fid", [
        {"fid": fid, "name": title, "anin": anin, "atk": atk, "hp": hp, "star": star,
         "chance": chance, "lgxy": lgxy,
         "bLv": "0" if first is None else ";".join(str(first + r) for r in range(5))}
        for fid, title, anin, atk, hp, first, star, chance, lgxy in PIECES])


if __name__ == "__main__":
    main()
