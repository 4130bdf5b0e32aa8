// The first window of a process loads the GL driver on a helper thread while SDL starts: the
// window and its context come up as before, and a window on a display without X11 skips it.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "engine/render/Window.h"
#include "engine/render/detail/GlDriverPreload.h"
#include "tests/engine/render/TestDisplay.h"

namespace zv {
namespace {

TEST(WindowStartTest, TheFirstWindowOpensWithItsDriverLoadedBesideSdl) {
    // Not prepareDisplay(): it starts SDL's video itself, and the helper only runs before that.
    std::string why = testing::findDisplay();
    if (!why.empty()) GTEST_SKIP() << why;
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    WindowOptions o;
    o.fullscreen = false;
    o.vsync = false;
    o.width = 64;
    o.height = 48;
    std::string error;
    auto window = Window::create(o, error);
    if (!window) GTEST_SKIP() << "no GL window can be opened here: " << error;
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char px[4] = {};
    glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[1], 255) << "the context draws";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    window.reset();
    // A second window in the same process finds the driver in memory.
    window = Window::create(o, error);
    EXPECT_TRUE(window) << error;
}

TEST(WindowStartTest, NoHelperWithoutAnX11DisplayOrForAnotherContext) {
    const char* before = std::getenv("DISPLAY");
    const std::string kept = before ? before : "";
    struct Case {
        const char* name;
        const char* display;
        const char* videoDriver;
        bool glx;
    } cases[] = {{"no display", nullptr, nullptr, true},
                 {"SDL told to use Wayland", ":0", "wayland", true},
                 {"an OpenGL ES context (not through GLX)", ":0", nullptr, false}};
    for (const Case& c : cases) {
        if (c.display) setenv("DISPLAY", c.display, 1);
        else unsetenv("DISPLAY");
        if (c.videoDriver) setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
        else unsetenv("SDL_VIDEODRIVER");
        gl::DriverPreload preload(c.glx);
        EXPECT_FALSE(preload.started()) << c.name;
    }
    unsetenv("SDL_VIDEODRIVER");
    if (before) setenv("DISPLAY", kept.c_str(), 1);
    else unsetenv("DISPLAY");
}

}  // namespace
}  // namespace zv
