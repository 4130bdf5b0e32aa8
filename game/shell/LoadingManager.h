#pragma once
// The loading screen and every scene change of the game. One LoadingManager lives for the whole run
// on a persistent object of the "Splash" scene, together with its overlay: LoadScene shows the
// overlay, loads the next scene in the background and shows the progress once per frame; the next
// scene's controller hides the overlay from its start step once it has set itself up.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
namespace ui {
class Text;
class Image;
}  // namespace ui
}  // namespace zv

namespace zv::game {

/// A scene load running in the background, as the loading screen follows it.
class SceneLoadOperation {
public:
    virtual ~SceneLoadOperation() = default;
    /// 0..1.
    virtual float progress() const = 0;
    /// True once the new scene replaced the old one, or once the load gave up.
    virtual bool isDone() const = 0;
    /// True when the load gave up (the scene file is missing or broken).
    virtual bool failed() const = 0;
};

class LoadingManager : public Component {
public:
    /// Starts a background load of a scene in a world.
    using Loader = std::function<std::shared_ptr<SceneLoadOperation>(World&, const std::string& sceneName)>;

    /// The one live loading manager (empty before the splash scene made it).
    static inline Ref<LoadingManager> Instance;

    // ---- designer-set ----
    /// The loading overlay; a child of this manager's own persistent object.
    Ref<GameObject> loadingScreen;
    /// The overlay's percentage label.
    Ref<ui::Text> progressText;
    /// The overlay's progress bar (filled image), moved together with the label; may be empty.
    Ref<ui::Image> progressBar;

    /// The scene being loaded.
    std::string SceneToLoad;

    void onCreated() override;

    /// Shows the overlay and loads the scene in the background.
    void LoadScene(const std::string& SceneName);
    /// Hides the overlay and stops the loading task (the scene still arrives if it was loading).
    void HideLoading();

    /// "45%" for 0.457: the progress in whole percent, never rounded up.
    static std::string progressLabel(float progress);
    /// Replaces how loads are started in `world` (tests script the progress); an empty loader
    /// restores the world's own background load.
    static void setLoader(World& world, Loader loader);

private:
    Task loadingTask(std::string sceneName);
    void showProgress(float progress);
};

}  // namespace zv::game
