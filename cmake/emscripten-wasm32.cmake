# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# WebAssembly with Debian's emscripten, offline: its own toolchain file, plus
# what the project needs on top. The build runs em++ under the environment
# it needs (NODE_PATH for the optimiser's modules, EMSDK_PYTHON for its
# tools), so the build folder works without scripts/web.sh as well.
if(NOT DEFINED EMSCRIPTEN_ROOT_PATH AND EXISTS /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
    set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten) # Debian's
elseif(NOT DEFINED EMSCRIPTEN_ROOT_PATH)
    find_program(EM_CONFIG em-config REQUIRED)
    execute_process(COMMAND ${EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE EMSCRIPTEN_ROOT_PATH
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
# Tests and the case runner run under Node.js; its own fetch() would try to
# load the .wasm beside the .js as a URL. (emcmake's default names a flag
# that Node 20 rejects.)
find_program(RENDITE_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${RENDITE_NODE};--no-experimental-fetch" CACHE STRING "How to run a built program")
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)

set(rendite_emscripten_environment env NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3)
set(CMAKE_CXX_COMPILER_LAUNCHER ${rendite_emscripten_environment})
set(CMAKE_CXX_LINKER_LAUNCHER ${rendite_emscripten_environment})

# C++ exceptions as WebAssembly exceptions, at compile and at link time:
# without a flag a throw aborts.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")
