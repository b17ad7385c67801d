#!/usr/bin/env python3
"""Writes the gift screen's content: its frames (cell pictures, titles and the buy button's
texts) joined to the menu sheet, the pictures of the random item and the random skill, and the
texts of the online gift's name and countdown. It adds to the sheet as the other generators
left it, so run it after them, again after changing a table below.

usage: gift_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import os
import re
import sys

import road_content
from endless_content import add_texts
from road_content import jpeg, png, write

MENU_SHEET = "images/ui/main_ui100."

# (name, width, height)
FRAMES = [
    ("mui100_txt10.png", 160, 40),
    ("lb_ui1.png", 90, 80), ("lb_ui2.png", 90, 80), ("lb_ui3.png", 90, 80),
    ("lb_txt1.png", 90, 24), ("lb_txt2.png", 90, 24), ("lb_txt3.png", 90, 24),
    ("ui_libao_xschengzhang.png", 90, 24), ("ui_libao_xschaozzhi.png", 90, 24),
    ("mui_txt2_100.png", 100, 30), ("mui_txt2_101.png", 100, 30),
]

PICTURES = {"images/item/9999.jpg": (80, 80), "images/skill/9999.jpg": (80, 80)}

TEXTS = {"wjzxljsj...": "Online gift", "djs": "Ready in %d min %d s"}

FRAME_ENTRY = re.compile(r"<key>([^<]+\.png)</key>\s*<dict>.*?<key>sourceSize</key>"
                         r"<string>\{(\d+),(\d+)\}</string>", re.S)


def sheet_frames(root):
    with open(os.path.join(root, MENU_SHEET + "plist"), encoding="utf-8") as source:
        return [(name, int(w), int(h)) for name, w, h in FRAME_ENTRY.findall(source.read())]


def add_frames(root):
    frames = sheet_frames(root)
    known = {frame[0] for frame in frames}
    frames += [frame for frame in FRAMES if frame[0] not in known]
    rects, height = road_content.pack(frames)
    write(root, MENU_SHEET + "plist",
          road_content.plist(rects, os.path.basename(MENU_SHEET) + "png"))
    write(root, MENU_SHEET + "png", png(road_content.ATLAS_WIDTH, height))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    add_frames(root)
    for path, (w, h) in PICTURES.items():
        write(root, path, jpeg(w, h))
    add_texts(root, TEXTS)


if __name__ == "__main__":
    main()
