#pragma once
// Puts the player's display settings and the graphics quality into effect once, when the first scene
// has loaded (the window, the renderer and the interface exist by then). Sound follows when the sound
// controller starts; the menus change them later.
#include "engine/scene/FrameSystem.h"

namespace zv::game {

class SettingsAtStart : public FrameSystem {
public:
    void sceneLoaded(World&) override;

private:
    bool done_ = false;
};

}  // namespace zv::game
