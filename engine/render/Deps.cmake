# The window and renderer: OpenGL through libepoxy, stb for PNG reading and writing.
pkg_check_modules(ZV_RENDER_EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(ZV_RENDER_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(zv_engine PUBLIC PkgConfig::ZV_RENDER_EPOXY PkgConfig::ZV_RENDER_STB)
