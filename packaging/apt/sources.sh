#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
#
# Writes the release's APT repository at URI as apt's deb822 sources file,
# to go to /etc/apt/sources.list.d/rendite.sources beside its key in
# /etc/apt/keyrings/rendite-archive-keyring.gpg (or KEYRING): apt trusts
# that key for this repository only.
# Usage: packaging/apt/sources.sh URI [KEYRING]
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: packaging/apt/sources.sh URI [KEYRING]" >&2; exit 2; }
cat <<SOURCES
Types: deb
URIs: $1
Suites: stable
Components: main
Signed-By: ${2:-/etc/apt/keyrings/rendite-archive-keyring.gpg}
SOURCES
