# The link options of the two kinds of program a WebAssembly tree makes.

# A program for the page, with the web devices' calls into it
# (web/gravewake_library.js). ASYNCIFY lets the frame loop's waits give the
# page back to the browser.
function(gw_page_program target)
  set(_library ${PROJECT_SOURCE_DIR}/web/gravewake_library.js)
  target_link_options(${target} PRIVATE -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web
    -sINITIAL_MEMORY=64MB -sTOTAL_STACK=2MB -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS -sFORCE_FILESYSTEM=1 "SHELL:--js-library ${_library}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_library})
endfunction()

# A program run by node, with the host's files as a native one has them:
#   node --no-experimental-fetch gravewake-verify.js --game-dir DIR --verify FILE
function(gw_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sTOTAL_STACK=8MB)
endfunction()
