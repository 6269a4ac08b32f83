#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Prints the project's version ("1.0.0"), which CMakeLists.txt defines once
# in its project() line; the build hands it to the code as RENDITE_VERSION
# (the rendite-version target).
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(rendite VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
    echo "version.sh: no version in CMakeLists.txt's project()" >&2
    exit 1
fi
echo "$version"
