#!/usr/bin/env python3
"""Writes the daily sign-in's content: its title, button captions, day cells and their mark, the
pictures its days show in place of their counts (merged into the menu sheet), the picture of the
random skill a day may bring, and its texts. Run it after the other generators, and again after
changing a table below.

usage: signin_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import json
import os
import sys

from chapter_content import merge_frames
from road_content import jpeg, write

MENU_SHEET = "images/ui/main_ui100."

FRAMES = [("mui100_txt11.png", 120, 30), ("qd_ui1_1.png", 96, 110), ("qd_ui1_2.png", 96, 110),
          ("qd_ui1_3.png", 60, 60), ("qd_vip2.png", 96, 110)] + [
          ("mui_txt1_%d.png" % k, 120, 36) for k in range(50, 54)] + [
          ("day_%s.png" % kind, 40, 20) for kind in ("gold", "item", "skill", "big")]

PICTURES = {"images/skill/9999.jpg": (80, 80)}

TEXTS = {"dic10033": "Sign in every day for a bigger reward"}
TEXTS.update({"dic%d" % (10034 + day): "Day %d" % (day + 1) for day in range(7)})


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    merge_frames(root, MENU_SHEET, FRAMES)
    for picture, (width, height) in PICTURES.items():
        write(root, picture, jpeg(width, height))
    with open(os.path.join(root, "json", "dic_my.json"), encoding="utf-8") as source:
        texts = json.load(source)
    texts.update(TEXTS)
    write(root, "json/dic_my.json", json.dumps(texts, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
