#pragma once
// What the player is pressing, as a world's code asks for it: named axes with a driving feel,
// buttons, keys, the pointer and touches, the back key and a tilt reading. Devices (keyboard,
// mouse, touch screen, gamepads, sensors) are read once per frame by the input module, which then
// calls update(); headless runs feed the same state through the InputInjector service.
//
// Keys and pad controls reach game code through the action map (ActionMap): the game's bindings
// file names its actions and ties them to the engine's named inputs; the stock bindings are:
// Axes:    "Horizontal", "Vertical"  -1..1 (arrows / WASD ramped; gamepad left stick and triggers)
//          "Mouse X", "Mouse Y"      pointer movement this frame, 0.1 per pixel, right and up positive
//          "Mouse ScrollWheel"       wheel movement this frame, 0.1 per notch, away from the player positive
// Buttons: "Jump"                    space, gamepad A
//          "Submit"                  Return, keypad Enter, gamepad A (menus activate the selection)
//          "Back"                    Escape, gamepad B and Back (the back key)
//          "Up", "Down", "Left", "Right"  arrows, the d-pad (menus move the selection)
// Every action is also a button by its own name. For raw key queries a gamepad's d-pad still holds
// the arrow keys and its B and Back the Escape key.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/ActionMap.h"
#include "engine/input/AxisRamp.h"
#include "engine/input/ButtonStates.h"
#include "engine/input/GamepadSet.h"
#include "engine/input/StickShaping.h"
#include "engine/input/TiltSensor.h"

namespace zv {

class Settings;

/// Something that can shake the player's hands: the gamepads, or a stand-in in tests.
class RumbleMotor {
public:
    virtual ~RumbleMotor() = default;
    /// Returns how many devices took it.
    virtual int rumble(float low, float high, uint32_t milliseconds) = 0;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the touch screen this frame.
struct Touch {
    int64_t fingerId = 0;
    glm::vec2 position{0.0f};       ///< pixels from the top left of the window
    glm::vec2 deltaPosition{0.0f};  ///< pixels moved this frame
    TouchPhase phase = TouchPhase::Began;
};

/// A control the player pressed while a screen waited for one.
struct CapturedControl {
    BindDevice device = BindDevice::Keyboard;
    SDL_Keycode key = SDLK_UNKNOWN;  ///< for the keyboard
    PadControl pad;                  ///< for a gamepad
};

/// Where tilt() reads from, best first.
enum class TiltSource { Sensor, Gamepad, Keys, None };

/// The input state of one world: the input module's system owns it and provides it to the world,
/// so code reaches it as world().service<Input>() (tests give their worlds their own).
class Input {
public:
    Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // ---- set-up (the input module) ----
    /// Reads "gamepadDeadZone", "gamepadCurve" and "tiltSource" ("keys" or "none"); null keeps defaults.
    void configure(const Settings* settings);
    /// Opens gamepads (with the mappings file, may be empty) and the accelerometer. Not in headless runs.
    void startDevices(const std::string& gamepadMappingsFile);
    void stopDevices();
    void setStickResponse(const StickResponse& r) { stick_ = r; }
    StickResponse stickResponse() const { return stick_; }
    /// How keys move every axis without a response of its own; the per-axis form sets one axis's.
    void setAxisResponse(const AxisResponse& r) { keysResponse_ = r; }
    void setAxisResponse(std::string_view axis, const AxisResponse& r) { axisResponses_[std::string(axis)] = r; }
    AxisResponse axisResponse(std::string_view axis) const;
    /// The bindings: read by the axes, buttons and back key; rebinding takes effect at once (held
    /// keys count again from their next press).
    ActionMap& actions() { return actions_; }
    const ActionMap& actions() const { return actions_; }
    /// Replaces the whole map (the game's bindings file at start-up).
    void setActions(ActionMap map);
    /// Where rumble goes: nullptr for the gamepads (tests put a stand-in here).
    void setRumbleMotor(RumbleMotor* motor) { rumbleMotor_ = motor; }
    /// Shakes the pads: `strength` 0..1 drives the heavy motor, the light one at half; for
    /// `milliseconds`. Returns how many devices took it.
    int rumble(float strength, uint32_t milliseconds);
    /// "keys" (Q/E, or the mouse with the right button held) or "none"; used when no sensor exists.
    void setTiltFallback(TiltSource fallback) { tiltFallback_ = fallback; }
    /// Window size in pixels (touch positions are scaled to it); window size events update it too.
    void setScreenSize(int width, int height);
    /// Back to nothing pressed, default settings and the stock bindings (tests, restarts). Listeners stay.
    void reset();

