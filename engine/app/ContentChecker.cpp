#include "engine/app/ContentChecker.h"

#include "engine/core/Settings.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"

namespace zv {

namespace {

/// Builds descriptions in a world that runs no hooks, collecting what the builder finds.
void buildAndCollect(World& scratch, const std::vector<std::shared_ptr<ObjectDesc>>& roots, std::vector<std::string>& problems) {
    SceneBuilder builder(scratch);
    try {
        auto built = builder.build(roots, nullptr);
        for (auto& m : builder.missingRequired()) problems.push_back(m);
        for (GameObject* o : built) scratch.discardUnbuilt(*o);
    } catch (const LoadError& e) {
        problems.push_back(e.what());
    }
}

}  // namespace

std::vector<std::string> checkContent(const std::filesystem::path& contentRoot) {
    std::vector<std::string> problems;
    std::error_code ec;
    if (!std::filesystem::is_directory(contentRoot / "scenes", ec)) {
        problems.push_back(contentRoot.string() + ": has no scenes folder");
        return problems;
    }
    auto settingsFile = contentRoot / "settings.json";
    if (std::filesystem::exists(settingsFile, ec)) {
        Settings s;
        std::string error;
        if (!s.loadFile(settingsFile.string(), error)) problems.push_back(error);
    }
    auto library = std::make_shared<SceneLibrary>(contentRoot);
    World scratch(library);
    scratch.setHooksEnabled(false);
    for (const std::string& name : library->sceneNames()) {
        try {
            auto scene = library->parseScene(name);
            buildAndCollect(scratch, scene->roots, problems);
        } catch (const LoadError& e) {
            problems.push_back(e.what());
        }
    }
    for (const std::string& path : library->prefabPaths()) {
        try {
            auto root = library->prefab(path);
            buildAndCollect(scratch, {std::const_pointer_cast<ObjectDesc>(root)}, problems);
        } catch (const LoadError& e) {
            problems.push_back(e.what());
        }
    }
    // A broken prefab shows once per scene that uses it: keep each line once.
    std::sort(problems.begin(), problems.end());
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    return problems;
}

}  // namespace zv
