#pragma once
// For tests that look at what the renderer drew: a real window with the renderer and the present
// step, and the frame read back as pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Render.h"
#include "tests/engine/render/TestDisplay.h"
#include "engine/render/WindowSystem.h"
#include "engine/scene/World.h"

namespace zv::testing {

struct Frame {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    glm::vec3 at(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        const uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    /// Mean colour of a (2r+1)^2 patch.
    glm::vec3 mean(int x, int y, int r = 3) const {
        glm::vec3 s(0.0f);
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) s += at(x + dx, y + dy);
        return s / static_cast<float>((2 * r + 1) * (2 * r + 1));
    }
    /// Mean colour of the patch round a screen point (pixels, y down as Camera::worldToScreenPoint gives).
    glm::vec3 mean(const glm::vec3& screen, int r = 3) const {
        return mean(static_cast<int>(screen.x), static_cast<int>(screen.y), r);
    }
};

inline float luminance(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

/// A window of `width` x `height` with a renderer and a present step; `why` says what is missing
/// when none can be opened here (the test then skips).
struct RenderWindow {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<PresentSystem> present;
    std::string why;

    RenderWindow(int width, int height) {
        why = prepareDisplay();
        if (!why.empty()) return;
        WindowOptions o;
        o.fullscreen = false;
        o.vsync = false;
        o.width = width;
        o.height = height;
        std::string error;
        window = Window::create(o, error);
        if (!window) {
            why = "no GL window can be opened here: " + error;
            return;
        }
        renderer = std::make_unique<Renderer>(*window);
        present = std::make_unique<PresentSystem>(*window);
    }
    ~RenderWindow() {
        present.reset();
        renderer.reset();
        window.reset();
    }
    bool ready() const { return why.empty(); }
    /// Draws `world` from its next frame on, as a windowed run does: the renderer and the swap run
    /// in it and it reaches them (and the window) as its services.
    void addTo(World& world) {
        world.addSystem(renderer.get());
        world.addSystem(present.get());
        world.services().provide<Window>(window.get());
        world.services().provide<Renderer>(renderer.get());
    }
    void removeFrom(World& world) {
        world.removeSystem(present.get());
        world.removeSystem(renderer.get());
        world.services().provide<Renderer>(nullptr);
        world.services().provide<Window>(nullptr);
    }
    /// The last frame drawn.
    Frame read() const {
        Frame f;
        EXPECT_TRUE(renderer->readPixels(f.px, f.w, f.h));
        return f;
    }
};

}  // namespace zv::testing
