#pragma once
// The garage's paint panel: each colour button passes its palette number; the body is repainted
// at once and the colour stored for every later scene.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace zv::game {

class ColorSelection : public Component {
public:
    /// The colour last chosen, on the palette's 0-255 scale with alpha 1.
    glm::vec4 vehicleColor{0.0f};

    void ColorSelected(int colorNo);
};

}  // namespace zv::game
