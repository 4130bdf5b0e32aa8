#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace zv {

Light::~Light() { RenderRegistry::remove(RenderRegistry::global().lights, this); }
void Light::onEnabled() { RenderRegistry::add(RenderRegistry::global().lights, this); }
void Light::onDisabled() { RenderRegistry::remove(RenderRegistry::global().lights, this); }

}  // namespace zv
