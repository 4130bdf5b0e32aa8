#pragma once
// The frame systems of the window: "window" (order 5) owns the Window and hears SDL events through
// the input module; "present" (order 99) copies the finished frame to the window and swaps.
#include <memory>

#include "engine/scene/FrameSystem.h"

namespace zv {

class Window;

class WindowSystem : public FrameSystem {
public:
    explicit WindowSystem(std::unique_ptr<Window> window);
    ~WindowSystem() override;
    Window& window() { return *window_; }

private:
    std::unique_ptr<Window> window_;
    int listener_ = 0;
};

class PresentSystem : public FrameSystem {
public:
    explicit PresentSystem(Window& window) : window_(window) {}
    /// Last in the frame: the swap (the renderer's frame is already in the back buffer).
    void present(World& world) override;

private:
    Window& window_;
};

}  // namespace zv
