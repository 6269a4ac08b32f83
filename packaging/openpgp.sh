#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
#
# The release's OpenPGP signatures, with the key in RENDITE_SIGNING_KEY (a
# file with the secret key, armoured or not; its passphrase, if any, in
# RENDITE_SIGNING_PASSPHRASE), by gpg in a key store of its own that is
# gone afterwards: the key never enters the user's ~/.gnupg.
#   openpgp.sh detach FILE OUT     OUT: FILE's armoured detached signature
#   openpgp.sh clear FILE OUT      OUT: FILE clear-signed (an InRelease)
#   openpgp.sh keyring OUT         OUT: the public key alone, binary, as
#                                  gpgv --keyring, sqv --keyring and apt's
#                                  Signed-By take it
# Every signature is made at SOURCE_DATE_EPOCH (scripts/source-date-epoch.sh):
# with the same key the same file gets the same signature (EdDSA and RSA
# PKCS#1 v1.5 signatures are functions of the key and the data, and gpg
# adds no salt to version 4 signatures); another key gives another one.
# The key must have been made before that time, or gpg would not sign with
# it.
set -euo pipefail
if [ -z "${RENDITE_SIGNING_KEY:-}" ] || [ ! -f "$RENDITE_SIGNING_KEY" ]; then
    echo "openpgp: RENDITE_SIGNING_KEY names no file" >&2
    exit 2
fi
key=$(realpath "$RENDITE_SIGNING_KEY")
for ((i = 2; i <= $#; i++)); do args+=("$(realpath -m "${!i}")"); done
set -- "$1" "${args[@]}"
cd "$(dirname "$0")/.."
source scripts/source-date-epoch.sh
home=$(mktemp -d "${TMPDIR:-/tmp}/rendite-gnupg.XXXXXX")
trap 'gpgconf --homedir "$home" --kill all 2> /dev/null || true; rm -rf "$home"' EXIT
gpg=(gpg --homedir "$home" --batch --quiet --no-tty --no-auto-check-trustdb --pinentry-mode loopback
     --passphrase-fd 3 --faked-system-time "$SOURCE_DATE_EPOCH!" --personal-digest-preferences SHA512
     --digest-algo SHA512)
# run COMMAND...: with the passphrase on descriptor 3; gpg's messages
# (among them a warning at every call about the faked time) only if it fails.
run() {
    "${gpg[@]}" "$@" 3< <(printf '%s' "${RENDITE_SIGNING_PASSPHRASE-}") 2> "$home/log" ||
        { cat "$home/log" >&2; exit 1; }
}
run --import "$key"
# The primary key's fingerprint; gpg picks the subkey that signs, if any.
fingerprint=$(run --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')
[ -n "$fingerprint" ] || { echo "openpgp: no secret key in $RENDITE_SIGNING_KEY" >&2; exit 1; }

case ${1:-} in
detach) [ $# -eq 3 ] || exit 2
    rm -f "$3"; run --local-user "$fingerprint" --armor --detach-sign --output "$3" "$2" ;;
clear) [ $# -eq 3 ] || exit 2
    rm -f "$3"; run --local-user "$fingerprint" --clearsign --output "$3" "$2" ;;
keyring) [ $# -eq 2 ] || exit 2
    # Without the secret parts and with only what apt and sqv need.
    run --export-options export-minimal --export "$fingerprint" > "$2" ;;
*) echo "usage: packaging/openpgp.sh detach|clear FILE OUT | keyring OUT" >&2; exit 2 ;;
esac
