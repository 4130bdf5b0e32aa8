#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace zv {

namespace {
// Which device holds a key or button (a button stays held while any of them holds it).
constexpr uint32_t kKeyboard = 1u << 0;
constexpr uint32_t kGamepad = 1u << 1;
constexpr uint32_t kMouse = 1u << 2;
constexpr uint32_t kTouch = 1u << 3;

// Holders of an action: which binding slot of which device holds it, so that letting go of one of
// two keys bound to an action keeps it held by the other.
constexpr uint32_t actionKeyBit(int slot) { return 1u << slot; }
constexpr uint32_t actionPadButtonBit(int slot) { return 1u << (2 + slot); }
constexpr uint32_t actionPadAxisBit(int slot) { return 1u << (4 + slot); }
constexpr uint32_t kActionKeyboardBits = actionKeyBit(0) | actionKeyBit(1);
constexpr uint32_t kActionPadBits = actionPadButtonBit(0) | actionPadButtonBit(1) | actionPadAxisBit(0) | actionPadAxisBit(1);
// A stick direction or trigger bound to a button-like action presses it past half its travel.
constexpr float kAxisPress = 0.5f;
// A stick or trigger answers "press a control" when pushed past two thirds of its travel.
constexpr int kCapturePush = 32767 * 2 / 3;
static_assert(ActionMap::kSlots == 2, "the holder bits above give each device two slots");
/// The arrow key a d-pad button stands for, or SDLK_UNKNOWN.
SDL_Keycode dpadArrow(SDL_GameControllerButton b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDLK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDLK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDLK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDLK_RIGHT;
    default: return SDLK_UNKNOWN;
    }
}
constexpr float kPointerScale = 0.1f;    // axis units per pixel of pointer movement
constexpr float kScrollScale = 0.1f;     // axis units per wheel notch
constexpr float kTiltMaxRadians = 0.785398f;  // the stand-in tilts up to 45 degrees
constexpr float kStandardGravity = 9.80665f;
}  // namespace

Input::Input() { syncAxes(); }

void Input::configure(const Settings* settings) {
    if (!settings) return;
    stick_.deadZone = std::clamp(settings->getFloat("gamepadDeadZone", stick_.deadZone), 0.0f, 0.95f);
    stick_.exponent = std::clamp(settings->getFloat("gamepadCurve", stick_.exponent), 0.1f, 5.0f);
    std::string tilt = settings->getString("tiltSource", "keys");
    if (tilt == "keys") {
        tiltFallback_ = TiltSource::Keys;
    } else if (tilt == "none") {
        tiltFallback_ = TiltSource::None;
    } else {
        log::warningf("input: tiltSource '{}' is not one of keys, none; using keys", tilt);
        tiltFallback_ = TiltSource::Keys;
    }
}

void Input::startDevices(const std::string& gamepadMappingsFile) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) gamepads_.start(gamepadMappingsFile);
    sensor_.open();
}

void Input::stopDevices() {
    gamepads_.stop();
    sensor_.close();
}

void Input::setScreenSize(int width, int height) {
    if (width > 0 && height > 0) screen_ = {static_cast<float>(width), static_cast<float>(height)};
}

void Input::reset() {
    pending_.clear();
    keys_.clear();
    pointer_.clear();
    padButtons_.clear();
    actionStates_.clear();
    actions_ = ActionMap::stock();
    actionsRevision_ = actions_.revision();
    axes_.clear();
    syncAxes();
    axisResponses_.clear();
    rumbleMotor_ = nullptr;
    capture_ = nullptr;
    mouseX_ = mouseY_ = scroll_ = 0.0f;
    heldMouseX_.reset();
    heldMouseY_.reset();
    heldScroll_.reset();
    pointerPosition_ = {0.0f, 0.0f};
    touches_.clear();
    focused_ = true;
    focusLost_ = false;
    gamepads_.resetAxes();
    quit_ = false;
    keysResponse_ = {};
    stick_ = {};
    tiltFallback_ = tiltSource_ = TiltSource::Keys;
    tiltKeys_ = 0.0f;
    tilt_ = {0.0f, 0.0f, -1.0f};
    reported_.clear();
}

