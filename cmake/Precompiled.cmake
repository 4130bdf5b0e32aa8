# Precompiled headers: nearly every source of the engine, the packages, the game and the tests reads
# the standard library, glm and nlohmann/json (the reflection tables), and every test reads
# GoogleTest; in an unoptimised build (the sanitizer build) parsing them is a third of a test's
# compile. Each target compiles them once into its own header (flags differ between the libraries,
# the tests and the programs, so none is shared).
# Off by default for optimised GCC builds: GCC 12 loses the system-header status of std::string's
# code when it comes from a precompiled header, and its optimiser then warns about it
# (-Warray-bounds) in sources that build cleanly without one; there parsing is a small part of the
# compile anyway. Clang builds and unoptimised builds use them.
set(ZV_PCH_COMMON
  <algorithm> <array> <cmath> <cstdint> <cstring> <filesystem> <functional> <map> <memory> <optional>
  <set> <string> <string_view> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp> <fmt/format.h>)
set(ZV_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(zv_pch_default ON)
else()
  set(zv_pch_default OFF)
endif()
option(ZV_PRECOMPILED_HEADERS "Precompile the common heavy headers" ${zv_pch_default})

# zv_precompile(TARGET [TESTS] [UNOPTIMISED]): the common headers, with GoogleTest for test programs.
# UNOPTIMISED: the target compiles without optimising in every build, so the GCC warning above
# cannot arise: it takes them in every build.
function(zv_precompile target)
  if(NOT ZV_PRECOMPILED_HEADERS AND NOT "UNOPTIMISED" IN_LIST ARGN)
    return()
  endif()
  set(headers ${ZV_PCH_COMMON})
  if("TESTS" IN_LIST ARGN)
    list(APPEND headers ${ZV_PCH_TESTS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
