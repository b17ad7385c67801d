#!/usr/bin/env python3
"""Writes what the evolution screen shows beyond the other generators' content: the frame's title
text, big button and captions, the pointer lines of the four figures, the rows' star ranks, status
mark, arrow, soul bar and second button caption, and the texts of the figures' captions, the star
caption and the top-star and missing-souls messages. The frames join the sheets that the start-up
loading screen loads and the texts the text table, adding only what they lack, so run it after the
other generators (their sheets are packed again with these frames added), again after changing a
table below.

usage: evolution_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import json
import os
import sys

from chapter_content import merge_frames
from endless_content import add_texts

TOP_STAR = 4

FRAMES = {
    "images/ui/main_ui100.": [("mui100_txt2.png", 120, 30), ("mui_bnt1_3.png", 200, 64),
                              ("mui_bnt1_4.png", 200, 64), ("mui_txt1_3.png", 120, 36),
                              ("mui_txt1_4.png", 120, 36), ("line_atk1.png", 120, 30),
                              ("line_atk2.png", 120, 20), ("line_atk3.png", 120, 50),
                              ("line_atk4.png", 120, 54), ("mui_jj_yes1.png", 60, 60),
                              ("mui_up_jt1.png", 20, 16), ("xhs_bg0.png", 160, 16),
                              ("xhs_bg1.png", 160, 16)]
                             + [("sjc_%d.png" % star, 24, 24) for star in range(TOP_STAR + 1)],
    # Beside the evolve button's other caption.
    "images/ui/main_ui101.": [("mui_txt2_4.png", 60, 20)],
}

TEXTS = {
    "zzl": "Combat power:", "fsjc": "Level bonus:", "zjgj": "Body attack:",
    "ljgj": "Wingman attack:", "fwqgj": "Side weapon attack:", "zjsm": "Armour hit points:",
    "sxjc": "Star rank:", "zbydmx": "Top star reached", "xhslbz": "Not enough star souls",
}


def missing_texts(root):
    with open(os.path.join(root, "json", "dic_my.json"), encoding="utf-8") as source:
        have = json.load(source)
    return {key: text for key, text in TEXTS.items() if key not in have}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    for sheet, frames in FRAMES.items():
        merge_frames(root, sheet, frames)
    add_texts(root, missing_texts(root))


if __name__ == "__main__":
    main()