// ---- events ----

int Input::addEventListener(std::function<void(const SDL_Event&)> listener) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Input::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Input::handleEvent(const SDL_Event& event) {
    // A listener may add or remove listeners while it runs: walk a copy.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(event);
    if (capture_ && takeCapture(event)) return;
    pending_.push_back(event);
}

void Input::captureNext(std::function<void(const CapturedControl&)> capture) { capture_ = std::move(capture); }

void Input::cancelCapture() { capture_ = nullptr; }

bool Input::takeCapture(const SDL_Event& e) {
    CapturedControl c;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        c.device = BindDevice::Keyboard;
        c.key = e.key.keysym.sym;
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        c.device = BindDevice::Gamepad;
        c.pad = PadControl::button(static_cast<SDL_GameControllerButton>(e.cbutton.button));
    } else if (e.type == SDL_CONTROLLERAXISMOTION && std::abs(static_cast<int>(e.caxis.value)) >= kCapturePush) {
        c.device = BindDevice::Gamepad;
        auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
        bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        c.pad = PadControl::axis(axis, trigger || e.caxis.value > 0);
    } else {
        return false;
    }
    // The press is the player's answer, not game input: it never reaches the actions or the keys.
    auto capture = std::move(capture_);
    capture_ = nullptr;
    capture(c);
    return true;
}

void Input::update(float dt) {
    keys_.newFrame();
    padButtons_.newFrame();
    pointer_.newFrame();
    mouseX_ = mouseY_ = scroll_ = 0.0f;
    quit_ = false;
    focusLost_ = false;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.0f, 0.0f};
    }
    actionStates_.newFrame();
    if (actions_.revision() != actionsRevision_) rebuildActionStates();
    auto events = std::move(pending_);
    pending_.clear();
    for (const SDL_Event& e : events) apply(e);
    updatePadAxisActions();
    updateAxes(dt);
    updateTilt(dt);
}

