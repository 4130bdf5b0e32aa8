#pragma once
// The wheel designs the garage sells and the garage room's own art.
#include <string>

#include "ModelBuilder.h"

namespace zv::models {

/// Number of wheel designs (models wheel_design_N.obj, icons wheel_icon_N.png).
int wheelDesignCount();
/// Wheel design `design`: groups "Tyre" then "Rim", radius 0.33 m, 0.22 m wide, turning about x,
/// outer face +x like the stock wheel.
void buildWheelDesign(ModelBuilder& m, int design);
/// Writes the design buttons' pictures (wheel_icon_N.png) into `dir`; returns the number written,
/// negative on an error.
int writeWheelIcons(const std::string& dir);
/// Writes the garage's textures (floor tiles, wall panels, the window by day and by night, the
/// lock badge) into `dir`; returns the number written, negative on an error.
int writeGarageTextures(const std::string& dir);

}  // namespace zv::models
