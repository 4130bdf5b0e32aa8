// Sound pauses while the window is minimised or has lost the keyboard focus, and resumes only when
// neither holds; the pause service hears of each change once.
#include <gtest/gtest.h>

#include <vector>

#include "TestDisplay.h"
#include "engine/app/Services.h"
#include "engine/render/Window.h"

namespace zv {
namespace {

struct PauseLog : AudioPause {
    std::vector<bool> calls;
    void setPausedByApp(bool paused) override { calls.push_back(paused); }
};

TEST(WindowPauseTest, MinimiseAndFocusLossPauseSoundUntilBothAreOver) {
    std::string why = testing::prepareDisplay();
    if (!why.empty()) GTEST_SKIP() << why;
    WindowOptions o;
    o.fullscreen = false;
    o.vsync = false;
    o.width = 320;
    o.height = 200;
    std::string error;
    auto window = Window::create(o, error);
    if (!window) GTEST_SKIP() << "no window can be opened here: " << error;
    PauseLog log;
    window->setAudioPause(&log);

    struct Step {
        Uint8 event;
        bool paused;       // what the service believes after the event
        bool focused;
    };
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true, false},
        {SDL_WINDOWEVENT_MINIMIZED, true, false},
        {SDL_WINDOWEVENT_RESTORED, true, false},  // still without the focus
        {SDL_WINDOWEVENT_FOCUS_GAINED, false, true},
        {SDL_WINDOWEVENT_MINIMIZED, true, true},
        {SDL_WINDOWEVENT_FOCUS_LOST, true, false},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true, true},  // still minimised
        {SDL_WINDOWEVENT_RESTORED, false, true},
    };
    for (const Step& s : steps) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->sdlWindow());
        e.window.event = s.event;
        window->handleEvent(e);
        SCOPED_TRACE(static_cast<int>(s.event));
        ASSERT_FALSE(log.calls.empty());
        EXPECT_EQ(log.calls.back(), s.paused);
        EXPECT_EQ(window->focused(), s.focused);
    }
    // One call per change of state, none for the events that changed nothing audible.
    EXPECT_EQ(log.calls, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace zv
