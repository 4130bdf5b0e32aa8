/*
 * Opens the process's one SDL window with its GL context and keeps its mode, size, vsync and frame
 * pacing in step with what SDL reports or accepts. Settings become WindowOptions, create() turns
 * those into a live window, and after that SDL events arrive through handleEvent() while each
 * shown frame ends in swap(). Mode and size changes raise sizeVersion_, which users of the window
 * compare to notice them. The vsync and frame limit setters both end in updateLimiter(), which
 * derives one target rate from the two. All GL work here needs the window's context to be current.
 */
#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/SessionBus.h"
#include "engine/core/Settings.h"
#include "engine/render/detail/GlContext.h"
#include "engine/render/detail/GlDriverPreload.h"
#include "engine/render/detail/GlProfile.h"
#include "engine/render/Screen.h"

namespace zv {

namespace {
// The GL helpers keep one context for the process, so one window at a time.
bool windowOpen = false;
// When the program was loaded (static initialisation, just before main), for the first frame's line.
const std::chrono::steady_clock::time_point programLoaded = std::chrono::steady_clock::now();
// Kept per process and not per window, so a window opened later does not log a second "first
// frame".
bool firstFrameShown = false;
}

// The trailing %c catches junk: "1280x720" fills two fields and passes, "1280x720p" fills three
// and "1280" one, so both fail. The outputs are written after all checks, so a caller's defaults
// survive bad text.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &extra) != 2) return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

// Compares against windowModeName(), so the accepted words and the logged words cannot drift
// apart. The match is exact and case-sensitive, and `mode` keeps its value on failure, which
// fromSettings() relies on.
bool parseWindowMode(const std::string& text, WindowMode& mode) {
    for (WindowMode m : {WindowMode::Windowed, WindowMode::Fullscreen, WindowMode::Borderless})
        if (text == windowModeName(m)) {
            mode = m;
            return true;
        }
    return false;
}

const char* windowModeName(WindowMode mode) {
    switch (mode) {
        case WindowMode::Windowed: return "windowed";
        case WindowMode::Fullscreen: return "fullscreen";
        case WindowMode::Borderless: return "borderless";
    }
    // Reached just for a value outside the enum; callers put the result straight into log lines,
    // so it must be a valid string.
    return "borderless";
}

// The two bools are combined first, and "windowed" wins: with "fullscreen" unset and "windowed"
// true the result is true && !true, a normal window. A "windowMode" setting is then laid over that
// result.
WindowOptions WindowOptions::fromSettings(const Settings& s) {
    WindowOptions o;
    o.fullscreen = s.getBool("fullscreen", true) && !s.getBool("windowed", false);
    if (s.has("windowMode")) {
        // Starts from the mode the bools gave, so an unknown word leaves it in force and the
        // warning can name the mode really used.
        WindowMode mode = o.mode();
        std::string text = s.getString("windowMode");
        if (!parseWindowMode(text, mode))
            log::warningf("window mode \"{}\" is not windowed, fullscreen or borderless; using {}", text, windowModeName(mode));
        o.fullscreen = mode != WindowMode::Windowed;
        o.exclusive = mode == WindowMode::Fullscreen;
    }
    o.vsync = s.getBool("vsync", true);
    o.gles = s.getBool("gles", gl::kEsByDefault);
    if (s.has("size")) {
        std::string text = s.getString("size");
        if (!parseWindowSize(text, o.width, o.height))
            log::warningf("window size \"{}\" is not WIDTHxHEIGHT; using {}x{}", text, o.width, o.height);
    }
    return o;
}

// Until the last check passes, a failure must undo what was started. The two SDL failures after
// the start clean up by hand and leave window_ and context_ null, so that the destructor does
// nothing more; the version check leaves both set and lets the destructor do the work.
std::unique_ptr<Window> Window::create(const WindowOptions& options, std::string& error) {
    if (windowOpen) {
        error = "a window is already open";
        return nullptr;
    }
    const gl::Profile& profile = options.gles ? gl::kEsProfile : gl::kDesktopProfile;
    sessionbus::preventAutolaunch();  // done already by the game's start; here for other programs
    // The driver loads beside SDL's start; the helper is done with once the context exists.
    gl::DriverPreload preload(/*glx=*/!profile.es);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // we decide ourselves (Screen)
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before SDL_CreateWindow; setting them later would not change this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, profile.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, profile.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= options.exclusive ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an ") + profile.name + " context: " + SDL_GetError();
        SDL_DestroyWindow(w->window_);
        // Without this the destructor would destroy the window and quit the video subsystem a
        // second time.
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // epoxy reports the version as major * 10 + minor, so 3.3 is 33. The second test refuses the
    // wrong kind of GL: for a desktop profile `es` is false, and an ES context makes
    // epoxy_is_desktop_gl() false too, so the two are equal. Both calls ask the current context,
    // hence SDL_GL_MakeCurrent first.
    if (epoxy_gl_version() < profile.major * 10 + profile.minor || epoxy_is_desktop_gl() == profile.es) {
        error = std::string("the OpenGL driver offers no ") + profile.name + " context";
        return nullptr;  // the destructor releases the context and window
    }
    gl::setActiveProfile(profile);
    gl::contextCreated();
    // Claimed after the last failure point, so a refused window does not block a later attempt.
    // countsAsOpen_ marks the object that has to give the claim back.
    windowOpen = true;
    w->countsAsOpen_ = true;
    w->fullscreen_ = options.fullscreen;
    w->exclusive_ = options.exclusive;
    // Remembered even when starting in fullscreen, so that leaving fullscreen has a size to return
    // to.
    w->windowedSize_ = {options.width, options.height};
    w->setVsync(options.vsync);
    Screen::apply();
    log::infof("window {}x{} ({}), OpenGL {} on {}", w->drawableSize().x, w->drawableSize().y,
               windowModeName(options.mode()),
               reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

// The context goes before the window it was made for, and the video subsystem last. The quit
// balances the SDL_InitSubSystem in create(), and is skipped when create() has already done it.
Window::~Window() {
    if (countsAsOpen_) windowOpen = false;
    if (context_) {
        gl::contextDestroyed();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Minimising and losing focus are folded into one state, and the service is told just when that
// state changes. Minimised followed by focus lost gives one pause; a window restored without focus
// stays paused until the focus comes back.
void Window::updateAudioPause() {
    bool paused = minimized_ || !focused_;
    if (audioPause_ && paused != audioPaused_) audioPause_->setPausedByApp(paused);
    audioPaused_ = paused;
}

void Window::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
        switch (e.window.event) {
            // Sound stops while the window is minimised or another window has the focus.
            case SDL_WINDOWEVENT_MINIMIZED:
                minimized_ = true;
                updateAudioPause();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimized_ = false;
                updateAudioPause();
                // Counted even if the size is the same as before: a new number means "look at the
                // size again", not that it differs.
                ++sizeVersion_;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                updateAudioPause();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                updateAudioPause();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL can send both events for one resize, so the counter may rise by two. Compare it
            // for inequality; do not read it as a number of resizes.
            case SDL_WINDOWEVENT_RESIZED: ++sizeVersion_; break;
            case SDL_WINDOWEVENT_CLOSE:
                // This just asks for the quit; the window stays open until its owner destroys it.
                if (appControl_) appControl_->requestQuit(0);
                break;
            default: break;
        }
    } else if (e.type == SDL_QUIT) {
        if (appControl_) appControl_->requestQuit(0);
    } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        // Key repeats were filtered out above, otherwise holding F11 would flip the mode back and
        // forth. F12 merely sets a flag here, because the picture can be saved once the frame has
        // been shown; takeScreenshotRequest() reads and clears it.
        bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (e.key.keysym.sym == SDLK_F11 ||
            (alt && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)))
            toggleFullscreen();
        else if (e.key.keysym.sym == SDLK_F12)
            screenshotRequested_ = true;
    }
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// exclusive_ survives a spell in windowed mode, since setMode() writes it just when entering a
// fullscreen mode. After exclusive fullscreen, F11 twice therefore ends in exclusive fullscreen
// again.
void Window::setFullscreen(bool on) {
    setMode(!on ? WindowMode::Windowed : exclusive_ ? WindowMode::Fullscreen : WindowMode::Borderless);
}

WindowMode Window::mode() const {
    return !fullscreen_ ? WindowMode::Windowed : exclusive_ ? WindowMode::Fullscreen : WindowMode::Borderless;
}

// The fields change after SDL has accepted the switch, so on failure mode() still reports the old
// mode and sizeVersion_ stays put.
bool Window::setMode(WindowMode mode) {
    if (mode == WindowMode::Fullscreen) {
        // Exclusive fullscreen takes the display mode closest to the chosen size.
        SDL_DisplayMode want{}, got{};
        // The format and refresh rate stay zero, which SDL takes as no preference.
        want.w = windowedSize_.x;
        want.h = windowedSize_.y;
        // SDL returns a negative index on error; the first display is used then.
        int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        // Has to come before SDL_SetWindowFullscreen, which uses the display mode stored for the
        // window. If SDL finds no match, the stored mode is left as it was.
        if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(window_, &got);
    }
    const Uint32 flags = mode == WindowMode::Windowed     ? 0u
                         : mode == WindowMode::Fullscreen ? Uint32(SDL_WINDOW_FULLSCREEN)
                                                          : Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(window_, flags) != 0) {
        log::warningf("cannot switch to {}: {}", windowModeName(mode), SDL_GetError());
        return false;
    }
    // setSize() merely stores the size while the window is borderless, so it is applied here on
    // the way back to a window.
    if (mode == WindowMode::Windowed) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
    fullscreen_ = mode != WindowMode::Windowed;
    if (fullscreen_) exclusive_ = mode == WindowMode::Fullscreen;
    ++sizeVersion_;
    // "window: fullscreen" for both full-screen modes (scripts and players read it so since F11).
    if (mode == WindowMode::Windowed) log::info("window: windowed");
    else if (mode == WindowMode::Borderless) log::info("window: fullscreen (borderless, at the desktop's size)");
    else log::infof("window: fullscreen (the display at {}x{})", windowedSize_.x, windowedSize_.y);
    return true;
}

// Out-of-range values are clamped, not refused: 100x5000 becomes 160x5000. A normal window is
// resized and centred at once, exclusive fullscreen switches the display again, and borderless
// just keeps the size for later.
void Window::setSize(int width, int height) {
    windowedSize_ = {std::clamp(width, 160, 16384), std::clamp(height, 120, 16384)};
    if (!fullscreen_) {
        SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else if (exclusive_) {
        setMode(WindowMode::Fullscreen);  // the new display mode
        // setMode() has already counted the change, so the increment below is skipped.
        return;
    }
    ++sizeVersion_;
}

// SDL lists a size once per refresh rate, so 1920x1080 at 60 and at 144 Hz would appear twice. The
// linear search keeps the first of each and so preserves SDL's order. If SDL reports an error the
// count is negative, the loop does not run and the list is empty.
std::vector<glm::ivec2> Window::displaySizes() const {
    std::vector<glm::ivec2> out;
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        glm::ivec2 size{m.w, m.h};
        if (std::find(out.begin(), out.end(), size) == out.end()) out.push_back(size);
    }
    return out;  // SDL lists the modes largest first
}

// SDL gives a rate of 0 when it does not know it. The fallback of 60 keeps the result positive,
// because updateLimiter() treats 0 as no limit.
double Window::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60.0;
}

