# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Cross-building for 64-bit ARM Linux with Debian's aarch64-linux-gnu
# compilers; the programs built run under qemu-aarch64-static with the
# cross C library. Libraries come from /usr/aarch64-linux-gnu and from any
# CMAKE_FIND_ROOT_PATH given on the command line (an arm64 sysroot).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static;-L;/usr/aarch64-linux-gnu)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
