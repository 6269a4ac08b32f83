#!/usr/bin/python3
"""Reduces a font to the characters the form can show, as WOFF2.

    subset_font.py FONT.ttf OUTPUT.woff2

The form shows its own German texts and whatever is typed into its fields:
printable ASCII and Latin-1 cover both (a character outside falls back to
the browser's sans-serif). Hinting is kept: at the form's 11 pixels it
decides how the text looks on Windows.
"""
import sys

from fontTools import subset

CHARACTERS = "U+0020-007E,U+00A0-00FF"


def main():
    font, output = sys.argv[1:3]
    subset.main([font, "--unicodes=" + CHARACTERS, "--flavor=woff2", "--layout-features=kern",
                 "--name-IDs=*", "--drop-tables+=FFTM", "--output-file=" + output])


if __name__ == "__main__":
    main()
