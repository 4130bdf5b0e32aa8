#pragma once
// The animated on/off switch of the sound or the music setting: a coloured background with a handle
// that slides from one end to the other. The switch writes its key while it animates; the progress
// of the animation is one value shared by every switch.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace zv

namespace zv::game {

class ToggleController : public Component {
public:
    // ---- designer-set ----
    /// True: the switch controls "Music"; false: "Sound".
    bool IsMusicToggle = false;
    bool isOn = true;
    glm::vec4 onColorBg{0.18f, 0.75f, 0.35f, 1.0f};
    glm::vec4 offColorBg{0.45f, 0.47f, 0.52f, 1.0f};
    Ref<ui::Image> toggleBgImage;
    /// The switch's frame; its width sets the handle's travel.
    Ref<ui::RectTransform> toggle;
    Ref<GameObject> handle;
    float handleOffset = 6.0f;
    /// Progress units per second (the progress advances twice a frame).
    float speed = 2.0f;

    /// Progress of the running animation, shared by every switch.
    static inline float t = 0.0f;

    void onCreated() override;
    void onStart() override;
    void onUpdate() override;

    /// Starts the animation (the switch's button).
    void Switching();
    /// One animation step from the state `toggleStatus` (the state before the change).
    void Toggle(bool toggleStatus);
    /// Writes the switch's state to the log when an animation ends.
    void DoYourStaff();

    bool switching() const { return switching_; }
    float onPosX() const { return onPosX_; }
    float offPosX() const { return offPosX_; }

private:
    void place(float x);
    Ref<ui::RectTransform> handleTransform_;
    float handleSize_ = 0.0f;
    float onPosX_ = 0.0f;
    float offPosX_ = 0.0f;
    bool switching_ = false;
};

}  // namespace zv::game
