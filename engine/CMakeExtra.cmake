# Each engine subsystem that needs libraries beyond the core ones declares them in its own
# Deps.cmake (engine/<subsystem>/Deps.cmake), included here.
file(GLOB ZV_ENGINE_DEPS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*/Deps.cmake)
foreach(deps ${ZV_ENGINE_DEPS})
  include(${deps})
endforeach()
