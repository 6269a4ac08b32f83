#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
#
# A throwaway OpenPGP key and a throwaway self-signed code-signing
# certificate, for the test command's release: made afresh in DIR at every
# call, never kept or committed. Prints the variables scripts/release.sh
# signs with, for eval:
#   keys=$(scripts/release-test-keys.sh build/release-test-keys) && eval "$keys"
# Both are dated 2020-01-01 (the signatures carry SOURCE_DATE_EPOCH, which
# must lie in their validity), the certificate valid for 30 years.
# Usage: scripts/release-test-keys.sh DIR
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: scripts/release-test-keys.sh DIR" >&2; exit 2; }
scripts/install-deps.sh repro >&2
dir=$(realpath -m "$1")
rm -rf "$dir"
mkdir -p "$dir"
chmod 700 "$dir"
made='2020-01-01 00:00:00'

home=$(mktemp -d "${TMPDIR:-/tmp}/rendite-gnupg.XXXXXX")
trap 'gpgconf --homedir "$home" --kill all 2> /dev/null || true; rm -rf "$home"' EXIT
gpg=(gpg --homedir "$home" --batch --quiet --no-tty --pinentry-mode loopback --passphrase ''
     --faked-system-time 20200101T000000!)
"${gpg[@]}" --quick-generate-key 'Rendite test release key (throwaway) <release-test@rendite.example>' \
    ed25519 sign never 2> /dev/null
"${gpg[@]}" --armor --export-secret-keys > "$dir/signing-key.asc" 2> /dev/null

password=$(head -c 18 /dev/urandom | base64)
printf '%s' "$password" > "$dir/pkcs12-password"
TZ=UTC NO_FAKE_STAT=1 faketime "$made" openssl req -x509 -newkey rsa:2048 -nodes -days 10957 -sha256 \
    -subj '/CN=Rendite test code signing (throwaway)/O=E. Zins' \
    -addext 'keyUsage=critical,digitalSignature' -addext 'extendedKeyUsage=codeSigning' \
    -addext 'basicConstraints=critical,CA:FALSE' \
    -keyout "$dir/authenticode.key" -out "$dir/authenticode.crt" 2> /dev/null
openssl pkcs12 -export -inkey "$dir/authenticode.key" -in "$dir/authenticode.crt" -name Rendite \
    -passout file:"$dir/pkcs12-password" -out "$dir/authenticode.p12"
rm -f "$dir/authenticode.key"

printf 'export RENDITE_SIGNING_KEY=%q\n' "$dir/signing-key.asc"
printf 'export RENDITE_AUTHENTICODE_PKCS12=%q\n' "$dir/authenticode.p12"
printf 'export RENDITE_AUTHENTICODE_PASSWORD=%q\n' "$password"
