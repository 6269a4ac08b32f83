#!/usr/bin/env bash
# What Orca says of the window (orca-check.py) or of the web page in
# Chromium (orca-page-check.py), on a session bus of its own, on which the
# accessibility bus starts.
# Usage: orca.sh PROGRAM
#        orca.sh --page PAGE.html
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = --page ]; then
    exec dbus-run-session -- /usr/bin/python3 "$here/orca-page-check.py" "$2"
fi
exec dbus-run-session -- /usr/bin/python3 "$here/orca-check.py" "$1"
