// Props of the career missions: the checkpoint gate. A checkpoint must read from the chase camera
// at speed without filling the screen as the camera goes through it, so it has no bar over the
// road: two posts with glowing heads and bands at the road's edges and a glowing ring painted on
// the road between them.
#include "Models.h"

#include "engine/render/Primitives.h"

namespace zv::models {

void buildCheckpointGate(ModelBuilder& m) {
    const glm::vec4 post{0.16f, 0.18f, 0.22f, 1}, glow{1, 1, 1, 1};
    for (float x : {-4.3f, 4.3f}) {
        m.add("Post", *primitives::cylinder(0.16f, 4.0f, 12, post), {x, 2.0f, 0});
        m.add("Glow", *primitives::sphere(0.42f, 14, 10, glow), {x, 4.3f, 0});
        for (float y : {0.8f, 1.7f, 2.6f, 3.5f}) m.add("Glow", *primitives::cylinder(0.2f, 0.34f, 12, glow), {x, y, 0});
    }
    // On the road, lying flat: the car drives through its middle.
    m.torus("Glow", 3.4f, 0.18f, 48, 6, glow, {0, 0.05f, 0}, glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f))));
}

}  // namespace zv::models
