#include "game/shell/LoadingManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zv::game {

namespace {

/// The world's own background load.
class WorldSceneLoad : public SceneLoadOperation {
public:
    explicit WorldSceneLoad(std::shared_ptr<AsyncSceneLoad> load) : load_(std::move(load)) {}
    float progress() const override { return load_->progress(); }
    bool isDone() const override { return load_->isDone(); }
    bool failed() const override { return load_->failed(); }

private:
    std::shared_ptr<AsyncSceneLoad> load_;
};

/// How a world's loads start when they are not its own background loads (kept by that world).
struct CustomLoader {
    LoadingManager::Loader start;
};

std::shared_ptr<SceneLoadOperation> startLoad(World& world, const std::string& sceneName) {
    if (const CustomLoader* custom = world.service<CustomLoader>()) return custom->start(world, sceneName);
    return std::make_shared<WorldSceneLoad>(world.loadSceneAsync(sceneName));
}

}  // namespace

void LoadingManager::setLoader(World& world, Loader loader) {
    if (loader) world.services().emplace<CustomLoader>(CustomLoader{std::move(loader)});
    else world.services().provide<CustomLoader>(nullptr);
}

void LoadingManager::onCreated() {
    if (LoadingManager* live = Instance.get(); live && live != this) {
        // The splash scene's manager already runs the game; a later scene's copy goes at once.
        world().destroy(gameObject(), true);
        return;
    }
    Instance = this;
    world().keepAcrossLoads(gameObject());
}

std::string LoadingManager::progressLabel(float progress) {
    // Float arithmetic on purpose: 0.57f * 100 is 57, where the same in double is 56.99...
    float percent = progress * 100.0f;
    if (!(percent > 0.0f)) percent = 0.0f;  // also catches NaN
    if (percent > 100.0f) percent = 100.0f;
    return fmt::format("{}%", static_cast<int>(percent));
}

void LoadingManager::LoadScene(const std::string& SceneName) {
    if (GameObject* screen = loadingScreen.get()) screen->setActive(true);
    SceneToLoad = SceneName;
    startTask(loadingTask(SceneToLoad));
}

void LoadingManager::HideLoading() {
    if (GameObject* screen = loadingScreen.get()) screen->setActive(false);
    stopAllTasks();
}

void LoadingManager::showProgress(float progress) {
    if (ui::Text* label = progressText.get()) label->text = progressLabel(progress);
    if (ui::Image* bar = progressBar.get()) bar->fillAmount = progress < 0.0f ? 0.0f : progress > 1.0f ? 1.0f : progress;
}

Task LoadingManager::loadingTask(std::string sceneName) {
    std::shared_ptr<SceneLoadOperation> load = startLoad(world(), sceneName);
    // The first test comes in the frame the load starts: a load that is already complete never
    // touches the label.
    while (!load->isDone()) {
        showProgress(load->progress());
        co_await nextFrame();
    }
    if (load->failed()) {
        // The player stays in the scene they were in; an overlay left up would lock them out of it.
        log::errorf("the scene \"{}\" could not be loaded; staying in \"{}\"", sceneName, world().activeSceneName());
        if (GameObject* screen = loadingScreen.get()) screen->setActive(false);
    }
}

}  // namespace zv::game
