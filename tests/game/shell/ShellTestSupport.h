#pragma once
// A world for the shell's tests: a scratch content folder for scene files, a preferences store of
// its own, a clean log, and helpers that build UI objects and sound sources in code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Module.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputDeviceTracker.h"
#include "tests/game/GameBindingsSupport.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/SoundAndMusicController.h"
#include "tests/engine/render/QualityTestSupport.h"

namespace zv::game::test {

/// One press of a control that presses the selected menu element, as its down and up events.
struct SubmitPress {
    const char* name;
    SDL_Event down, up;
};
/// Return, keypad Enter and the pad's A.
inline std::vector<SubmitPress> submitPresses() {
    const auto key = [](SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        return e;
    };
    const auto pad = [](SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 3;
        e.cbutton.button = static_cast<Uint8>(b);
        return e;
    };
    return {{"Return", key(SDLK_RETURN, true), key(SDLK_RETURN, false)},
            {"keypad Enter", key(SDLK_KP_ENTER, true), key(SDLK_KP_ENTER, false)},
            {"pad A", pad(SDL_CONTROLLER_BUTTON_A, true), pad(SDL_CONTROLLER_BUTTON_A, false)}};
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        log::clearHistory();
        log::setEchoToStderr(false);
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("zv-shell-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_ / "scenes");
        prefs_ = std::make_unique<PreferencesStore>(root_ / "prefs.bin");
        ui::Canvas::setHeadlessScreenSize({1280.0f, 720.0f});
        makeWorld();
    }
    /// A new world over the scratch folder with the services the game's code reaches: the test's
    /// preferences store, an input of its own (with a tracker watching it) and the graphics presets.
    void makeWorld(std::shared_ptr<SceneLibrary> library = nullptr) {
        world_ = std::make_unique<World>(library ? std::move(library) : std::make_shared<SceneLibrary>(root_));
        world_->services().provide<PreferencesStore>(prefs_.get());
        input_ = &world_->services().emplace<Input>();  // the world's own, fresh for every test
        world_->services().emplace<InputDeviceTracker>(*input_);  // watches that input, as the module's does
        zv::game::test::useGameBindings(*input_);
        zv::test::useShippedQuality(*world_);
    }
    void TearDown() override {
        world_.reset();  // its loader goes with it
        prefs_.reset();
        log::setEchoToStderr(true);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    World& world() { return *world_; }
    /// The world's input (no input module runs: tests feed and update it themselves).
    Input& input() const { return *input_; }
    /// The test's preferences store, which the world reads as its own.
    Prefs prefs() const { return Prefs(*prefs_); }
    /// The world's graphics quality (the shipped presets).
    Quality& quality() { return world_->services().get<Quality>(); }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world_->frame(dt);
    }
    void writeScene(const std::string& name, const std::string& objectsJson) {
        std::ofstream(root_ / "scenes" / (name + ".json"))
            << R"({"scene": ")" + name + R"(", "objects": )" + objectsJson + "}";
    }

    /// A loading manager on an object of its own, with its (hidden) overlay.
    LoadingManager& loader() {
        GameObject& o = world_->createObject("LoadingManager");
        GameObject& overlay = world_->createObject("Overlay", &o);
        overlay.setActive(false);
        auto& m = o.addComponent<LoadingManager>();
        m.loadingScreen = &overlay;
        return m;
    }
    /// An inactive object (a screen or dialog the code under test shows).
    GameObject& hiddenObject(const std::string& name) {
        GameObject& o = world_->createObject(name);
        o.setActive(false);
        return o;
    }

    /// One frame with the back key going down in it (released again in the frame after).
    /// A press of `p` and its release, a frame each.
    void submit(const SubmitPress& p) {
        for (const SDL_Event& e : {p.down, p.up}) {
            input_->handleEvent(e);
            input_->update(1.0f / 60.0f);
            world_->frame(1.0 / 60.0);
        }
    }
    void pressBack() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.state = SDL_PRESSED;
        input_->handleEvent(e);
        input_->update(1.0f / 60.0f);
        world_->frame(1.0 / 60.0);
        SDL_Event up{};
        up.type = SDL_KEYUP;
        up.key.keysym.sym = SDLK_ESCAPE;
        up.key.state = SDL_RELEASED;
        input_->handleEvent(up);
        input_->update(1.0f / 60.0f);
    }

    /// A canvas-less UI element of a given size (canvas units = pixels).
    ui::RectTransform& rectObject(const std::string& name, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& o = world_->createObject(name, parent);
        auto& r = o.addComponent<ui::RectTransform>();
        r.sizeDelta = size;
        return r;
    }

    /// A sound source holding a clip of `seconds` of quiet noise.
    AudioSource& source(const std::string& name, float seconds = 1.0f) {
        GameObject& o = world_->createObject(name);
        auto& s = o.addComponent<AudioSource>();
        s.playOnAwake = false;
        s.clip = clip(name, seconds);
        return s;
    }
    static std::shared_ptr<AudioClip> clip(const std::string& name, float seconds) {
        std::string error;
        std::vector<float> samples(static_cast<size_t>(seconds * 8000.0f), 0.01f);
        return AudioClip::fromSamples(name, samples, 1, 8000, error);
    }

    /// A sound controller with its five sources, registered as the instance.
    SoundAndMusicController& soundController() {
        GameObject& o = world_->createObject("SoundAndMusic");
        auto& c = o.addComponent<SoundAndMusicController>();
        c.mainMenuMusic = clip("menu", 5.0f);
        c.gameplayMusic = clip("gameplay", 5.0f);
        c.Music = &source("Music", 5.0f);
        c.buttonClick = &source("Click");
        c.coinCollect = &source("Coin");
        c.missionFailed = &source("Failed");
        c.missionCompleted = &source("Completed");
        frames(1);
        return c;
    }

    std::filesystem::path root_;
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<World> world_;
    Input* input_ = nullptr;
};

}  // namespace zv::game::test
