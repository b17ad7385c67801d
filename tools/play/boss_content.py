#!/usr/bin/env python3
"""Writes the boss content of the battle: our own boss with two parts, the first of them with two
forms, its weapon set, the barrages that launch the pack's iron ball and missile enemy, and laser
and missile barrages. Rows are merged into the data tables by id like enemy_content.py does;
run it after road_content.py, whose bullet armature it gives the laser's movements.

usage: boss_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import json
import os
import sys

from enemy_content import plane_export, update_bullets_planes_barrages
from player_content import update_rows
from road_content import write

BOSS_ID = 1950

# Bullets: (id, kind, image, "half width;half height").
BULLETS = [
    (120, 3, "laser_e1", "12;20"),
]

# Planes: (id, image, kind, scale, explosion, movement, "width;height"). The iron ball (planes
# 20 and 21, its split) and the missile enemy (plane 30) are the pack's own rows.
PLANES = [
    (BOSS_ID, "boss_c1", 4, 1.0, 3, "idle", "240;180"),
]

# The boss's export: its body and the movements its parts' forms name.
BOSS_EXPORT = ("boss_c1", (-120, -90, 240, 180), [(-110, -80, 220, 160)],
               [("idle", 60, True), ("gun_l_idle", 60, True), ("gun_l_atk", 30, False),
                ("gun_l_open", 40, False), ("gun_l2_idle", 60, True), ("gun_r_idle", 60, True),
                ("gun_r_atk", 30, False)])

# The boss's weapon set: per part its forms as weapon id, priority and share of the boss's hit
# points; the fire particle of each part's wreck.
WEAPON_SET = {"id": 2, "fires": "0;0", "info": "831,1,30#832,1,30;833,10,40"}

# The parts' forms: (id, "x,y,order,mirrored,gap", attack, transition, main, turns, waves).
WEAPONS = [
    (831, "-70,20,2,0,3", "gun_l_atk", "gun_l_idle", "gun_l_idle", "0,0;0", "140,0,30#141,1,30"),
    (832, "-70,20,2,0,2", "gun_l_atk", "gun_l_open", "gun_l2_idle", "20,0.5#-20,0.5;-1",
     "143,0,40;145,0,40"),
    (833, "70,20,1,1,4", "gun_r_atk", "gun_r_idle", "gun_r_idle", "0,0;0", "142,0,50"),
]

# Barrages in the shape of enemy_content.py's: laser, special laser, straight, sliding and curving
# life missiles, the carrier burst, the side chain, and the two launchers, each followed by the
# straight volley its launched enemy fires when it dies (the launcher's id + 1). Life missiles come
# from a pool of sprite bullets, so theirs is the pack's big ball, a sprite bullet.
BARRAGES = [
    (140, "4;0", "0;0;0", [(0, 60, 0, 120, 0)], "1,60,300", None),
    (141, "10;0", "0;0;0", [(0, 60, 0, 120, 0)], "1,60,300", None),
    (142, "15;20", "0;30;0", [(-20, 0, 10, 103, 0), (20, 0, -10, 103, 0.2)], "2,60,220", None),
    (143, "16;15", "0;-80;0", [(-40, 0, 20, 103, 0), (40, 0, -20, 103, 0)], "1,60,240", None),
    (144, "23;25", "0;-200;0", [(-30, 0, 0, 103, 0), (30, 0, 0, 103, 0.3)], "1,60,260", None),
    (145, "18;0.2", "0;30;0",
     [(0, 0, 0, 101, 0), (-30, 0, -20, 101, 0.1), (0, 0, 0, 101, 0.2), (30, 0, 20, 101, 0.3)],
     "1,60,260", None),
    (146, "25;0,2,1,4,1,1,0", "0;0;0", [(0, 0, 0, 101, 0)], "1,60,300", None),
    (147, "20;0.5,800", "0;40;0", [(0, 0, 30, 20, 0)], "1,60,150", None),
    (148, "1;0", "0;0;0", [(0, 0, a, 101, 0) for a in (-30, 0, 30)], "1,60,200", None),
    (149, "22;0.3,300", "0;40;0", [(0, 0, 0, 30, 0)], "1,60,360", None),
    (150, "1;0", "0;0;0", [(0, 0, a, 101, 0) for a in range(-60, 61, 30)], "1,60,200", None),
    # The pack's own laser of boss weapon 803: a laser plays its bullet's movements on the enemy
    # armature bullet, so it fires the laser bullet, not a sprite bullet's picture.
    (4, "4;2,1", "0;-60;0", [(0, 0, 0, 120, 0)], "1,600,400", None),
]

# The laser's movements on the enemy armature bullet: the warm-up, the head and the body play
# once, so that the beam ends with them.
LASER_MOVEMENTS = [("laser_e1", 40, False), ("laser_e1_1", 90, False), ("laser_e1_2", 90, False)]


def give_laser_movements(root):
    path = os.path.join(root, "animation/barrage_tx/pb_class_b.ExportJson")
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    wanted = {name: (frames, loop) for name, frames, loop in LASER_MOVEMENTS}
    kept = [m for m in data["movements"] if m["name"] not in wanted]
    data["movements"] = kept + [{"name": n, "frames": f, "loop": l} for n, f, l in LASER_MOVEMENTS]
    write(root, "animation/barrage_tx/pb_class_b.ExportJson", json.dumps(data, indent=2) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    update_bullets_planes_barrages(root, BULLETS, PLANES, BARRAGES)
    update_rows(root, "dic_boss_hz.json", "id", [WEAPON_SET])
    update_rows(root, "dic_boss_wp.json", "wpid",
          [{"wpid": i, "xycf": xycf, "awp": awp, "a1": a1, "a2": a2, "r": turns, "btA": waves}
           for i, xycf, awp, a1, a2, turns, waves in WEAPONS])
    name, bounds, boxes, movements = BOSS_EXPORT
    data = json.loads(plane_export(name, bounds, boxes, movements))
    write(root, "animation/boss/%s.ExportJson" % name, json.dumps(data, indent=2) + "\n")
    give_laser_movements(root)


if __name__ == "__main__":
    main()
