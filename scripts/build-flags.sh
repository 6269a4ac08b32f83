# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Debian's build flags for the shipped program, as CMake arguments; sourced
# by the scripts that build it (test.sh for the tested build, package.sh for
# the packaged one), so that both are built alike.
#   build_flags [ARCH [LDFLAGS]]   sets the array build_flags to
#       -DCMAKE_..._FLAGS=... for ARCH (a Debian architecture; default: this
#       machine's), with LDFLAGS added to the linker's flags
# dpkg-buildflags gives the hardening (PIE, stack protector, fortified calls,
# full RELRO with BIND_NOW); the stack-clash and control-flow protection that
# dpkg of Debian 12 does not add yet are added where it leaves them out.
build_flags() {
    local arch=${1:-$(dpkg --print-architecture)}
    local query=(env DEB_HOST_ARCH="$arch" DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get)
    local cppflags cxxflags ldflags
    cppflags=$("${query[@]}" CPPFLAGS)
    cxxflags=$("${query[@]}" CXXFLAGS)
    ldflags="$("${query[@]}" LDFLAGS) ${2:-}"
    local extra=(-fstack-clash-protection)
    case $arch in
    amd64) extra+=(-fcf-protection) ;;
    arm64) extra+=(-mbranch-protection=standard) ;;
    esac
    local flag
    for flag in "${extra[@]}"; do
        [[ " $cxxflags " == *" $flag "* ]] || cxxflags+=" $flag"
    done
    build_flags=("-DCMAKE_CXX_FLAGS=$cppflags $cxxflags"
                 "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
                 "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags"
                 "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags")
}
