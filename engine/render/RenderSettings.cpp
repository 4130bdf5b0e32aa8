/*
 * Finds a world's look by type, keeping World.h out of the header.
 */
#include "engine/render/RenderSettings.h"

#include "engine/scene/World.h"

namespace zv {

RenderSettings& RenderSettings::of(World& world) { return world.services().obtain<RenderSettings>(); }

}  // namespace zv
