#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace zv {

void Light::onEnabled() { RenderRegistry::add(RenderRegistry::global().lights, this); }
void Light::onDisabled() { RenderRegistry::remove(RenderRegistry::global().lights, this); }

}  // namespace zv
