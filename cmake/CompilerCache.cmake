# Compiles through ccache when it is installed, so that a rebuild, another build kind or a second
# clone on the same machine compiles only what changed. The cache is ccache's own
# (~/.cache/ccache unless CCACHE_DIR says otherwise), outside every clone; paths under the
# source folder are hashed relative to it (base_dir) and the build folder's own path is left out
# of the hash (hash_dir off), so a fresh clone in another folder finds what an earlier clone
# compiled. TESSEL_CCACHE=OFF, or a launcher other than ccache, turns this off.
option(TESSEL_CCACHE "Compile through ccache when it is installed" ON)

function(tessel_use_compiler_cache)
  if(NOT TESSEL_CCACHE)
    return()
  endif()
  find_program(TESSEL_CCACHE_PROGRAM ccache)
  if(NOT TESSEL_CCACHE_PROGRAM)
    message(STATUS "ccache not found: compiling without a cache")
    return()
  endif()
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
               ${TESSEL_CCACHE_PROGRAM})
  foreach(lang C CXX)
    # A plain "ccache" from the environment is replaced by the same program with these settings.
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER OR CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "(^|/)ccache$")
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${launcher} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
tessel_use_compiler_cache()
