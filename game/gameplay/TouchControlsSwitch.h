#pragma once
// Shows the on-screen driving controls only to a player who drives by touch. On a desktop the
// pedals and arrows stay hidden until a finger touches the screen, and hide again once a key, the
// mouse or a pad is used; objects that only make sense without touch (key hints) do the opposite.
// The "touchControls" setting overrides it: "auto" (the default), "always" or "never".
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

class TouchControlsSwitch : public Component {
public:
    enum class Mode { Auto, Always, Never };

    /// Shown only while touch is in use: the pedals and steering, the control-scheme button.
    std::vector<Ref<GameObject>> touchOnly;
    /// Shown only while touch is not in use. Optional.
    std::vector<Ref<GameObject>> withoutTouch;

    /// Reads the setting.
    void onStart() override;
    void onUpdate() override;

    /// Whether the touch controls show, for a mode and whether the last input was a touch.
    static bool showsTouch(Mode mode, bool lastInputWasTouch);
    /// "auto", "always", "never"; anything else is Auto with one warning line.
    static Mode parseMode(const std::string& text);
    bool showing() const { return showing_ == 1; }

private:
    void apply(bool touch);

    Mode mode_ = Mode::Auto;
    int showing_ = -1;  // -1 before the first apply
};

}  // namespace zv::game
