#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# The AppStream metainfo as software centres read it: appstreamcli finds
# nothing to say, not even a pedantic hint, and the newest release is the
# project's version. With a directory (an unpacked package), the whole tree
# is validated: the metainfo together with the desktop entry it launches.
# Usage: packaging/check-metainfo.sh METAINFO|ROOT VERSION
set -u
target=$1 version=$2
if [[ -d $target ]]; then
    report=$(appstreamcli validate-tree --pedantic --no-net --no-color "$target" 2>&1)
    status=$?
    metainfo=$(find "$target/usr/share/metainfo" -name '*.metainfo.xml' | head -n 1)
else
    report=$(appstreamcli validate --pedantic --no-net --no-color "$target" 2>&1)
    status=$?
    metainfo=$target
fi
failures=0
printf '  | %s\n' "$report"
# Any issue, of whatever severity, is a line "X: tag..." (E, W, I or P).
# One note is expected: the id's first part is the homepage's top-level
# domain, .example, which is reserved and so on no list of domains.
issues=$(grep -E '^[EWIP]: ' <<<"$report" | grep -vE '^I: [^ ]+ cid-maybe-not-rdns ')
if [[ $status -ne 0 || -n $issues ]]; then
    echo "FAIL appstreamcli validate: status $status"
    failures=$((failures + 1))
else
    echo "PASS appstreamcli validate: no issue"
fi
newest=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | head -n 1)
if [[ $newest == "<release version=\"$version\" date=\"20"[0-9][0-9]-[01][0-9]-[0-3][0-9]\" ]]; then
    echo "PASS newest release: ${newest#<release }"
else
    echo "FAIL newest release '$newest', expected version $version with a date"
    failures=$((failures + 1))
fi
[[ $failures -eq 0 ]]
