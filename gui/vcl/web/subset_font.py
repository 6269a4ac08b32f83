#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Reduces a font to the characters the form can show in it, as WOFF2.

    subset_font.py regular|bold FONT.ttf OUTPUT.woff2

The regular face shows whatever is typed into the fields: printable ASCII
and Latin-1. The bold face shows only the form's own German captions and
results: printable ASCII and the German letters. A character outside falls
back to the browser's sans-serif. With its hinting: a rasterizer that
hints (FreeType's autohinter in WebKitGTK, say) would otherwise hint the
glyphs itself, widening and unevenly spacing them and drawing the regular
face thin. Without kerning, which the page turns off: every engine then
sets a text as wide as the sum of its advances, the width its layout takes.
Its names but the licence text (name 13), which the page carries once, in
the comment at its top.
"""
import sys

from fontTools import subset

CHARACTERS = {
    "regular": "U+0020-007E,U+00A0-00FF",
    "bold": "U+0020-007E,U+00C4,U+00D6,U+00DC,U+00DF,U+00E4,U+00F6,U+00FC",
}


def main():
    face, font, output = sys.argv[1:4]
    subset.main([font, "--unicodes=" + CHARACTERS[face], "--flavor=woff2", "--layout-features=",
                 "--name-IDs=" + ",".join(str(n) for n in range(26) if n != 13),
                 "--drop-tables+=FFTM,MATH,GSUB,GPOS,GDEF", "--output-file=" + output])


if __name__ == "__main__":
    main()