void Input::apply(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        keys_.press(e.key.keysym.sym, kKeyboard);
        pressActions(BindDevice::Keyboard, e.key.keysym.sym, {}, true);
        break;
    case SDL_KEYUP:
        keys_.release(e.key.keysym.sym, kKeyboard);
        pressActions(BindDevice::Keyboard, e.key.keysym.sym, {}, false);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches are handled as fingers
        pointerPosition_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        mouseX_ += kPointerScale * static_cast<float>(e.motion.xrel);
        mouseY_ -= kPointerScale * static_cast<float>(e.motion.yrel);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (button < 0) break;
        pointerPosition_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        if (e.type == SDL_MOUSEBUTTONDOWN) pointer_.press(button, kMouse);
        else pointer_.release(button, kMouse);
        break;
    }
    case SDL_MOUSEWHEEL: {
        float y = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        scroll_ += kScrollScale * y;
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        applyFinger(e);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        gamepads_.deviceAdded(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        gamepads_.deviceRemoved(e.cdevice.which);
        if (gamepads_.count() == 0) {
            keys_.releaseHolder(kGamepad);
            padButtons_.releaseHolder(kGamepad);
            actionStates_.releaseHolder(kActionPadBits);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        gamepads_.axisMoved(e.caxis.which, e.caxis.axis, e.caxis.value);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        auto b = static_cast<SDL_GameControllerButton>(e.cbutton.button);
        if (down) padButtons_.press(b, kGamepad);
        else padButtons_.release(b, kGamepad);
        pressActions(BindDevice::Gamepad, SDLK_UNKNOWN, PadControl::button(b), down);
        // Raw key queries see the d-pad as the arrows and B and Back as Escape.
        if (SDL_Keycode arrow = dpadArrow(b); arrow != SDLK_UNKNOWN) {
            if (down) keys_.press(arrow, kGamepad);
            else keys_.release(arrow, kGamepad);
        } else if (b == SDL_CONTROLLER_BUTTON_B || b == SDL_CONTROLLER_BUTTON_BACK) {
            if (down) keys_.press(SDLK_ESCAPE, kGamepad);
            else keys_.release(SDLK_ESCAPE, kGamepad);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) setScreenSize(e.window.data1, e.window.data2);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Key-up events never come for keys held while another window has the keyboard.
            keys_.releaseHolder(kKeyboard);
            actionStates_.releaseHolder(kActionKeyboardBits);
            pointer_.releaseHolder(kMouse);
            if (focused_) focusLost_ = true;
            focused_ = false;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
        break;
    default:
        break;
    }
}

void Input::applyFinger(const SDL_Event& e) {
    const auto& f = e.tfinger;
    glm::vec2 pos{f.x * screen_.x, f.y * screen_.y};
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
        return t.fingerId == f.fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    if (e.type == SDL_FINGERDOWN) {
        if (it == touches_.end()) touches_.push_back(Touch{f.fingerId, pos, {0.0f, 0.0f}, TouchPhase::Began});
    } else if (it != touches_.end()) {
        it->deltaPosition += pos - it->position;
        it->position = pos;
        if (e.type == SDL_FINGERUP) it->phase = TouchPhase::Ended;
        else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    }
    pointerPosition_ = pos;
    setPrimaryFromTouches();
}

void Input::setPrimaryFromTouches() {
    bool anyDown = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    if (anyDown) pointer_.press(0, kTouch);
    else pointer_.release(0, kTouch);
}

// ---- axes ----

float Input::keyTarget(SDL_Keycode plus1, SDL_Keycode plus2, SDL_Keycode minus1, SDL_Keycode minus2) const {
    float t = 0.0f;
    if (keys_.held(plus1) || keys_.held(plus2)) t += 1.0f;
    if (keys_.held(minus1) || keys_.held(minus2)) t -= 1.0f;
    return t;
}

// ---- actions ----

void Input::setActions(ActionMap map) {
    actions_ = std::move(map);
    syncAxes();
    rebuildActionStates();
}

void Input::syncAxes() {
    // The map's axes, keeping the state (and any held value) of those that stay.
    std::map<std::string, AxisState, std::less<>> next;
    for (const std::string name : {"Horizontal", "Vertical"})
        if (actions_.hasAxis(name)) next[name] = {};
    for (auto& [name, state] : axes_)
        if (next.count(name)) next[name] = state;
    axes_ = std::move(next);
}

void Input::pressActions(BindDevice device, SDL_Keycode key, PadControl pad, bool down) {
    const auto& list = actions_.actions();
    for (size_t i = 0; i < list.size(); ++i) {
        for (int s = 0; s < ActionMap::kSlots; ++s) {
            bool bound = device == BindDevice::Keyboard ? list[i].keys[s] == key : list[i].pad[s] == pad;
            if (!bound) continue;
            uint32_t bit = device == BindDevice::Keyboard ? actionKeyBit(s) : actionPadButtonBit(s);
            if (down) actionStates_.press(static_cast<int64_t>(i), bit);
            else actionStates_.release(static_cast<int64_t>(i), bit);
        }
    }
}

void Input::rebuildActionStates() {
    actionStates_.clear();
    actionsRevision_ = actions_.revision();
    syncAxes();
    const auto& list = actions_.actions();
    for (size_t i = 0; i < list.size(); ++i) {
        for (int s = 0; s < ActionMap::kSlots; ++s) {
            // Held from before the change: held, but not a new press.
            if (list[i].keys[s] != SDLK_UNKNOWN && (keys_.holders(list[i].keys[s]) & kKeyboard))
                actionStates_.press(static_cast<int64_t>(i), actionKeyBit(s));
            const PadControl& p = list[i].pad[s];
            if (p.kind == PadControl::Kind::Button && padButtons_.held(p.index))
                actionStates_.press(static_cast<int64_t>(i), actionPadButtonBit(s));
        }
    }
    actionStates_.newFrame();
}

float Input::padControlValue(const PadControl& c) const {
    switch (c.kind) {
        case PadControl::Kind::Button: return padButtons_.held(c.index) ? 1.0f : 0.0f;
        case PadControl::Kind::AxisPlus: return std::max(0.0f, gamepads_.shapedAxis(c.index, stick_));
        case PadControl::Kind::AxisMinus: return std::max(0.0f, -gamepads_.shapedAxis(c.index, stick_));
        default: return 0.0f;
    }
}

float Input::padActionValue(int action) const {
    if (action < 0) return 0.0f;
    float v = 0.0f;
    for (const PadControl& c : actions_.actions()[action].pad) v = std::max(v, padControlValue(c));
    return v;
}

void Input::updatePadAxisActions() {
    const auto& list = actions_.actions();
    for (size_t i = 0; i < list.size(); ++i) {
        for (int s = 0; s < ActionMap::kSlots; ++s) {
            if (!list[i].pad[s].isAxis()) continue;
            if (padControlValue(list[i].pad[s]) > kAxisPress) actionStates_.press(static_cast<int64_t>(i), actionPadAxisBit(s));
            else actionStates_.release(static_cast<int64_t>(i), actionPadAxisBit(s));
        }
    }
}

bool Input::keyboardHolds(int action) const {
    return action >= 0 && (actionStates_.holders(action) & kActionKeyboardBits) != 0;
}

float Input::axisKeyTarget(const ActionMap::Axis& axis) const {
    return (keyboardHolds(axis.positive) ? 1.0f : 0.0f) - (keyboardHolds(axis.negative) ? 1.0f : 0.0f);
}

AxisResponse Input::axisResponse(std::string_view axis) const {
    auto it = axisResponses_.find(axis);
    return it == axisResponses_.end() ? keysResponse_ : it->second;
}

bool Input::backPressed() const {
    int id = actions_.buttonAction("Back");
    return id >= 0 && actionStates_.wentDown(id);
}

float Input::actionValue(std::string_view action) const {
    int id = actions_.buttonAction(action);
    if (id < 0) {
        reportUnknown("action", action);
        return 0.0f;
    }
    return keyboardHolds(id) ? 1.0f : padActionValue(id);
}

int Input::rumble(float strength, uint32_t milliseconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (rumbleMotor_) return rumbleMotor_->rumble(strength, strength * 0.5f, milliseconds);
    return gamepads_.rumble(strength, strength * 0.5f, milliseconds);
}

void Input::updateAxes(float dt) {
    for (auto& [name, a] : axes_) {
        const ActionMap::Axis* axis = actions_.axis(name);
        if (!axis) continue;
        // The ramp runs on the keys alone so that letting go of the stick does not leave it wound up.
        a.raw = rampAxis(a.raw, axisKeyTarget(*axis), axisResponse(name), dt);
        float padValue = std::clamp(padActionValue(axis->positive) - padActionValue(axis->negative), -1.0f, 1.0f);
        a.value = std::fabs(padValue) > std::fabs(a.raw) ? padValue : a.raw;
    }
}

void Input::updateTilt(float dt) {
    glm::vec3 reading;
    if (sensor_.read(reading)) {
        tiltSource_ = TiltSource::Sensor;
        tilt_ = -reading / kStandardGravity;
        return;
    }
    if (gamepads_.accelerometer(reading)) {
        tiltSource_ = TiltSource::Gamepad;
        tilt_ = -reading / kStandardGravity;
        return;
    }
    tiltSource_ = tiltFallback_;
    float amount = 0.0f;
    if (tiltFallback_ == TiltSource::Keys) {
        tiltKeys_ = rampAxis(tiltKeys_, keyTarget(SDLK_e, SDLK_e, SDLK_q, SDLK_q), keysResponse_, dt);
        amount = tiltKeys_;
        if (amount == 0.0f && pointer_.held(1))  // the mouse, right button held: distance from the centre
            amount = std::clamp((pointerPosition_.x - screen_.x * 0.5f) / (screen_.x * 0.5f), -1.0f, 1.0f);
    }
    float angle = amount * kTiltMaxRadians;
    tilt_ = {std::sin(angle), 0.0f, -std::cos(angle)};
}

Input::AxisState* Input::axis(std::string_view name) {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second;
}

const ActionMap::Axis* Input::mappedAxis(const AxisState* state) const {
    for (const auto& [name, a] : axes_)
        if (&a == state) return actions_.axis(name);
    return nullptr;
}
const Input::AxisState* Input::axis(std::string_view name) const { return const_cast<Input*>(this)->axis(name); }

std::optional<float>* Input::heldMouse(std::string_view name) {
    if (name == "Mouse X") return &heldMouseX_;
    if (name == "Mouse Y") return &heldMouseY_;
    if (name == "Mouse ScrollWheel") return &heldScroll_;
    return nullptr;
}
const std::optional<float>* Input::heldMouse(std::string_view name) const { return const_cast<Input*>(this)->heldMouse(name); }

void Input::holdAxis(std::string_view name, float value) {
    if (AxisState* a = axis(name)) a->held = std::clamp(value, -1.0f, 1.0f);
    else if (std::optional<float>* m = heldMouse(name)) *m = value;  // movement per frame: not bounded to -1..1
    else reportUnknown("axis that can be held", name);
}

void Input::releaseAxis(std::string_view name) {
    if (AxisState* a = axis(name)) a->held.reset();
    else if (std::optional<float>* m = heldMouse(name)) m->reset();
    else reportUnknown("axis that can be held", name);
}

float Input::getAxis(std::string_view name) const {
    if (const AxisState* a = axis(name)) return a->held ? *a->held : a->value;
    if (const std::optional<float>* m = heldMouse(name); m && *m) return **m;
    if (name == "Mouse X") return mouseX_;
    if (name == "Mouse Y") return mouseY_;
    if (name == "Mouse ScrollWheel") return scroll_;
    reportUnknown("axis", name);
    return 0.0f;
}

float Input::getAxisRaw(std::string_view name) const {
    if (const AxisState* a = axis(name)) {
        if (a->held) return *a->held;
        const ActionMap::Axis* m = mappedAxis(a);
        if (!m) return 0.0f;
        float padValue = std::clamp(padActionValue(m->positive) - padActionValue(m->negative), -1.0f, 1.0f);
        float keys = axisKeyTarget(*m);
        return std::fabs(padValue) > std::fabs(keys) ? padValue : keys;
    }
    return getAxis(name);
}

// ---- buttons and keys by name ----

int Input::buttonId(std::string_view name) const {
    int id = actions_.buttonAction(name);
    if (id < 0) reportUnknown("button", name);
    return id;
}

bool Input::getButton(std::string_view name) const {
    int id = buttonId(name);
    return id >= 0 && actionStates_.held(id);
}
bool Input::getButtonDown(std::string_view name) const {
    int id = buttonId(name);
    return id >= 0 && actionStates_.wentDown(id);
}
bool Input::getButtonUp(std::string_view name) const {
    int id = buttonId(name);
    return id >= 0 && actionStates_.wentUp(id);
}

SDL_Keycode Input::keyFromName(std::string_view name) const {
    SDL_Keycode k = SDL_GetKeyFromName(std::string(name).c_str());
    if (k == SDLK_UNKNOWN) reportUnknown("key", name);
    return k;
}

bool Input::getKey(std::string_view name) const {
    SDL_Keycode k = keyFromName(name);
    return k != SDLK_UNKNOWN && keys_.held(k);
}
bool Input::getKeyDown(std::string_view name) const {
    SDL_Keycode k = keyFromName(name);
    return k != SDLK_UNKNOWN && keys_.wentDown(k);
}
bool Input::getKeyUp(std::string_view name) const {
    SDL_Keycode k = keyFromName(name);
    return k != SDLK_UNKNOWN && keys_.wentUp(k);
}

void Input::reportUnknown(const char* what, std::string_view name) const {
    std::string key = std::string(what) + ":" + std::string(name);
    if (reported_.insert(key).second) log::errorf("input: there is no {} named '{}'", what, name);
}

}  // namespace zv
