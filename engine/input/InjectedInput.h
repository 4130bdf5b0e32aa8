#pragma once
// Input fed by tests, the script runner and headless runs instead of devices. Every call becomes
// the same SDL event a device would send, so injected input takes exactly the devices' path.
#include <cstdint>
#include <string_view>

#include "engine/app/Services.h"

namespace zv {

class Input;

class InjectedInput : public InputInjector {
public:
    explicit InjectedInput(Input& input) : input_(input) {}
    /// Presses or releases a key by SDL key name ("Escape", "Space", "Left", "A"); an unknown name is logged.
    void setKey(std::string_view keyName, bool down) override;
    /// Holds "Horizontal" or "Vertical" at `value` (-1..1) until released.
    void holdAxis(std::string_view axisName, float value) override;
    void releaseAxis(std::string_view axisName) override;
    bool knowsKey(std::string_view keyName) const override;
    bool knowsAxis(std::string_view axisName) const override;
    /// Moves the primary pointer to (x, y) pixels from the top left and sets its button.
    void setPointer(float x, float y, bool down) override;
    /// Presses or releases the right (1) or middle (2) button where the pointer is.
    void setMouseButton(int button, bool down) override;
    /// The first gamepad's buttons and axes, as the controller events SDL sends for a real pad.
    void setPadButton(std::string_view button, bool down) override;
    void setPadAxis(std::string_view axis, float value) override;
    bool knowsPadButton(std::string_view button) const override;
    bool knowsPadAxis(std::string_view axis) const override;

private:
    Input& input_;
    float x_ = 0.0f, y_ = 0.0f;
    bool down_ = false;
    uint16_t modifiers_ = 0;  // SDL's KMOD_ bits of the modifier keys held now
};

}  // namespace zv
