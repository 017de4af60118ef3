# WebAssembly by Debian's emscripten with no ports, for two programs of one
# tree (cmake/web_programs.cmake gives each its own link options): the game
# for a browser (WebGL 1, WebAudio, the page's events, the player's files in
# IndexedDB) and the run checker run by node.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(GW_WEB ON CACHE BOOL "" FORCE)
# The game catches a malformed number's exception when reading a mesh.
# libc++ 13 has no std::bit_cast; the header gives it from the compiler's builtin.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -include ${CMAKE_CURRENT_LIST_DIR}/wasm_bit_cast.h")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
# emscripten's tools run under node and find Debian's node modules (acorn)
# only through NODE_PATH.
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
