#pragma once
// How one playing sound is heard this frame; filled by AudioSource from its fields and transform.
#include <glm/vec3.hpp>

namespace zv {

struct VoiceSettings {
    float gain = 1.0f;           ///< linear, 0..1 (volume x mixer group x mute)
    float pitch = 1.0f;          ///< playback speed factor, > 0
    float spatialBlend = 0.0f;   ///< 0 heard flat (centred, no distance), 1 fully positional
    glm::vec3 position{0.0f};    ///< world position in metres
    float minDistance = 1.0f;    ///< metres within which the sound is at full volume
    float maxDistance = 500.0f;  ///< metres beyond which it gets no quieter
    bool loop = false;
};

}  // namespace zv
