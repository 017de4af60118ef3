# The simulation must compute the same bits on every CPU and with every
# compiler: no contraction into fused multiply-adds, no fast-math. Every
# target that plays is checked here at configure time, with its sources'
# own options, so a flag that sneaks in fails the build instead of a replay.
set(GW_FORBIDDEN_FP_FLAGS
  -ffast-math -Ofast -funsafe-math-optimizations -fassociative-math -freciprocal-math
  -ffinite-math-only -fno-signed-zeros -ffp-contract=fast -ffp-contract=on -ffp-model=fast
  -fcx-limited-range -mfpmath=387)

function(gw_refuse_fp_flags where flags)
  foreach(_bad ${GW_FORBIDDEN_FP_FLAGS})
    string(FIND "${flags}" "${_bad}" _at)
    if(NOT _at EQUAL -1)
      message(FATAL_ERROR "${where} has ${_bad}: the simulation would compute other bits than on other machines")
    endif()
  endforeach()
endfunction()

function(gw_check_simulation_flags)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" _config)
  gw_refuse_fp_flags("CMAKE_CXX_FLAGS" "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_config}}")
  foreach(_target ${ARGN})
    get_target_property(_options ${_target} COMPILE_OPTIONS)
    if(NOT "-ffp-contract=off" IN_LIST _options)
      message(FATAL_ERROR "${_target} is compiled without -ffp-contract=off: a fused multiply-add would give other bits")
    endif()
    gw_refuse_fp_flags("${_target}'s options" "${_options}")
    get_target_property(_sources ${_target} SOURCES)
    get_target_property(_dir ${_target} SOURCE_DIR)
    foreach(_source ${_sources})
      get_source_file_property(_own ${_source} DIRECTORY ${_dir} COMPILE_OPTIONS)
      get_source_file_property(_flags ${_source} DIRECTORY ${_dir} COMPILE_FLAGS)
      gw_refuse_fp_flags("${_source}" "${_own} ${_flags}")
    endforeach()
  endforeach()
endfunction()
