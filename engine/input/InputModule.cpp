// The input module (order 10): after the window (5), before physics (20).
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <memory>

#include "engine/app/Module.h"
#include "engine/app/Services.h"
#include "engine/app/UserSettingsFile.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/PreferencesStore.h"
#include "engine/input/ActionMap.h"
#include "engine/input/ControlsFile.h"
#include "engine/input/Input.h"
#include "engine/input/InputDeviceTracker.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerControls.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"

namespace zv {

namespace {

// The player's gamepad mappings: the "gamepadMappings" setting, else gamecontrollerdb.txt in the data folder.
std::string mappingsFile(const Settings* settings) {
    if (settings && settings->has("gamepadMappings")) {
        std::string path = settings->getString("gamepadMappings");
        if (!path.empty() && !std::filesystem::exists(path))
            log::warningf("input: gamepad mappings file '{}' (setting gamepadMappings) does not exist", path);
        return path;
    }
    std::filesystem::path dir;
    if (settings && settings->has("dataDir")) {
        dir = settings->getString("dataDir");
    } else if (const char* env = std::getenv("ZELVORA_DATA_DIR"); env && *env) {
        dir = env;
    } else if (char* pref = SDL_GetPrefPath("zelvora", "zelvora")) {
        dir = pref;
        SDL_free(pref);
    }
    std::filesystem::path file = dir / "gamecontrollerdb.txt";
    std::error_code ec;
    return !dir.empty() && std::filesystem::exists(file, ec) ? file.string() : std::string();
}

void registerInputTypes() {}

// The game's actions and default bindings: the "bindingsFile" setting, a path in the content folder
// (input/bindings.json by default). Without one the stock bindings of the engine's named inputs stay.
void loadBindings(AppContext& ctx, Input& input) {
    if (!ctx.world) return;
    std::string rel = ctx.settings ? ctx.settings->getString("bindingsFile", "input/bindings.json") : "input/bindings.json";
    std::filesystem::path file = ctx.world->library().contentRoot() / rel;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        log::infof("input: no bindings file {}; the stock bindings apply", file.string());
        return;
    }
    std::string error;
    constexpr JsonLimits kLimits{1u << 20, 16};
    auto text = readFileText(file, kLimits.maxBytes, error);
    std::optional<nlohmann::json> parsed;
    if (text) parsed = parseJsonBounded(*text, kLimits, error);
    ActionMap map;
    if (!parsed || !map.load(*parsed, file.string(), error)) {
        log::errorf("input: bindings file {}: {}; the stock bindings apply", file.string(), error);
        return;
    }
    input.setActions(std::move(map));
}

// The player's controls as the "controls" section of the player's settings file.
class SettingsSection : public ControlsStore {
public:
    explicit SettingsSection(UserSettingsFile& file) : file_(file) {}
    std::optional<nlohmann::json> read(std::string& problem) override {
        auto s = file_.section(kSection);
        if (s && !s->is_object()) {
            problem = fmt::format("controls: the \"{}\" section of {} is not an object; using the default controls", kSection,
                                  file_.path().string());
            return std::nullopt;
        }
        return s;
    }
    bool write(const nlohmann::json& object, std::string& error) override {
        if (file_.store(kSection, object)) return true;
        error = fmt::format("controls: {} could not be written", file_.path().string());
        return false;
    }

private:
    static constexpr const char* kSection = "controls";
    UserSettingsFile& file_;
};

// Where the player's controls are kept: the player's settings file when the run has one, else a
// file of their own beside the saved state (the data folder, which a test run chooses); a world
// with neither keeps them for this run only.
std::unique_ptr<ControlsStore> openControlsStore(AppContext& ctx) {
    if (UserSettingsFile* file = ctx.service<UserSettingsFile>()) return std::make_unique<SettingsSection>(*file);
    if (PreferencesStore* prefs = ctx.service<PreferencesStore>())
        return std::make_unique<ControlsFile>(prefs->path().parent_path() / "controls.json");
    return nullptr;
}

std::unique_ptr<FrameSystem> createInputSystem(AppContext& ctx) {
    auto system = std::make_unique<InputSystem>(ctx.service<AppControl>(), !ctx.headless);
    Input& input = system->state();
    input.configure(ctx.settings);
    if (!ctx.headless) system->startDevices(mappingsFile(ctx.settings));
    loadBindings(ctx, input);
    system->keepControls(openControlsStore(ctx));
    ctx.provide<Input>(&input);
    ctx.provide<InputInjector>(&system->injector());
    ctx.provide<PlayerControls>(&system->controls());
    ctx.provide<InputDeviceTracker>(&system->tracker());
    return system;
}

}  // namespace

static const ModuleRegistration kInputModule{"input", &registerInputTypes, &createInputSystem};

}  // namespace zv
