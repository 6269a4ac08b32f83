#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Installs the Debian packages a group of commands needs, where missing.
# Usage: scripts/install-deps.sh GROUP...   (build, gui, test, fuzz, bench, package, windows, wine, arm64, web, webtest, webengines, repro)
set -euo pipefail

packages=()
for group in "$@"; do
    case $group in
    build) packages+=(g++ cmake ninja-build) ;;
    gui) packages+=(qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-extra qt6-translations-l10n) ;;
    test) packages+=(libgtest-dev xvfb xauth python3 lintian appstream dbus-daemon at-spi2-core python3-pyatspi
          orca speech-dispatcher xdotool python3-xlib cmark-gfm reuse python3-gmpy2 sollya) ;;
    fuzz) packages+=(clang libclang-rt-14-dev libfuzzer-14-dev) ;;
    bench) packages+=(libbenchmark-dev libquantlib0-dev libxdamage-dev xvfb xauth) ;;
    package) packages+=(dpkg-dev file) ;;
    windows) packages+=(g++-mingw-w64-x86-64-posix googletest icoutils wixl) ;;
    wine) packages+=(wine64 fonts-wine xvfb xauth) ;;
    arm64) packages+=(g++-aarch64-linux-gnu binutils-aarch64-linux-gnu qemu-user-static googletest) ;;
    web) packages+=(emscripten nodejs googletest python3 fonts-dejavu-extra python3-fonttools python3-brotli
         librsvg2-bin) ;;
    webtest) packages+=(chromium python3-websocket dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher
          xdotool python3-xlib xvfb) ;;
    # The release's fixed times and the check that rebuilds it elsewhere (scripts/release-check.sh);
    # its signatures, its APT repository and their checks (scripts/release-verify.sh).
    repro) packages+=(faketime strip-nondeterminism msitools locales tzdata git gpg gpg-agent gpgv sqv openssl
           osslsigncode apt-utils cmake) ;;
    # The page's test on Firefox (WebDriver BiDi, real X keys) and WebKitGTK (a web view), under Xvfb.
    webengines) packages+=(firefox-esr python3-gi python3-gi-cairo gir1.2-webkit2-4.1 xvfb xauth xdotool) ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# Wait for another apt or dpkg run to finish rather than fail at once.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
