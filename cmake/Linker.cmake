# Links with LLVM's linker when the compiler can use it: it links the test programs, each holding
# most of the game and its debug information, several times as fast as the system's default linker
# (a link is never served by the compiler cache, so every build pays for it). TESSEL_LLD=OFF keeps
# the default linker.
option(TESSEL_LLD "Link with lld when the compiler can use it" ON)

function(tessel_use_fast_linker)
  if(NOT TESSEL_LLD OR EMSCRIPTEN)
    return()
  endif()
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TESSEL_LINKER_LLD)
  if(TESSEL_LINKER_LLD)
    add_link_options(-fuse-ld=lld)
  else()
    message(STATUS "lld not usable: linking with the default linker")
  endif()
endfunction()
tessel_use_fast_linker()
