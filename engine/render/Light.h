#pragma once
// A light: the sun (directional, along the object's forward), a point light or a spot light
// (headlights, street lamps). Colours 0..1, range in metres, spot angle the full cone in degrees.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace zv {

class RenderRegistry;

class Light : public Component {
public:
    enum class Type { Directional = 0, Point = 1, Spot = 2 };

    Type type = Type::Point;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    /// Only the first directional light with shadows casts them (at the presets that have shadows).
    bool shadows = true;

    ~Light() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    RenderRegistry* registry_ = nullptr;  // the lists of the world this light joined
};

}  // namespace zv
