# cmake -DDIR=<folder> -DABOVE=<folders, as a regex alternation> -DSTAMP=<file> -P layer_check.cmake
# Fails when a file of the folder includes a header of a folder above it.
file(GLOB _files ${DIR}/*.h ${DIR}/*.cpp)
foreach(_file ${_files})
  file(STRINGS ${_file} _upward REGEX "#include \"(${ABOVE})/")
  if(_upward)
    message(FATAL_ERROR "${_file} reaches above its layer: ${_upward}")
  endif()
endforeach()
file(TOUCH ${STAMP})
