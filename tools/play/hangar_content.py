#!/usr/bin/env python3
"""Writes the frames the hangar's screens name that no other generator gives: the backpack's title
and tab captions, the carousel's lock key and plane names, the showcase's stand-in plane and the
growth panel's half star. They join a sheet that the start-up loading screen loads, adding only
what it lacks, so run it after the other generators (the sheet is packed again with these frames
added), again after changing the table below.

usage: hangar_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import os
import sys

from chapter_content import merge_frames

FRAMES = {
    "images/ui/main_ui101.": [("mui100_txt5.png", 120, 30), ("mui_txt1_7.png", 80, 24),
                              ("mui_txt1_8.png", 80, 24), ("mui_txt4_1.png", 80, 24),
                              ("mui_txt4_2.png", 80, 24), ("ps_key2.png", 40, 48),
                              ("ps104_s.png", 160, 160), ("stars_eq1.png", 12, 24)]
                             + [("pid_%d.png" % plane, 120, 30) for plane in range(100, 104)],
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    for sheet, frames in FRAMES.items():
        merge_frames(root, sheet, frames)


if __name__ == "__main__":
    main()
