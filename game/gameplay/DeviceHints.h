#pragma once
// A line of control hints that speaks of the device in use: the keys by default, the pad's
// buttons once a pad is used, the on-screen controls after a touch. The texts name actions in
// braces, filled in with what the player bound them to, so a rebound key shows at once:
//   "{throttle} / {brake}: drive and brake   {steerLeft|steerRight}: steer"
// gives "W / S: drive and brake   A / D: steer", and on a pad "RT / LT: ...   Left stick: steer"
// ({a|b} names a pair; two directions of one stick read as the stick).
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class ActionMap;
enum class InputDevice;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::game {

class DeviceHints : public Component {
public:
    Ref<ui::Text> label;
    std::string keyboardText;
    std::string gamepadText;
    std::string touchText;

    void onStart() override { onUpdate(); }
    void onUpdate() override;

    /// The text for a device (the keyboard's for none and the mouse), before the bindings are filled in.
    const std::string& textFor(InputDevice device) const;
    /// `text` with every {action} and {action|action} replaced by the bindings of `map` for the
    /// device; an unknown action shows as "?" (and is logged once).
    static std::string fillIn(const std::string& text, const ActionMap& map, bool gamepad);

private:
    InputDevice shown_{};
    uint64_t revision_ = ~0ull;
};

}  // namespace zv::game
