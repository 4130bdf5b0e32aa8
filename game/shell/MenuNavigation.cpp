/*
 * Routes a scene change through the live loading manager, or straight to the world when there is
 * none, so callers need not check which case applies.
 */
#include "game/shell/MenuNavigation.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/shell/LoadingManager.h"

namespace zv::game {

void loadThroughLoadingScreen(World& world, const std::string& sceneName) {
    if (LoadingManager* loader = LoadingManager::Instance.get()) {
        loader->LoadScene(sceneName);
        return;
    }
    log::warningf("no loading manager in this run; loading \"{}\" directly", sceneName);
    world.loadScene(sceneName);
}

}  // namespace zv::game
