// The first window of a process loads the GL driver on a helper thread while SDL starts: the
// window and its context come up as before, and a window on a display without X11 skips it.
//
// The helper is tried once a process and only before SDL's video starts, and the other window
// tests of this program start SDL's video and keep it for the rest of the run. So each check runs
// in a fresh copy of the test program (gtest's "threadsafe" death-test style starts the program
// anew rather than forking this one), whatever ran before it here.
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/render/Window.h"
#include "engine/render/detail/GlDriverPreload.h"
#include "tests/engine/render/TestDisplay.h"

namespace zv {
namespace {

constexpr int kSkipped = 77;  // the fresh process could not open a window here

/// Runs `check` in a fresh process: it returns what went wrong (the test fails with it), or nothing.
/// A check that sets `exitCode` to kSkipped and returns why skips the test.
void inFreshProcess(const std::function<std::string(int& exitCode)>& check) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int status = -1;
    EXPECT_EXIT(
        {
            int code = 1;
            std::string problem = check(code);
            if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
            std::exit(problem.empty() ? 0 : code);
        },
        [&status](int s) {
            status = s;
            return WIFEXITED(s) && (WEXITSTATUS(s) == 0 || WEXITSTATUS(s) == kSkipped);
        },
        "");
    GTEST_FLAG_SET(death_test_style, style);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kSkipped) GTEST_SKIP() << "no GL window can be opened here";
}

TEST(WindowStartTest, TheFirstWindowOpensWithItsDriverLoadedBesideSdl) {
    // Not prepareDisplay(): it starts SDL's video itself, and the helper only runs before that.
    std::string why = testing::findDisplay();
    if (!why.empty()) GTEST_SKIP() << why;
    inFreshProcess([](int& exitCode) -> std::string {
        if (SDL_WasInit(SDL_INIT_VIDEO)) return "SDL's video was started before the first window";
        WindowOptions o;
        o.fullscreen = false;
        o.vsync = false;
        o.width = 64;
        o.height = 48;
        std::string error;
        auto window = Window::create(o, error);
        if (!window) {
            exitCode = kSkipped;
            return "no GL window: " + error;
        }
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char px[4] = {};
        glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        if (px[1] != 255) return "the context does not draw: green " + std::to_string(px[1]);
        if (GLenum e = glGetError(); e != GL_NO_ERROR) return "GL error " + std::to_string(e);
        window.reset();
        // A second window in the same process finds the driver in memory.
        window = Window::create(o, error);
        if (!window) return "the second window did not open: " + error;
        return {};
    });
}

TEST(WindowStartTest, NoHelperWithoutAnX11DisplayOrForAnotherContext) {
    // In a fresh process nothing has tried the helper or started SDL's video, so only the case
    // itself can keep the helper from starting.
    const char* display = std::getenv("DISPLAY");
    const std::string ours = display ? display : "";
    inFreshProcess([&ours](int&) -> std::string {
        struct Case {
            const char* name;
            const char* display;
            const char* videoDriver;
            bool glx;
        } cases[] = {{"no display", nullptr, nullptr, true},
                     {"SDL told to use Wayland", ":0", "wayland", true},
                     {"an OpenGL ES context (not through GLX)", ":0", nullptr, false}};
        if (SDL_WasInit(SDL_INIT_VIDEO)) return "SDL's video was started before the cases";
        for (const Case& c : cases) {
            if (c.display) setenv("DISPLAY", c.display, 1);
            else unsetenv("DISPLAY");
            if (c.videoDriver) setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
            else unsetenv("SDL_VIDEODRIVER");
            gl::DriverPreload preload(c.glx);
            if (preload.started()) return std::string("the helper started for ") + c.name;
        }
        // And the helper does start for the X display this test runs on, the cases' conditions
        // being all that held it back above.
        if (ours.empty()) return {};
        setenv("DISPLAY", ours.c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        gl::DriverPreload preload(true);
        if (!preload.started()) return "the helper did not start for the X display " + ours;
        return {};
    });
}

}  // namespace
}  // namespace zv
