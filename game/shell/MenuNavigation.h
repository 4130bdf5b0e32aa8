#pragma once
// Scene changes asked for by the shell's own handlers.
#include <string>

namespace zv {
class World;
}

namespace zv::game {

/// Loads a scene through the loading manager's loading screen; without a loading manager (a scene
/// opened on its own during development) the scene is loaded directly, with one log line.
void loadThroughLoadingScreen(World& world, const std::string& sceneName);

}  // namespace zv::game
