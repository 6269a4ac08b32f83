#!/usr/bin/env bash
# The window through AT-SPI, as a screen reader sees it (atspi-check.py):
# a session bus of its own, on which the accessibility bus starts, and an
# X display of its own.
# Usage: accessibility.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    /usr/bin/python3 "$here/atspi-check.py" "$1"
