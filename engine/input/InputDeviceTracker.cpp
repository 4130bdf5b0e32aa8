#include "engine/input/InputDeviceTracker.h"

#include <cstdlib>

#include "engine/input/Input.h"

namespace zv {

namespace {
// A stick resting a little off centre or a pad lying on a desk must not take the hints away from
// the keyboard: only a clear push counts.
constexpr int kStickPush = 32767 / 3;
// Small mouse drift (a knocked desk) is not a choice of device either.
constexpr int kMouseMove = 4;
}  // namespace

InputDeviceTracker::InputDeviceTracker(Input& input)
    : input_(&input), listener_(input.addEventListener([this](const SDL_Event& e) { observe(e); })) {}

InputDeviceTracker::~InputDeviceTracker() {
    if (input_) input_->removeEventListener(listener_);
}

void InputDeviceTracker::use(InputDevice d) {
    if (d == last_) return;
    last_ = d;
    ++changes_;
}

void InputDeviceTracker::observe(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN: use(InputDevice::Keyboard); break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports a touch as a mouse click; the finger event says it better.
        if (e.button.which != SDL_TOUCH_MOUSEID) use(InputDevice::Mouse);
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) use(InputDevice::Mouse);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && std::abs(e.motion.xrel) + std::abs(e.motion.yrel) >= kMouseMove)
            use(InputDevice::Mouse);
        break;
    case SDL_FINGERDOWN: use(InputDevice::Touch); break;
    case SDL_CONTROLLERBUTTONDOWN: use(InputDevice::Gamepad); break;
    case SDL_CONTROLLERAXISMOTION:
        if (std::abs(static_cast<int>(e.caxis.value)) >= kStickPush) use(InputDevice::Gamepad);
        break;
    default: break;
    }
}

}  // namespace zv
