#!/usr/bin/env bash
# What Orca says of the window (orca-check.py), on a session bus of its own,
# on which the accessibility bus starts.
# Usage: orca.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec dbus-run-session -- /usr/bin/python3 "$here/orca-check.py" "$1"
