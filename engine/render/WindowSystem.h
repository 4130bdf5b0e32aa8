#pragma once
// The frame systems of the window: "window" (made first) owns the Window and hears SDL events through
// the input module; "present" (run last) copies the finished frame to the window and swaps. The
// render module registers both (RenderModule.cpp).
#include <memory>

#include "engine/scene/FrameSystem.h"

namespace zv {

class AppContext;
class ScreenCapture;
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
    /// `capture` reads shown frames back for the screenshot key (F12); nullptr turns it off.
    explicit PresentSystem(Window& window, ScreenCapture* capture = nullptr) : window_(window), capture_(capture) {}
    /// Last in the frame: the swap (the renderer's frame is already in the back buffer), then the
    /// screenshot the player asked for, saved in the pictures folder.
    void present(World& world) override;

private:
    void saveScreenshot();
    Window& window_;
    ScreenCapture* capture_;
};

/// The window of a run with one (nullptr headless or when no window opens); provides Window.
std::unique_ptr<FrameSystem> createWindowSystem(AppContext& ctx);
/// The swap, once the window exists (nullptr otherwise).
std::unique_ptr<FrameSystem> createPresentSystem(AppContext& ctx);

}  // namespace zv
