#pragma once
// The frame systems of the window: "window" (made first) owns the Window; "present" (run last)
// copies the finished frame to the window and swaps. The window hears SDL events through the
// world's input, which exists only once the input module is made: the present system, made after
// it and gone before it, ties the two. The render module registers both (RenderModule.cpp).
#include <memory>

#include "engine/scene/FrameSystem.h"

namespace zv {

class AppContext;
class Input;
class ScreenCapture;
class Window;

class WindowSystem : public FrameSystem {
public:
    explicit WindowSystem(std::unique_ptr<Window> window);
    ~WindowSystem() override;
    Window& window() { return *window_; }

private:
    std::unique_ptr<Window> window_;
};

class PresentSystem : public FrameSystem {
public:
    /// `capture` reads shown frames back for the screenshot key (F12); nullptr turns it off. With
    /// `input`, the window hears its events (and learns the window's size) until this system goes.
    explicit PresentSystem(Window& window, ScreenCapture* capture = nullptr, Input* input = nullptr);
    ~PresentSystem() override;
    PresentSystem(const PresentSystem&) = delete;
    PresentSystem& operator=(const PresentSystem&) = delete;
    /// Last in the frame: the swap (the renderer's frame is already in the back buffer), then the
    /// screenshot the player asked for, saved in the pictures folder.
    void present(World& world) override;

private:
    void saveScreenshot();
    Window& window_;
    ScreenCapture* capture_;
    Input* input_;
    int listener_ = 0;
};

/// The window of a run with one (nullptr headless or when no window opens); provides Window.
std::unique_ptr<FrameSystem> createWindowSystem(AppContext& ctx);
/// The swap, once the window exists (nullptr otherwise).
std::unique_ptr<FrameSystem> createPresentSystem(AppContext& ctx);

}  // namespace zv
