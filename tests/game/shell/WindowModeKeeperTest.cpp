// The window mode F11 and Alt+Enter pick becomes the player's own, to be kept; the mode the run
// opened in and a change the settings panel made (already the player's) are not new choices.
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/WindowModeKeeper.h"

namespace zv::game::test {
namespace {

TEST(WindowModeKeeperTest, OnlyASwitchOfTheWindowsOwnIsANewChoice) {
    using M = WindowMode;
    struct Frame {
        M window;      // the window's mode this frame
        M settingsIn;  // the player's mode before the call (the panel may have set it)
        bool kept;
        M settingsOut;
    };
    const struct {
        const char* name;
        std::vector<Frame> frames;
    } cases[] = {
        {"the mode a --windowed run opens in", {{M::Windowed, M::Borderless, false, M::Borderless}}},
        {"F11 from a window", {{M::Windowed, M::Windowed, false, M::Windowed}, {M::Borderless, M::Windowed, true, M::Borderless}}},
        {"F11 twice", {{M::Windowed, M::Windowed, false, M::Windowed},
                       {M::Borderless, M::Windowed, true, M::Borderless},
                       {M::Windowed, M::Borderless, true, M::Windowed}}},
        {"F11 back from exclusive fullscreen", {{M::Fullscreen, M::Fullscreen, false, M::Fullscreen},
                                                {M::Windowed, M::Fullscreen, true, M::Windowed}}},
        {"the panel's own change", {{M::Borderless, M::Borderless, false, M::Borderless},
                                    {M::Fullscreen, M::Fullscreen, false, M::Fullscreen}}},
        {"frames without a change", {{M::Borderless, M::Borderless, false, M::Borderless},
                                     {M::Borderless, M::Borderless, false, M::Borderless},
                                     {M::Borderless, M::Borderless, false, M::Borderless}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowModeKeeper keeper;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            PlayerSettings p;
            p.windowMode = f.settingsIn;
            EXPECT_EQ(keeper.observe(f.window, p), f.kept) << "frame " << i;
            EXPECT_EQ(p.windowMode, f.settingsOut) << "frame " << i;
        }
    }
}

}  // namespace
}  // namespace zv::game::test
