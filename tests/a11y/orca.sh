#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# What Orca says of the window (orca-check.py) or of the web page in
# Chromium (orca-page-check.py), on a session bus of its own, on which the
# accessibility bus starts.
# Usage: orca.sh PROGRAM
#        orca.sh --page PAGE.html
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check=$here/orca-check.py
if [ "${1:-}" = --page ]; then
    check=$here/orca-page-check.py
    shift
fi
# The session bus starts the accessibility bus with the environment it was
# started in, and the bus puts its socket in XDG_RUNTIME_DIR or else in
# ~/.cache/at-spi: a folder of the session's own, so that sessions side by
# side (ctest -j) never take each other's bus.
XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/rendite-orca-run.XXXXXX")
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-run-session -- /usr/bin/python3 "$check" "$1"
