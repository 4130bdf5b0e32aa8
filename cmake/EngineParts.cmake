# zv_link_engine_parts(TARGET SOURCE...): links TARGET against the engine's objects of the named
# sources (paths below the source folder; a folder names every source below it) and nothing else of
# the engine: the objects are the ones the engine build made, not compiled again, and a change
# elsewhere in the engine does not relink TARGET. A part that needs an engine file not named fails
# to link, naming the missing symbol. The engine's include folder and libraries come with it; TARGET
# names only the libraries its parts call into.
# In a unity build (ZV_UNITY_BUILD) the named sources compile alone, each to its own object, so
# that there is an object to link.
function(zv_link_engine_parts target)
  set(pattern "")
  foreach(src ${ARGN})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${src})
      message(FATAL_ERROR "${target}: the engine part ${src} does not exist")
    endif()
    string(REGEX REPLACE "([.+])" "\\\\\\1" escaped "${src}")
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${src})
      # A folder: every engine source below it.
      string(APPEND escaped "/.+\\.cpp")
      file(GLOB_RECURSE alone ${CMAKE_SOURCE_DIR}/${src}/*.cpp)
    else()
      set(alone ${CMAKE_SOURCE_DIR}/${src})
    endif()
    set_source_files_properties(${alone} DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    if(pattern)
      string(APPEND pattern "|")
    endif()
    string(APPEND pattern "${escaped}")
  endforeach()
  target_sources(${target} PRIVATE "$<FILTER:$<TARGET_OBJECTS:zv_engine>,INCLUDE,/(${pattern})\\.o$>")
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:zv_engine,INTERFACE_COMPILE_DEFINITIONS>)
endfunction()
