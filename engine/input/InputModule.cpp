// The input module (order 10): after the window (5), before physics (20).
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/app/Module.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/input/InputDeviceTracker.h"
#include "engine/input/InputSystem.h"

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

std::unique_ptr<FrameSystem> createInputSystem(AppContext& ctx) {
    Input& input = Input::instance();
    input.reset();
    input.configure(ctx.settings);
    auto system = std::make_unique<InputSystem>(input, ctx.service<AppControl>(), !ctx.headless);
    if (!ctx.headless) input.startDevices(mappingsFile(ctx.settings));
    InputDeviceTracker::instance();  // watches from the first event on
    ctx.provide<Input>(&input);
    ctx.provide<InputInjector>(&system->injector());
    return system;
}

}  // namespace

static const ModuleRegistration kInputModule{"input", 10, &registerInputTypes, &createInputSystem};

}  // namespace zv
