# The UI toolkit: fonts found through fontconfig, drawn with stb_truetype (libstb).
pkg_check_modules(ZV_UI_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(ZV_UI_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(zv_engine PUBLIC PkgConfig::ZV_UI_FONTCONFIG PkgConfig::ZV_UI_STB)
