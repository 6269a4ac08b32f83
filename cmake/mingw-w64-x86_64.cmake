# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Cross-builds Rendite for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread model, which GoogleTest's std::mutex needs). Everything links
# statically, so the executables import only DLLs that Windows itself ships.
# The tests run under wine64 through tests/win/wine-run.sh, with a Wine
# prefix of their own inside the build folder.
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# MinGW's own printf family, which knows long double (%La) as glibc's does,
# rather than msvcrt's.
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
# libgcc, libstdc++ and winpthread go into the executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

cmake_path(ABSOLUTE_PATH CMAKE_CURRENT_LIST_DIR NORMALIZE OUTPUT_VARIABLE toolchain_dir)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${toolchain_dir}/../tests/win/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
