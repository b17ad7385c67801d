#!/usr/bin/env python3
"""Gives the skill export the movements the battle's slot skills play: the bomb flash, the turret
bases, both turrets idle and aiming, and the escort fighter. Run it after road_content.py, which
writes the export with the puppet ring's movement; the movements named here are replaced, the
others kept.

usage: skill_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import json
import os
import sys

from road_content import write

EXPORT = "animation/skill/skill_a.ExportJson"

# (name, frames at 60 per second, loops, box while it plays): the flash covers the screen, the
# turrets stand on their bases at the bottom edge.
TURRET = (-30, -60, 60, 120)
SKILL_MOVEMENTS = [
    ("skill100_1", 60, False, (-240, -427, 480, 854)),
    ("skillbg1", 30, True, (-50, -40, 100, 80)),
    ("skill102_1", 30, True, TURRET),
    ("skill102_2", 30, True, TURRET),
    ("skill103_1", 30, True, TURRET),
    ("skill103_2", 30, True, TURRET),
    ("skill104_1", 30, True, (-30, -30, 60, 60)),
]


def movement(name, frames, loop, box):
    x, y, width, height = box
    return {"name": name, "frames": frames, "loop": loop,
            "bounds": {"x": x, "y": y, "width": width, "height": height}}


def give_skill_movements(root):
    path = os.path.join(root, EXPORT)
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    wanted = {entry[0] for entry in SKILL_MOVEMENTS}
    kept = [m for m in data["movements"] if m["name"] not in wanted]
    data["movements"] = kept + [movement(*entry) for entry in SKILL_MOVEMENTS]
    write(root, EXPORT, json.dumps(data, indent=2) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    give_skill_movements(root)


if __name__ == "__main__":
    main()
