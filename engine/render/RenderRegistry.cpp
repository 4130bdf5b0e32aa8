/*
 * Finds a world's lists by type; defined here, it spares the header World.h.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/scene/World.h"

namespace zv {

RenderRegistry& RenderRegistry::of(World& world) { return world.services().obtain<RenderRegistry>(); }

}  // namespace zv
