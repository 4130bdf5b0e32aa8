/*
 * Ties the window to the frame loop: one system owns the Window, the other feeds it SDL events and
 * shows the finished frame. createWindowSystem() runs first and publishes the Window as a service;
 * createPresentSystem() finds it there once input exists. The present system holds plain
 * references, so it has to be destroyed before both the window and the input.
 */
#include "engine/render/WindowSystem.h"

#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "engine/app/Module.h"
#include "engine/app/Services.h"
#include "engine/app/UserFolders.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"

namespace zv {
namespace fs = std::filesystem;

WindowSystem::WindowSystem(std::unique_ptr<Window> window) : window_(std::move(window)) {}

// Defined here, where Window is a complete type; the header just forward-declares it, and
// unique_ptr needs the full type to delete it.
WindowSystem::~WindowSystem() = default;

// Without input the window hears no events and there is no listener to remove. The listener holds
// a pointer to the window, so it must be removed before the window goes.
PresentSystem::PresentSystem(Window& window, ScreenCapture* capture, Input* input)
    : window_(window), capture_(capture), input_(input) {
    if (!input_) return;
    Window* w = &window_;
    listener_ = input_->addEventListener([w](const SDL_Event& e) { w->handleEvent(e); });
    glm::ivec2 px = w->drawableSize();
    // Given in pixels, not screen points, to match what is rendered on HiDPI displays.
    input_->setScreenSize(px.x, px.y);
}

PresentSystem::~PresentSystem() {
    if (input_) input_->removeEventListener(listener_);
}

// While minimised, a frame ends here after about 30 ms without a swap, and a pending F12 request
// waits until the window is back.
void PresentSystem::present(World& world) {
    if (window_.minimized()) {
        // Nothing is shown while minimised: idle instead of spinning through frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return;
    }
    // The renderer's last chance to work on this frame before the buffers are swapped.
    if (Renderer* r = world.service<Renderer>()) r->beforeSwap();
    window_.swap();
    if (window_.takeScreenshotRequest()) saveScreenshot();
}

void PresentSystem::saveScreenshot() {
    std::filesystem::path folder = picturesFolder();
    std::error_code ec;
    // The result of create_directories is ignored, because it is also false for a folder that
    // already exists; is_directory decides. The error_code overloads keep a disk error from
    // throwing in the middle of a frame.
    if (folder.empty() || (fs::create_directories(folder, ec), !fs::is_directory(folder, ec))) {
        log::warningf("screenshot not saved: no pictures folder ({})", folder.empty() ? "no home folder" : folder.string());
        return;
    }
    if (!capture_) {
        log::warning("screenshot not saved: nothing can read the frame back");
        return;
    }
    // zelvora-20261225-101500.png; a second one in the same second gets -2, -3...
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path file = folder / fmt::format("zelvora-{}.png", stamp);
    for (int n = 2; fs::exists(file, ec) && n < 1000; ++n) file = folder / fmt::format("zelvora-{}-{}.png", stamp, n);
    std::string error;
    if (capture_->savePng(file.string(), error)) log::infof("screenshot saved to {}", file.string());
    else log::warningf("screenshot not saved: {}", error);
}

std::unique_ptr<FrameSystem> createWindowSystem(AppContext& ctx) {
    if (ctx.headless) return nullptr;
    WindowOptions options = ctx.settings ? WindowOptions::fromSettings(*ctx.settings) : WindowOptions{};
    std::string error;
    auto window = Window::create(options, error);
    if (!window) {
        log::errorf("no window: {}", error);
        return nullptr;
    }
    // Either service may be missing at this point; the window checks both pointers before using
    // them.
    window->setAudioPause(ctx.service<AudioPause>());
    window->setAppControl(ctx.service<AppControl>());
    // Publishes a plain pointer; ownership moves to the WindowSystem returned below.
    ctx.provide<Window>(window.get());
    return std::make_unique<WindowSystem>(std::move(window));
}

std::unique_ptr<FrameSystem> createPresentSystem(AppContext& ctx) {
    Window* w = ctx.service<Window>();
    if (!w) return nullptr;
    // The sound module starts after the window; pick up its pause service now that it exists.
    if (auto* pause = ctx.service<AudioPause>()) w->setAudioPause(pause);
    return std::make_unique<PresentSystem>(*w, ctx.service<ScreenCapture>(), ctx.service<Input>());
}

}  // namespace zv
