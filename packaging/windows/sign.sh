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
# Without a certificate but with RENDITE_SIGNATURES_FROM, a signed release
# (scripts/release.sh), the signature of that release's file of the same
# name is attached instead (for a rendite.exe, of the one in the release's
# zip named after FILE's folder): it fits only if the file is the same but
# for it, and attached it gives the signed file's bytes; where it does not,
# FILE stays unsigned.
# Usage: packaging/windows/sign.sh FILE
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: packaging/windows/sign.sh FILE" >&2; exit 2; }
file=$1
name=${file##*/}
if [ -z "${RENDITE_AUTHENTICODE_PKCS12:-}" ] && [ -n "${RENDITE_SIGNATURES_FROM:-}" ]; then
    from=$(realpath "$RENDITE_SIGNATURES_FROM")
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    signed=$from/$name
    if [ "$name" = rendite.exe ]; then
        zip=$from/$(basename "$(dirname "$(realpath "$file")")").zip
        [ -f "$zip" ] && (cd "$work" && cmake -E tar xf "$zip") && signed=$(find "$work" -name rendite.exe | head -n 1)
    fi
    # As PEM: the DER that osslsigncode before 2.9 writes for a program
    # keeps the certificate table's header, which no PKCS#7 reader takes.
    if [ ! -f "$signed" ] || ! osslsigncode extract-signature -pem -in "$signed" -out "$work/signature" > /dev/null 2>&1; then
        echo "windows: $name unsigned: no signed $name in $from"
        exit 0
    fi
    # The signature's own certificates as the trust anchor: what is checked
    # here is that it fits the file.
    openssl pkcs7 -in "$work/signature" -print_certs -out "$work/certificates.pem"
    if ! osslsigncode attach-signature -sigin "$work/signature" -CAfile "$work/certificates.pem" \
            -in "$file" -out "$work/signed" > "$work/log" 2>&1; then
        # Not a failure of the build: the comparison with that release names it.
        echo "windows: $name unsigned: the signature of $signed does not fit it, they differ" >&2
        exit 0
    fi
    mv "$work/signed" "$file"
    echo "windows: $name signed with the signature of $signed"
    exit 0
fi
if [ -z "${RENDITE_AUTHENTICODE_PKCS12:-}" ]; then
    echo "windows: $name unsigned: no RENDITE_AUTHENTICODE_PKCS12 (certificate and key, PKCS#12) given"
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
    echo "windows: cannot sign $name" >&2
    exit 1
fi
mv "$file.signed" "$file"
echo "windows: $name signed (Authenticode, SHA-256) by" \
     "$(openssl pkcs12 -in "$pkcs12" -passin fd:3 -nokeys -clcerts 3< <(printf '%s' "${RENDITE_AUTHENTICODE_PASSWORD-}") 2> /dev/null |
        openssl x509 -noout -subject -nameopt oneline 2> /dev/null | sed 's/^subject= *//')"
