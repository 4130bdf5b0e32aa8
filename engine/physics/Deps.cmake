# Rigid-body physics and wheel colliders run on Bullet 3 (Debian: libbullet-dev).
pkg_check_modules(ZV_PHYSICS_BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(zv_engine PUBLIC PkgConfig::ZV_PHYSICS_BULLET)
