#pragma once
// The frame systems of the window: "window" (order 5) owns the Window and hears SDL events through
// the input module; "present" (order 99) copies the finished frame to the window and swaps.
#include <memory>

#include "engine/scene/FrameSystem.h"

namespace zv {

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

}  // namespace zv
