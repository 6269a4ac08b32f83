# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# The time every artefact carries (file times in packages and archives, the
# installer's dates, Qt's resource times), sourced by the scripts that make
# them: SOURCE_DATE_EPOCH as the caller set it, or the time of the commit
# checked out, so that one commit builds to the same bytes whenever it is
# built. Exported for the tools that read it themselves (CPack, rcc, ld).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if ! SOURCE_DATE_EPOCH=$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct 2> /dev/null); then
        echo "source-date-epoch: not a git checkout; set SOURCE_DATE_EPOCH (seconds since 1970)" >&2
        exit 1
    fi
fi
export SOURCE_DATE_EPOCH
