#pragma once
// The ears of the scene, on the main camera: the audio system places the listener at this
// object's position and turns it with the object every frame. The first active one is used.
#include "engine/scene/Component.h"

namespace zv {

class AudioListener : public Component {
public:
    /// Linear 0..1 volume of everything heard (the game's master volume).
    float volume = 1.0f;
};

}  // namespace zv