    // ---- events ----
    /// Adds a function that sees every event as it arrives (the window registers itself). Returns an id.
    int addEventListener(std::function<void(const SDL_Event&)> listener);
    void removeEventListener(int id);
    /// Hands one event to every listener and queues it for the next update(). Devices and injected
    /// input both arrive here; tests may synthesise events.
    void handleEvent(const SDL_Event& event);
    /// The next key press, pad button press, or stick or trigger pushed past two thirds goes to
    /// `capture` instead of the game (a controls screen waiting for "Press a key"); once.
    void captureNext(std::function<void(const CapturedControl&)> capture);
    void cancelCapture();
    bool capturing() const { return static_cast<bool>(capture_); }
    /// Once per frame, before game code runs: forgets last frame's went-down / went-up flags and
    /// movement, applies the queued events, then moves the axes by `dt` seconds of real time.
    void update(float dt);

    // ---- injection (headless runs, scripts, tests) ----
    /// Holds an axis at `value` until released, ignoring the devices: "Horizontal" and "Vertical"
    /// at -1..1, the mouse axes at any movement per frame.
    void holdAxis(std::string_view axis, float value);
    void releaseAxis(std::string_view axis);
    /// True for the axes holdAxis accepts.
    bool canHoldAxis(std::string_view axis) const { return this->axis(axis) != nullptr || heldMouse(axis) != nullptr; }

