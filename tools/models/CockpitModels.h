#pragma once
// The cockpit seen from the driver's seat, the dashboard's speedometer and the car family's own car.
#include "ModelBuilder.h"

namespace zv::models {

/// Roof lining, windscreen frame, pillars and door cards, in the car's frame (faces look inwards).
void buildCockpitShell(ModelBuilder& m);
/// The dashboard with its instrument hood, speedometer and rev-counter faces; origin at the
/// dashboard's centre, the driver's side at x = -0.37.
void buildCockpitDash(ModelBuilder& m);
/// The speedometer needle, pointing up (+y) from its hub at the origin.
void buildSpeedoNeedle(ModelBuilder& m);
/// The car family's car: a tall-roofed estate, 4.1 m long, wheels at +-1.3 m.
void buildFamilyCar(ModelBuilder& m);
/// A flat back-light panel facing backwards (-z), 0.36 m by 0.12 m.
void buildBackLightPanel(ModelBuilder& m);

}  // namespace zv::models
