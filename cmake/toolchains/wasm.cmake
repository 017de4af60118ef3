# The run checker for WebAssembly, by Debian's emscripten, run by node:
#   node --no-experimental-fetch gravewake-verify.js --game-dir DIR --verify FILE
# NODERAWFS gives it the host's files, as the native checker reads them.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(GW_CHECKER_ONLY ON CACHE BOOL "" FORCE)
# The game catches a malformed number's exception when reading a mesh.
# libc++ 13 has no std::bit_cast; the header gives it from the compiler's builtin.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -include ${CMAKE_CURRENT_LIST_DIR}/wasm_bit_cast.h")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fexceptions -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB")
# emscripten's tools run under node and find Debian's node modules (acorn)
# only through NODE_PATH.
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
