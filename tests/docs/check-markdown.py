#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
"""Renders every Markdown file of the tree with cmark-gfm (GitHub's tables
on) and fails on what a reader would meet broken: a relative link or picture
whose file does not exist, and table rows that do not render as a table
(lines starting with '|' left in a paragraph, as after a paragraph with no
blank line, or rows without a header row).
Usage: check-markdown.py SOURCE_DIR"""
import html
import os
import re
import subprocess
import sys
import urllib.parse

SKIP_DIRS = {'.git', 'build', 'node_modules'}


def markdown_files(root):
    try:
        listed = subprocess.run(['git', '-C', root, 'ls-files', '-z', '--cached', '--others',
                                 '--exclude-standard', '*.md'],
                                check=True, capture_output=True).stdout.decode()
        return sorted(name for name in listed.split('\0') if name and os.path.exists(os.path.join(root, name)))
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if d not in SKIP_DIRS and not d.startswith('build-')]
            found += [os.path.relpath(os.path.join(folder, f), root) for f in files if f.endswith('.md')]
        return sorted(found)


def check(root, name):
    path = os.path.join(root, name)
    rendered = subprocess.run(['cmark-gfm', '-e', 'table', '-e', 'autolink', path],
                              check=True, capture_output=True).stdout.decode()
    faults = []
    for target in re.findall(r'<(?:a|img)\b[^>]*?\b(?:href|src)="([^"]*)"', rendered):
        target = html.unescape(target)
        if not target or target.startswith('#') or re.match(r'^[a-zA-Z][a-zA-Z0-9+.-]*:', target):
            continue
        file_part = urllib.parse.unquote(target.split('#', 1)[0].split('?', 1)[0])
        resolved = os.path.normpath(os.path.join(os.path.dirname(path), file_part))
        if not os.path.exists(resolved):
            faults.append(f'link to a missing file: {target}')
    # Table rows outside a table: a paragraph (code spans and blocks aside)
    # with a line that starts with '|'.
    for paragraph in re.findall(r'<p>(.*?)</p>', rendered, re.S):
        text = re.sub(r'<code>.*?</code>', 'code', paragraph, flags=re.S)
        for line in text.split('\n'):
            if line.lstrip().startswith('|'):
                faults.append(f'a table row outside a table: {html.unescape(line.strip())[:70]}')
                break
    return [f'{name}: {fault}' for fault in faults]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    names = markdown_files(root)
    if not names:
        sys.exit(f'check-markdown: no Markdown file under {root}')
    faults = []
    for name in names:
        faults += check(root, name)
    for fault in faults:
        print(fault)
    print(f'{len(names)} Markdown files, {len(faults)} faults')
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
