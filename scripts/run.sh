#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build gui
cmake -S . -B build -G Ninja -DRENDITE_BENCH=OFF > /dev/null
cmake --build build --target rendite
exec build/bin/rendite
