# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""The case file format, and where the generators write: into the tree given
as their one argument, or else into this checkout (found from this file's
own path), each file at its place in the tree."""
import pathlib
import sys

CHECKOUT = pathlib.Path(__file__).resolve().parents[2]


def esc(text):
    """`text` escaped for a case line: backslash, tab and other control bytes,
    bytes from 0x7f on, and a trailing blank (which would be hard to see)."""
    out = ''
    for ch in text:
        o = ord(ch)
        if ch == '\\':
            out += '\\\\'
        elif ch == '\t':
            out += '\\t'
        elif o < 0x20 or o >= 0x7f:
            out += '\\x%02x' % o
        else:
            out += ch
    if out.endswith(' '):
        out = out[:-1] + '\\x20'
    return out


def write_file(relative, text):
    """Writes `text` (UTF-8) to the file at `relative` in the output tree."""
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else CHECKOUT
    path = root / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


def write_cases(name, header, rows):
    """tests/cases/NAME: the header, then for each (comment, input, result),
    both already escaped, the comment line if any, '< input' and '> result'."""
    text = header
    for comment, case, result in rows:
        if comment:
            text += '# %s\n' % comment
        text += '< %s\n> %s\n' % (case, result)
    write_file(pathlib.Path('tests', 'cases', name), text)
