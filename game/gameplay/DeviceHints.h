#pragma once
// A line of control hints that speaks of the device in use: the keys by default, the pad's
// buttons once a pad is used, the on-screen controls after a touch.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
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

    /// The text for a device (the keyboard's for none and the mouse).
    const std::string& textFor(InputDevice device) const;
};

}  // namespace zv::game
