#!/usr/bin/python3
"""Reduces a font to the characters the form can show in it, as WOFF2.

    subset_font.py regular|bold FONT.ttf OUTPUT.woff2

The regular face shows whatever is typed into the fields: printable ASCII
and Latin-1. The bold face shows only the form's own German captions and
results: printable ASCII and the German letters. A character outside falls
back to the browser's sans-serif. Without hinting, which browsers on
phones and Macs ignore anyway: it keeps the page under 120 KB compressed.
"""
import sys

from fontTools import subset

CHARACTERS = {
    "regular": "U+0020-007E,U+00A0-00FF",
    "bold": "U+0020-007E,U+00C4,U+00D6,U+00DC,U+00DF,U+00E4,U+00F6,U+00FC",
}


def main():
    face, font, output = sys.argv[1:4]
    subset.main([font, "--unicodes=" + CHARACTERS[face], "--flavor=woff2", "--layout-features=kern",
                 "--name-IDs=*", "--drop-tables+=FFTM", "--no-hinting", "--output-file=" + output])


if __name__ == "__main__":
    main()
