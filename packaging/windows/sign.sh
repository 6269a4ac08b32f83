#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
#
# Signs a Windows program or installer in place with Authenticode (SHA-256)
# by osslsigncode, with the certificate and key of the PKCS#12 file in
# RENDITE_AUTHENTICODE_PKCS12 and its password in
# RENDITE_AUTHENTICODE_PASSWORD (never on a command line). Without them it
# says that FILE stays unsigned and leaves it as it is.
# The signing time is SOURCE_DATE_EPOCH (scripts/source-date-epoch.sh) and
# no time-stamp server is asked: with the same certificate the same file
# gets the same signature, so a signed release is reproducible too. The
# certificate must be valid at that time.
# Usage: packaging/windows/sign.sh FILE
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: packaging/windows/sign.sh FILE" >&2; exit 2; }
file=$1
if [ -z "${RENDITE_AUTHENTICODE_PKCS12:-}" ]; then
    echo "windows: ${file##*/} unsigned: no RENDITE_AUTHENTICODE_PKCS12 (certificate and key, PKCS#12) given"
    exit 0
fi
pkcs12=$(realpath "$RENDITE_AUTHENTICODE_PKCS12")
source "$(dirname "$0")/../../scripts/source-date-epoch.sh"
log=$(mktemp)
trap 'rm -f "$log" "$file.signed"' EXIT
rm -f "$file.signed"
if ! osslsigncode sign -pkcs12 "$pkcs12" -readpass <(printf '%s' "${RENDITE_AUTHENTICODE_PASSWORD-}") \
        -h sha256 -n Rendite -time "$SOURCE_DATE_EPOCH" -in "$file" -out "$file.signed" > "$log" 2>&1; then
    cat "$log" >&2
    echo "windows: cannot sign ${file##*/}" >&2
    exit 1
fi
mv "$file.signed" "$file"
echo "windows: ${file##*/} signed (Authenticode, SHA-256) by" \
     "$(openssl pkcs12 -in "$pkcs12" -passin fd:3 -nokeys -clcerts 3< <(printf '%s' "${RENDITE_AUTHENTICODE_PASSWORD-}") 2> /dev/null |
        openssl x509 -noout -subject -nameopt oneline 2> /dev/null | sed 's/^subject= *//')"
