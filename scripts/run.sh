#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Installs what is missing, builds the program (without the tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build gui
cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF -DRENDITE_BENCH=OFF > /dev/null
cmake --build build --target rendite
exec build/bin/rendite
