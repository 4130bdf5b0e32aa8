# Unity builds (ZV_UNITY_BUILD, the sanitizer build's choice): the engine's, the packages' and the
# game's sources compile in batches, each batch one translation unit, which saves most of the time
# an unoptimised build spends reading the same headers again. A batch can hide a source that forgets
# an include, so only a build that comes after one compiling every source alone with the same
# warnings (the release build of the test command) uses it. Only these three libraries: the tests
# keep file-local helpers under the same names from file to file, the content tools too, and the
# engine parts that programs link one by one compile alone (EngineParts.cmake).
option(ZV_UNITY_BUILD "Compile the engine, packages and game libraries in batches" OFF)
if(ZV_UNITY_BUILD)
  set_target_properties(zv_engine zv_packages zv_game PROPERTIES UNITY_BUILD ON)
  # The X11 headers define macros with common names (None, Status, Bool, Always): a source that
  # includes them compiles alone, or every source after it in its batch reads those names as numbers.
  foreach(src ${ZV_ENGINE_SOURCES} ${ZV_PACKAGE_SOURCES} ${ZV_GAME_SOURCES})
    file(STRINGS ${src} x11 REGEX "^[ \t]*#[ \t]*include[ \t]*<X11/")
    if(x11)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endif()
