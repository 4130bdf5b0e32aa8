#pragma once
// Puts the player's display settings and the graphics quality into effect once, when the first scene
// has loaded (the window, the renderer and the interface exist by then). Sound follows when the sound
// controller starts; the menus change them later. Every frame after that it keeps a window mode
// switched by F11 or Alt+Enter in the player's settings file.
#include "engine/scene/FrameSystem.h"
#include "game/shell/WindowModeKeeper.h"

namespace zv::game {

class SettingsAtStart : public FrameSystem {
public:
    void sceneLoaded(World&) override;
    void present(World&) override;

private:
    bool done_ = false;
    WindowModeKeeper windowMode_;
};

}  // namespace zv::game
