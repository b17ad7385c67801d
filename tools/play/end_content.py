#!/usr/bin/env python3
"""Writes the content of the stage end: the sky picture that the closing sprint scrolls. Only its
size is ever read, so it is a blank picture generated here; run it again after changing its size.

usage: end_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import os
import sys

from road_content import jpeg, write

# The sky of the sprint: one tile; the battle stacks as many as the screen needs.
SKY = ("images/bg/bg999.jpg", 480, 512)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    path, width, height = SKY
    write(root, path, jpeg(width, height))


if __name__ == "__main__":
    main()
