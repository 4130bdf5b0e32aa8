#pragma once
// Small interfaces through which modules and the application reach each other without knowing
// each other's classes. A module provides them through AppContext::provide.
#include <string>
#include <string_view>

namespace zv {

/// Ending the run (window closed, quit chosen in the game).
class AppControl {
public:
    void requestQuit(int exitCode = 0) {
        quit_ = true;
        code_ = exitCode;
    }
    bool quitRequested() const { return quit_; }
    int exitCode() const { return code_; }

private:
    bool quit_ = false;
    int code_ = 0;
};

/// Reads back the finished frame (provided by the renderer when there is a window).
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    /// Writes the last presented frame as a PNG file.
    virtual bool savePng(const std::string& path, std::string& error) = 0;
};

/// Feeds input as if from devices (tests, the script runner, headless runs).
class InputInjector {
public:
    virtual ~InputInjector() = default;
    /// Key by name as SDL names keys ("Escape", "Space", "Left", "A", "Return", "F11").
    virtual void setKey(std::string_view keyName, bool down) = 0;
    /// Holds a named axis ("Horizontal", "Vertical") at a value until released.
    virtual void holdAxis(std::string_view axisName, float value) = 0;
    virtual void releaseAxis(std::string_view axisName) = 0;
    /// Whether setKey and holdAxis know the name (a script step with an unknown one fails).
    virtual bool knowsKey(std::string_view /*keyName*/) const { return true; }
    virtual bool knowsAxis(std::string_view /*axisName*/) const { return true; }
    /// Moves the primary pointer (pixels from the top left of the window) and sets its button.
    virtual void setPointer(float x, float y, bool down) = 0;
    /// Presses or releases another mouse button (1 right, 2 middle) where the pointer is.
    virtual void setMouseButton(int /*button*/, bool /*down*/) {}
    /// The first gamepad's controls by SDL's game-controller names: a button ("a", "b", "start",
    /// "dpup") pressed or released, an axis ("leftx", "lefty", "righttrigger") moved to `value`,
    /// -1..1 as SDL reads it (a stick's y is positive down, a trigger 0..1). An injector without
    /// pads knows none of them.
    virtual void setPadButton(std::string_view /*button*/, bool /*down*/) {}
    virtual void setPadAxis(std::string_view /*axis*/, float /*value*/) {}
    virtual bool knowsPadButton(std::string_view /*button*/) const { return false; }
    virtual bool knowsPadAxis(std::string_view /*axis*/) const { return false; }
};

/// Pauses all sound (the window was minimised) and resumes it.
class AudioPause {
public:
    virtual ~AudioPause() = default;
    virtual void setPausedByApp(bool paused) = 0;
};

}  // namespace zv
