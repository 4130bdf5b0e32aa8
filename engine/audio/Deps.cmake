# Sound output through OpenAL Soft; OGG Vorbis decoding through the stb_vorbis build in libstb.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(zv_engine PUBLIC PkgConfig::OPENAL PkgConfig::STB)
