# cmake -DDIR=<actors folder> -DSTAMP=<file> -P layer_check.cmake
# Fails when a file of the actors includes a header of a folder above them.
file(GLOB _files ${DIR}/*.h ${DIR}/*.cpp)
foreach(_file ${_files})
  file(STRINGS ${_file} _upward REGEX "#include \"(scene|menus|app|storage|online|server|tools)/")
  if(_upward)
    message(FATAL_ERROR "${_file} reaches above the actors: ${_upward}")
  endif()
endforeach()
file(TOUCH ${STAMP})