// Plain sync is tried just when adaptive sync (-1) is refused. driverVsync_ is cleared first, so
// it never keeps an earlier answer, and updateLimiter() comes last because it reads both flags.
void Window::setVsync(bool on) {
    vsync_ = on;
    driverVsync_ = false;
    if (on) {
        // Adaptive sync first, then plain sync; either may be refused (Xvfb refuses both).
        if (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0) driverVsync_ = true;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    updateLimiter();
}

void Window::setFrameLimit(double fps) {
    // Zero, negative values and NaN all fail the comparison and mean no limit.
    frameLimit_ = fps > 0.0 ? fps : 0.0;
    updateLimiter();
}

// The lower of the two rates wins. On a 144 Hz display with vsync refused, a limit of 60 gives 60
// and a limit of 240 gives 144. When the driver does sync, the first target is 0, so a limit of 30
// is taken as it is.
void Window::updateLimiter() {
    // The player's limit when there is one; else the display's rate when vsync was asked for and the
    // driver refused it; else none.
    double target = vsync_ && !driverVsync_ ? refreshRate() : 0.0;
    if (frameLimit_ > 0.0) target = target > 0.0 ? std::min(target, frameLimit_) : frameLimit_;
    limiter_.setTarget(target);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
    if (!firstFrameShown) {
        // How long a player waits for the first picture (startup_time.py measures from exec).
        firstFrameShown = true;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - programLoaded).count();
        log::infof("first frame on screen {:.0f} ms after the program was loaded", ms);
    }
    // Waiting after the swap puts the finished frame out first; the pause delays the start of the
    // next one.
    limiter_.wait();
}

}  // namespace zv
