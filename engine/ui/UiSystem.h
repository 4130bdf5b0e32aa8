#pragma once
// The "ui" module's frame system (order 85): routes the pointer each frame, draws every canvas
// after the scene and the immediate-mode GUI after the onGui pass. Without a window only the
// routing runs.
#include <memory>

#include "engine/scene/FrameSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiGeometry.h"

namespace zv {
class Renderer;
}

namespace zv::ui {

class Gui;
class UiPainter;

class UiSystem : public FrameSystem {
public:
    /// `draw` false: headless, nothing is drawn.
    explicit UiSystem(bool draw);
    ~UiSystem() override;

    void input(World& world) override;
    void render(World& world, float alpha) override;
    void present(World& world) override;

    EventSystem& events() { return events_; }
    /// Builds the triangles of every canvas (pixels, y up) as they would be drawn now.
    static void buildCanvases(World& world, UiGeometry& out);
    /// Draw calls the UI made in the last frame.
    int lastDrawCalls() const { return drawCalls_; }

private:
    void buildGui(const Gui& gui, UiGeometry& out, const glm::vec2& screen);
    /// Paints the last frame's canvases and GUI again (the renderer asks, for a screenshot).
    void redraw();
    EventSystem events_;
    std::unique_ptr<UiPainter> painter_;
    UiGeometry canvasGeometry_, guiGeometry_;  // kept until the next frame builds them again
    Renderer* overlayOf_ = nullptr;
    int drawCalls_ = 0;
};

}  // namespace zv::ui
