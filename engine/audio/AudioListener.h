#pragma once
// The ears of the scene, on the main camera: the audio system places the listener at this
// object's position and turns it with the object every frame. The first one to become active
// (of those still active) is used.
#include "engine/scene/ActiveRegistry.h"
#include "engine/scene/Component.h"

namespace zv {

class AudioListener : public Component {
    size_t activeSlot_ = static_cast<size_t>(-1);  // place among the active listeners

public:
    using Active = ActiveRegistry<AudioListener, &AudioListener::activeSlot_>;
    ~AudioListener() override;
    /// Every enabled and active listener of `world`, in the order they became so.
    static Active& active(World& world);
    /// The listener the audio system uses in `world`, or nullptr.
    static AudioListener* current(World& world);

    /// Linear 0..1 volume of everything heard (the game's master volume).
    float volume = 1.0f;

    void onEnabled() override;
    void onDisabled() override;

private:
    Active* active_ = nullptr;  // the registry of the world this listener joined
};

}  // namespace zv
