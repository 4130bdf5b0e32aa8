#pragma once
// Puts a scene's ambient light, fog and sky values into its world's RenderSettings when it becomes enabled
// (and when apply() is called after a change). Its fields are those of RenderSettings.
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace zv {

class Environment : public Component, public RenderSettings {
public:
    void onEnabled() override { apply(); }
    /// Copies these values into the world's RenderSettings.
    void apply() { RenderSettings::of(world()) = static_cast<const RenderSettings&>(*this); }
};

}  // namespace zv
