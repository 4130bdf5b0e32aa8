# The linker (ZV_LINKER): lld where the compiler can use it, else the system's default (GNU ld).
# The test binaries and the game link every object of the engine, the packages and the game; in the
# sanitizer build, with its debug information, GNU ld spends seconds of CPU on each of them, lld a
# fraction of that. The program it makes is the same program. "default" keeps the compiler's choice.
include(CheckLinkerFlag)

set(zv_linker_default default)
check_linker_flag(CXX -fuse-ld=lld ZV_HAVE_LLD)
if(ZV_HAVE_LLD)
  set(zv_linker_default lld)
endif()
set(ZV_LINKER ${zv_linker_default} CACHE STRING "The linker: lld, gold, bfd or default (the compiler's own)")
set_property(CACHE ZV_LINKER PROPERTY STRINGS lld gold bfd default)

if(NOT ZV_LINKER STREQUAL "default")
  check_linker_flag(CXX -fuse-ld=${ZV_LINKER} ZV_LINKER_WORKS_${ZV_LINKER})
  if(NOT ZV_LINKER_WORKS_${ZV_LINKER})
    message(FATAL_ERROR "ZV_LINKER: the compiler cannot link with ${ZV_LINKER} (install it, or set ZV_LINKER=default)")
  endif()
  add_link_options(-fuse-ld=${ZV_LINKER})
endif()
