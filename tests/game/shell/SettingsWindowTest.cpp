// The display settings on a real window under the virtual display: the window mode and the windowed
// size reach SDL's window at once, and a window that was fullscreen gets its chosen size back.
#include <gtest/gtest.h>

#include <SDL.h>

#include "tests/engine/render/TestDisplay.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "game/shell/SettingsApply.h"

namespace zv::game::test {
namespace {

// Applies a series of display settings to one open SDL window and checks mode, size and frame
// limit after each. The steps depend on their order: the window goes through both fullscreen kinds
// before it returns to windowed, which shows the chosen size coming back. Without a usable display
// or window the test is skipped.
TEST(SettingsWindowTest, ModeAndSizeReachTheWindowAtOnce) {
    std::string why = zv::testing::prepareDisplay();
    if (!why.empty()) GTEST_SKIP() << why;
    WindowOptions o;
    o.fullscreen = false;
    o.vsync = false;
    o.width = 640;
    o.height = 400;
    std::string error;
    auto window = Window::create(o, error);
    if (!window) GTEST_SKIP() << "no window can be opened here: " << error;
    World world;
    // The world gets a raw pointer; window is declared before it and so is destroyed after it.
    world.services().provide<Window>(window.get());

    struct Step {
        WindowMode mode;
        glm::ivec2 size;
        Uint32 fullscreenFlags;  // SDL_WINDOW_FULLSCREEN_DESKTOP includes SDL_WINDOW_FULLSCREEN's bit
    };
    const Step steps[] = {
        {WindowMode::Windowed, {800, 600}, 0},
        {WindowMode::Borderless, {800, 600}, SDL_WINDOW_FULLSCREEN_DESKTOP},
        {WindowMode::Fullscreen, {800, 600}, SDL_WINDOW_FULLSCREEN},
        {WindowMode::Windowed, {800, 600}, 0},
        {WindowMode::Windowed, {1024, 576}, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(windowModeName(s.mode)) + " " + std::to_string(s.size.x));
        PlayerSettings p;
        p.windowMode = s.mode;
        p.size = s.size;
        p.frameLimit = 60;
        const int before = window->sizeVersion();
        applyDisplaySettings(world, p);
        EXPECT_EQ(window->mode(), s.mode);
        // The mask keeps both fullscreen bits, so real fullscreen, which has only one of them, is
        // told apart from borderless.
        EXPECT_EQ(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, s.fullscreenFlags);
        if (s.mode == WindowMode::Windowed) {
            EXPECT_EQ(window->size(), s.size) << "the chosen size, also after fullscreen";
        }
        EXPECT_GT(window->sizeVersion(), before) << "render targets follow";
        EXPECT_DOUBLE_EQ(window->frameLimit(), 60.0);
    }
    // A limit of 0 means none and must replace the 60 left by the steps.
    PlayerSettings off;
    off.windowMode = WindowMode::Windowed;
    off.frameLimit = 0;
    applyDisplaySettings(world, off);
    EXPECT_DOUBLE_EQ(window->frameLimit(), 0.0);
}

}  // namespace
}  // namespace zv::game::test
