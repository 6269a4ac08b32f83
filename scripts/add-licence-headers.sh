#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
#
# Puts the copyright and licence lines (2026 E. Zins, MIT, as SPDX tags) at
# the head of every committed source file that has none, each in its own comment syntax, with Debian's `reuse
# annotate`; the files .reuse/dep5 covers (generated files, case files,
# pictures, texts without comments) are left as they are. Run once from a
# clean work tree, then check with `reuse lint` and commit.
# Usage: scripts/add-licence-headers.sh [--dry-run]
set -euo pipefail
cd "$(dirname "$0")/.."
dry_run=false
[ "${1:-}" = --dry-run ] && dry_run=true

copyright=(--copyright="E. Zins" --year=2026 --copyright-style=spdx --license=MIT
           --template=rendite)
# The tags, written so that this file's own text holds none but its header.
copyright_tag='SPDX-''FileCopyrightText: 2026 E. Zins'
licence_tag='SPDX-''License-Identifier: MIT'

# What .reuse/dep5 covers: no header there (a generator's output must stay
# what the generator writes; a picture or a JSON file has no comments).
covered() {
    case $1 in
    tests/cases/*.cases | fuzz/corpus/*.cases | tests/window/*.tsv | tests/gui/HalfScale.ui) return 0 ;;
    core/extended/SoftTranscendentalTables.cpp | core/extended/SoftExp2Tables.cpp | tests/tables/PowersOfTenExpected.h) return 0 ;;
    *.png | *.svg) return 0 ;;
    packaging/changelog | packaging/copyright | resources/windows/*.txt | *.json) return 0 ;;
    LICENSE | LICENSES/* | .reuse/*) return 0 ;;
    esac
    return 1
}

c=() python=() html=() xml=() troff=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] || continue
    covered "$file" && continue
    grep -q 'SPDX-''License-Identifier:' "$file" && continue
    case $file in
    *.cpp | *.h | *.rc.in) c+=("$file") ;;
    *.py | *.sh | *.cmake | */CMakeLists.txt | CMakeLists.txt | *.desktop | .gitignore | .ci/run) python+=("$file") ;;
    *.md | *.html.in) html+=("$file") ;;
    # XML with a declaration, which must stay the first line.
    *.ui | *.qrc | *.manifest | *.wxs | *.conf | *.xml.in) xml+=("$file") ;;
    *.1.in) troff+=("$file") ;;
    *)
        if head -c 2 "$file" | grep -q '^#!'; then
            python+=("$file")
        else
            echo "add-licence-headers: no comment style known for $file" >&2
            exit 1
        fi
        ;;
    esac
done < <(git ls-files -z)

echo "add-licence-headers: ${#c[@]} C/C++, ${#python[@]} '#'-comment, ${#html[@]} Markdown/HTML," \
    "${#xml[@]} XML, ${#troff[@]} manual-page files"
if $dry_run; then
    printf '  %s\n' "${c[@]}" "${python[@]}" "${html[@]}" "${xml[@]}" "${troff[@]}"
    exit 0
fi

annotate() {  # annotate STYLE FILE...
    local style=$1
    shift
    [ $# -eq 0 ] && return 0
    # Many files at once, but not more than a command line holds.
    printf '%s\0' "$@" | xargs -0 -n 200 reuse annotate "${copyright[@]}" --style="$style" > /dev/null
}
annotate c "${c[@]}"
annotate python "${python[@]}"
annotate html "${html[@]}"

# XML: the comment after the declaration (<?xml ...?> or <!DOCTYPE ...>),
# which must stay first; reuse would put it before.
for file in "${xml[@]}"; do
    header="<!--\\n$copyright_tag\\n$licence_tag\\n-->"
    if head -n 1 "$file" | grep -q '^<[?!]'; then
        sed -i "1a $header" "$file"
    else
        sed -i "1i $header" "$file"
    fi
done
# Manual pages: troff comments, after nothing (a .TH line may come later).
for file in "${troff[@]}"; do
    sed -i "1i .\\\\\" $copyright_tag\\n.\\\\\" $licence_tag" "$file"
done

echo "add-licence-headers: done; now: reuse lint"
