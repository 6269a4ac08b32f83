#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# The window through AT-SPI, as a screen reader sees it (atspi-check.py):
# a session bus of its own, on which the accessibility bus starts, and an
# X display of its own.
# Usage: accessibility.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The accessibility bus's socket in a folder of the session's own (not the
# shared ~/.cache/at-spi), so that tests side by side keep apart.
XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/rendite-atspi-run.XXXXXX")
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    /usr/bin/python3 "$here/atspi-check.py" "$1"