    // ---- queries (game code) ----
    /// A named axis (see the list above); 0 with one log line for an unknown name.
    float getAxis(std::string_view axis) const;
    /// The same without ramping: keys give exactly -1, 0 or 1.
    float getAxisRaw(std::string_view axis) const;
    /// A named button is held / went down this frame / went up this frame.
    bool getButton(std::string_view button) const;
    bool getButtonDown(std::string_view button) const;
    bool getButtonUp(std::string_view button) const;
    /// Keys by SDL key code (SDLK_SPACE) or by SDL key name ("space", "Left", "a", "Escape").
    bool getKey(SDL_Keycode key) const { return keys_.held(key); }
    bool getKeyDown(SDL_Keycode key) const { return keys_.wentDown(key); }
    bool getKeyUp(SDL_Keycode key) const { return keys_.wentUp(key); }
    bool getKey(std::string_view name) const;
    bool getKeyDown(std::string_view name) const;
    bool getKeyUp(std::string_view name) const;
    /// The game's window has the keyboard focus (true without a window).
    bool windowFocused() const { return focused_; }
    /// Another window took the keyboard focus this frame.
    bool windowFocusLost() const { return focusLost_; }
    /// The back key (the button "Back": Escape, a gamepad's Back or B) went down this frame.
    bool backPressed() const;
    /// The analogue amount of an action, 0..1: 1 for a held key or button, the shaped travel of a
    /// stick direction or trigger bound to it.
    float actionValue(std::string_view action) const;
    /// Mouse buttons: 0 is the primary pointer (left button or any touch), 1 right, 2 middle.
    bool getMouseButton(int button) const { return pointer_.held(button); }
    bool getMouseButtonDown(int button) const { return pointer_.wentDown(button); }
    bool getMouseButtonUp(int button) const { return pointer_.wentUp(button); }
    /// The primary pointer in pixels from the top left of the window (the last touch when touching).
    glm::vec2 mousePosition() const { return pointerPosition_; }
    /// Fingers on the screen this frame (ended ones are listed for the frame they ended in).
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Acceleration in units of g as a phone reports it: (0, 0, -1) lying flat face up; x grows
    /// as the right edge dips. From the accelerometer, a gamepad's one, or the stand-in.
    glm::vec3 tilt() const { return tilt_; }
    TiltSource tiltSource() const { return tiltSource_; }
    /// A window-close request arrived this frame.
    bool quitRequested() const { return quit_; }
    int gamepadCount() const { return gamepads_.count(); }
    /// The instance id of the first gamepad plugged in (0 when none is: the id SDL gives the
    /// first), for input made up as if from it.
    SDL_JoystickID firstGamepadId() const { return gamepads_.firstId(); }
    /// The left stick of the most deflected gamepad as it stands, -1..1, up positive (menus step
    /// through their buttons with it).
    glm::vec2 gamepadStick() const { return gamepads_.leftStick(); }

private:
    struct AxisState {
        float value = 0.0f;  // ramped keys, or the pad when deflected more
        float raw = 0.0f;
        std::optional<float> held;
    };
    void apply(const SDL_Event& e);
    bool takeCapture(const SDL_Event& e);
    void pressActions(BindDevice device, SDL_Keycode key, PadControl pad, bool down);
    /// After a change of the map: the actions held now, from the keys and pad buttons held now.
    void rebuildActionStates();
    void updatePadAxisActions();
    float padControlValue(const PadControl& c) const;
    float padActionValue(int action) const;
    bool keyboardHolds(int action) const;
    float axisKeyTarget(const ActionMap::Axis& axis) const;
    void syncAxes();
    void applyFinger(const SDL_Event& e);
    void setPrimaryFromTouches();
    void updateAxes(float dt);
    void updateTilt(float dt);
    float keyTarget(SDL_Keycode plus1, SDL_Keycode plus2, SDL_Keycode minus1, SDL_Keycode minus2) const;
    const ActionMap::Axis* mappedAxis(const AxisState* state) const;
    AxisState* axis(std::string_view name);
    const AxisState* axis(std::string_view name) const;
    /// The held value of "Mouse X", "Mouse Y" or "Mouse ScrollWheel" (scripts drive the cameras with them).
    std::optional<float>* heldMouse(std::string_view name);
    const std::optional<float>* heldMouse(std::string_view name) const;
    int buttonId(std::string_view name) const;
    SDL_Keycode keyFromName(std::string_view name) const;
    void reportUnknown(const char* what, std::string_view name) const;

    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> listeners_;
    int nextListener_ = 1;
    std::vector<SDL_Event> pending_;

    ButtonStates keys_;
    ButtonStates pointer_;
    ButtonStates padButtons_;    // raw pad buttons by SDL_GameControllerButton
    ButtonStates actionStates_;  // by action index; holders are device slots (see Input.cpp)
    ActionMap actions_ = ActionMap::stock();
    uint64_t actionsRevision_ = 0;
    std::map<std::string, AxisState, std::less<>> axes_;
    std::map<std::string, AxisResponse, std::less<>> axisResponses_;
    RumbleMotor* rumbleMotor_ = nullptr;
    std::function<void(const CapturedControl&)> capture_;
    float mouseX_ = 0.0f, mouseY_ = 0.0f, scroll_ = 0.0f;
    std::optional<float> heldMouseX_, heldMouseY_, heldScroll_;
    glm::vec2 pointerPosition_{0.0f};
    std::vector<Touch> touches_;
    glm::vec2 screen_{1280.0f, 720.0f};
    bool quit_ = false;
    bool focused_ = true, focusLost_ = false;

    AxisResponse keysResponse_;
    StickResponse stick_;
    GamepadSet gamepads_;
    TiltSensor sensor_;
    TiltSource tiltFallback_ = TiltSource::Keys;
    TiltSource tiltSource_ = TiltSource::Keys;
    float tiltKeys_ = 0.0f;
    glm::vec3 tilt_{0.0f, 0.0f, -1.0f};
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace zv
