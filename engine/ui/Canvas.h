#pragma once
// The root of a UI tree. Scales with the screen from a 1920x1080 reference, matching width and
// height half and half, so a layout made for the reference looks the same at any size. Canvases
// draw after the scene in order of sortingOrder (higher on top).
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace zv::ui {

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  ///< 0 follows the width, 1 the height
    int sortingOrder = 0;

    /// Screen pixels per canvas unit now: the screen's scale times the player's UI scale, held so
    /// that the canvas keeps at least kMinLayoutSize units (a layout made for the reference fits).
    float scaleFactor() const;
    /// The player's UI scale in `world` (1 = as designed), for every canvas there that scales with
    /// the screen.
    static void setPlayerScale(World& world, float scale);
    static float playerScale(World& world);
    /// The smallest canvas, in units, the player's scale may shrink a screen to.
    static constexpr glm::vec2 kMinLayoutSize{1200.0f, 900.0f};
    /// This canvas's own smallest size under a larger player scale: a nested canvas that holds a
    /// wider screen than the smallest layout (a table of controls) asks for the room it needs.
    glm::vec2 minLayoutSize = kMinLayoutSize;
    /// The canvas's own rectangle in canvas units (0,0 at the bottom left).
    Rect rect() const;
    /// A point in screen pixels (from the top left) in canvas units (from the bottom left).
    glm::vec2 screenToCanvas(const glm::vec2& pixel) const;

    /// The screen of `world` in pixels: its window's drawable size, else the headless size
    /// (1280x720 unless set).
    static glm::vec2 screenSize(const World& world);
    /// For runs without a window (tests, the script runner): the screen size layouts assume.
    static void setHeadlessScreenSize(const glm::vec2& size);

    /// Enabled canvases of `world`, in the order they were enabled.
    static const std::vector<Canvas*>& all(World& world);
    ~Canvas() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    struct Enabled;
    Enabled* joined_ = nullptr;  // the list of the world this canvas joined
};

}  // namespace zv::ui
