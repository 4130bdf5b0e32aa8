#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context. Resizable, desktop fullscreen by
// default, F11 and Alt+Enter toggle fullscreen, HiDPI aware (drawable size in pixels), vsync or a
// frame limiter of our own when the driver refuses a swap interval.
#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/FrameLimiter.h"
#include "engine/render/detail/GlProfile.h"

namespace zv {

class Settings;
class AudioPause;
class AppControl;

/// How the window takes the screen: a movable window, the display switched to the window's size,
/// or a borderless window covering the desktop at its own resolution.
enum class WindowMode { Windowed = 0, Fullscreen = 1, Borderless = 2 };

struct WindowOptions {
    int width = 1280;   ///< windowed size in screen points (and the display mode of exclusive fullscreen)
    int height = 720;
    bool fullscreen = true;  ///< desktop fullscreen
    bool exclusive = false;  ///< with `fullscreen`: switch the display to width x height instead
    bool vsync = true;
    bool hidden = false;     ///< tests and benchmarks may keep it off screen
    bool gles = gl::kEsByDefault;  ///< an OpenGL ES 3.0 context (the mobile port's path) instead of GL 3.3 core
    std::string title = "Zelvora";

    WindowMode mode() const { return !fullscreen ? WindowMode::Windowed : exclusive ? WindowMode::Fullscreen : WindowMode::Borderless; }

    /// Options from settings "fullscreen" (bool), "windowed" (bool), "windowMode" ("windowed",
    /// "fullscreen" or "borderless"; over both bools), "size" ("WxH"), "vsync" (bool), "gles" (bool).
    /// A malformed size is logged once and the default kept.
    static WindowOptions fromSettings(const Settings& s);
};

/// Parses "1280x720"; false for anything else (zero, negative, junk).
bool parseWindowSize(const std::string& text, int& width, int& height);

/// "windowed", "fullscreen", "borderless"; false for anything else.
bool parseWindowMode(const std::string& text, WindowMode& mode);
const char* windowModeName(WindowMode mode);

class Window {
public:
    /// Opens the window and its context; nullptr with `error` set when SDL or GL refuses.
    static std::unique_ptr<Window> create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Called by the input module for every SDL event it polls: window events (resize, minimise,
    /// close) and key-downs (F11, Alt+Enter) are handled here; others are ignored.
    void handleEvent(const SDL_Event& e);

    /// Size in screen points / in pixels (differs on HiDPI displays). Render with drawableSize().
    glm::ivec2 size() const;
    glm::ivec2 drawableSize() const;
    bool fullscreen() const { return fullscreen_; }
    /// Desktop fullscreen on or off (F11 and Alt+Enter): `on` returns to the last fullscreen mode.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    WindowMode mode() const;
    /// Switches the mode at once; false (one log line, the mode unchanged) when the system refuses.
    bool setMode(WindowMode mode);
    /// The windowed size in screen points, also the display mode exclusive fullscreen asks for. A
    /// borderless window keeps the desktop's size and takes this one when it becomes a window again.
    void setSize(int width, int height);
    glm::ivec2 windowedSize() const { return windowedSize_; }
    /// The display's own sizes (largest first, each once), for a choice of resolutions.
    std::vector<glm::ivec2> displaySizes() const;
    bool minimized() const { return minimized_; }
    /// False while another window has the keyboard focus.
    bool focused() const { return focused_; }

    /// Turns vsync on or off; when the driver refuses the swap interval the frame limiter holds the
    /// display's refresh rate instead.
    void setVsync(bool on);
    bool vsync() const { return vsync_; }
    /// True when the driver syncs to the display (the limiter is off).
    bool driverVsync() const { return driverVsync_; }
    /// Holds the frame rate at or below `fps` (0: no limit beyond vsync).
    void setFrameLimit(double fps);
    double frameLimit() const { return frameLimit_; }
    /// Shows the frame: swaps buffers, then waits for the limiter when it is on.
    void swap();

    /// Services the window talks to when they exist (minimise or focus loss pauses sound, close quits).
    void setAudioPause(AudioPause* p) { audioPause_ = p; }
    void setAppControl(AppControl* c) { appControl_ = c; }

    /// True once after F12 was pressed (the present step saves the next shown frame).
    bool takeScreenshotRequest() { return std::exchange(screenshotRequested_, false); }

    SDL_Window* sdlWindow() const { return window_; }
    /// Counts resizes and fullscreen changes (render targets follow it).
    int sizeVersion() const { return sizeVersion_; }

private:
    Window() = default;
    double refreshRate() const;
    void updateAudioPause();
    void updateLimiter();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    bool exclusive_ = false;  // the fullscreen mode F11 returns to
    bool countsAsOpen_ = false;  // this is the process's one window (see create)
    glm::ivec2 windowedSize_{1280, 720};
    double frameLimit_ = 0.0;
    bool minimized_ = false;
    bool focused_ = true;
    bool audioPaused_ = false;
    bool screenshotRequested_ = false;
    bool vsync_ = true;
    bool driverVsync_ = false;
    int sizeVersion_ = 0;
    FrameLimiter limiter_;
    AudioPause* audioPause_ = nullptr;
    AppControl* appControl_ = nullptr;
};

}  // namespace zv
