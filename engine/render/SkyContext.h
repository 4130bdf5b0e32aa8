#pragma once
// What a sky drawer gets each frame, with the scene's target bound, the camera's viewport set,
// the opaque parts already drawn and the depth test on (less or equal) with depth writes off:
// geometry at the far plane shows only where nothing covers it. drawGradient() draws the default gradient sky (RenderSettings values).
#include <functional>
#include <glm/glm.hpp>

namespace zv {

struct SkyContext {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::mat4 inverseViewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 sunDirection{0.0f, 1.0f, 0.0f};  ///< unit vector towards the sun
    glm::vec3 sunColor{1.0f};                  ///< colour times intensity; black without a sun
    glm::ivec2 viewportSize{0};                ///< pixels
    std::function<void()> drawGradient;
};

}  // namespace zv
