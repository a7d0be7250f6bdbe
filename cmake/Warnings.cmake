# Shared compile flags for every Velora target.
include(CheckCXXCompilerFlag)
add_library(velora_flags INTERFACE)
target_compile_options(velora_flags INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
# GCC's; clang (the fuzz build) warns about it on every file instead.
check_cxx_compiler_flag(-Wshadow=local VELORA_HAS_WSHADOW_LOCAL)
if(VELORA_HAS_WSHADOW_LOCAL)
  target_compile_options(velora_flags INTERFACE -Wshadow=local)
endif()
# GCC 12 at -O3 reports overlaps inside std::string that cannot happen (its
# known false positive when short literals are assigned); the warning says nothing
# about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(velora_flags INTERFACE -Wno-restrict)
endif()
if(VELORA_WERROR)
  target_compile_options(velora_flags INTERFACE -Werror)
endif()
if(VELORA_SANITIZE)
  target_compile_options(velora_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velora_flags INTERFACE -fsanitize=address,undefined)
endif()
if(VELORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELORA_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  # Coverage for the fuzzer everywhere; the targets link the fuzzer itself.
  target_compile_options(velora_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(velora_flags INTERFACE -fsanitize=address,undefined)
endif()
# Debug builds trap on invalid floating-point operations so a NaN fails loudly.
target_compile_definitions(velora_flags INTERFACE $<$<CONFIG:Debug>:VELORA_DEBUG_BUILD=1 VELORA_FP_TRAPS=1>
  $<$<CONFIG:RelWithDebInfo>:VELORA_RELWITHDEBINFO=1>)

# Applies the flags to a target.
function(velora_target name)
  target_link_libraries(${name} PRIVATE velora_flags)
endfunction()
