/*
 * Lists a light in its world's registry when it is enabled and takes it out when disabled or
 * destroyed.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace zv {

Light::~Light() {
    if (registry_) RenderRegistry::remove(registry_->lights, this);
}
void Light::onEnabled() {
    registry_ = &RenderRegistry::of(world());
    RenderRegistry::add(registry_->lights, this);
}
void Light::onDisabled() {
    if (registry_) RenderRegistry::remove(registry_->lights, this);
}

}  // namespace zv
