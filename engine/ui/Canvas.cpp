#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Window.h"
#include "engine/scene/World.h"

namespace zv::ui {

namespace {
glm::vec2 headless{1280.0f, 720.0f};
}  // namespace

/// A world's enabled canvases and the player's UI scale there (a service of the world).
struct Canvas::Enabled {
    std::vector<Canvas*> list;
    float playerScale = 1.0f;
};

glm::vec2 Canvas::screenSize(const World& world) {
    if (const Window* w = world.service<Window>()) {
        glm::ivec2 s = w->drawableSize();
        if (s.x > 0 && s.y > 0) return glm::vec2(s);
    }
    return headless;
}

void Canvas::setHeadlessScreenSize(const glm::vec2& size) { headless = glm::max(size, glm::vec2(1.0f)); }

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return 1.0f;
    glm::vec2 s = screenSize(world());
    glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    // Blend the two ratios in log space: halfway between the width and height ratios.
    float lw = std::log2(s.x / ref.x), lh = std::log2(s.y / ref.y);
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float screenScale = std::exp2(lw + (lh - lw) * t);
    // Read through the list this canvas joined: the scale is asked for every element every frame.
    const float playerUiScale = joined_ ? joined_->playerScale : playerScale(world());
    if (playerUiScale <= 1.0f) return screenScale * playerUiScale;
    // Larger text only as far as the layout still fits: on a small window the scale stops where the
    // canvas would be narrower or lower than the smallest layout.
    const glm::vec2 layout = glm::max(minLayoutSize, glm::vec2(1.0f));
    const float fits = std::min(s.x / layout.x, s.y / layout.y);
    return std::max(screenScale, std::min(screenScale * playerUiScale, fits));
}

void Canvas::setPlayerScale(World& world, float scale) {
    world.services().obtain<Enabled>().playerScale = std::clamp(scale, 0.5f, 3.0f);
}
float Canvas::playerScale(World& world) { return world.services().obtain<Enabled>().playerScale; }

Rect Canvas::rect() const { return Rect{{0.0f, 0.0f}, screenSize(world()) / scaleFactor()}; }

glm::vec2 Canvas::screenToCanvas(const glm::vec2& pixel) const {
    glm::vec2 s = screenSize(world());
    return glm::vec2(pixel.x, s.y - pixel.y) / scaleFactor();
}

const std::vector<Canvas*>& Canvas::all(World& world) { return world.services().obtain<Enabled>().list; }

Canvas::~Canvas() { onDisabled(); }
void Canvas::onEnabled() {
    joined_ = &world().services().obtain<Enabled>();
    joined_->list.push_back(this);
}
void Canvas::onDisabled() {
    if (!joined_) return;
    auto& l = joined_->list;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

}  // namespace zv::ui
