#pragma once
// A panel that slides into view from one screen edge each time it is activated, and can slide out
// of the top again. The distance covered per frame is the smoothstep of `smooth`: quick at first,
// then ever slower.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv::ui {
class RectTransform;
}

namespace zv::game {

enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

class UISliding : public Component {
public:
    // ---- designer-set ----
    SlideType slideType = SlideType::FromBottom;
    /// Share of the remaining way covered each frame, 0..1 (through smoothstep).
    float smooth = 0.2f;

    void onCreated() override;
    void onEnabled() override;
    void onUpdate() override;

    /// Moves the panel to its start beyond its edge (also run each time the panel is activated).
    void OpenWindow();
    /// Sends a vertical panel up past the top edge.
    void closeWindow();

    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    const glm::vec2& startingPosition() const { return startingPosition_; }

    /// a + (b - a) x (3s^2 - 2s^3), with s clamped to 0..1.
    static float smoothStep(float a, float b, float s);

private:
    void apply();
    Ref<ui::RectTransform> rectObject_;
    glm::vec2 restingPosition_{0.0f};
    glm::vec2 anchoredPosition_{0.0f};  // where the panel is heading
    glm::vec2 startingPosition_{0.0f};  // where it is now
};

}  // namespace zv::game
