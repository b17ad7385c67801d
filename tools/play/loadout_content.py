#!/usr/bin/env python3
"""Writes what the super-skill loadout page shows beyond the other generators' content: its title
and big-button captions, the ticked row's background and mark, and the slot frame. The frames
join the menu sheet and the battle sheet that the start-up loading screen loads, so run it after
the other generators (their sheets are packed again with these frames added), again after
changing a table below.

usage: loadout_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import os
import sys

from chapter_content import merge_frames

FRAMES = {
    "images/ui/main_ui100.": [("mui100_txt4.png", 120, 30), ("mui_txt1_5.png", 120, 36),
                              ("mui_txt1_6.png", 120, 36), ("mui101_2.png", 440, 84),
                              ("skill_ep_yes1.png", 40, 40)],
    "images/ui/war_img.": [("skill_box2.png", 84, 84)],
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    for sheet, frames in FRAMES.items():
        merge_frames(root, sheet, frames)


if __name__ == "__main__":
    main()
