#include "engine/render/WindowSystem.h"

#include <epoxy/gl.h>

#include <chrono>
#include <thread>

#include "engine/app/Module.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace zv {

WindowSystem::WindowSystem(std::unique_ptr<Window> window) : window_(std::move(window)) {
    Window* w = window_.get();
    listener_ = Input::instance().addEventListener([w](const SDL_Event& e) { w->handleEvent(e); });
    glm::ivec2 px = w->drawableSize();
    Input::instance().setScreenSize(px.x, px.y);
}

WindowSystem::~WindowSystem() { Input::instance().removeEventListener(listener_); }

void PresentSystem::present(World&) {
    if (window_.minimized()) {
        // Nothing is shown while minimised: idle instead of spinning through frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return;
    }
    if (Renderer* r = Renderer::current()) r->beforeSwap();
    window_.swap();
}

namespace {

std::unique_ptr<FrameSystem> createWindowSystem(AppContext& ctx) {
    if (ctx.headless) return nullptr;
    WindowOptions options = ctx.settings ? WindowOptions::fromSettings(*ctx.settings) : WindowOptions{};
    std::string error;
    auto window = Window::create(options, error);
    if (!window) {
        log::errorf("no window: {}", error);
        return nullptr;
    }
    window->setAudioPause(ctx.service<AudioPause>());
    window->setAppControl(ctx.service<AppControl>());
    ctx.provide<Window>(window.get());
    return std::make_unique<WindowSystem>(std::move(window));
}

std::unique_ptr<FrameSystem> createPresentSystem(AppContext& ctx) {
    Window* w = ctx.service<Window>();
    if (!w) return nullptr;
    // The sound module starts after the window; pick up its pause service now that it exists.
    if (auto* pause = ctx.service<AudioPause>()) w->setAudioPause(pause);
    return std::make_unique<PresentSystem>(*w);
}

const ModuleRegistration kWindowModule{"window", 5, nullptr, &createWindowSystem};
const ModuleRegistration kPresentModule{"present", 99, nullptr, &createPresentSystem};

}  // namespace
}  // namespace zv
