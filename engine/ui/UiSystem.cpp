/*
 * Routes input to the UI, then turns canvases and immediate-mode GUI commands into triangles and
 * paints them. Within a frame render must precede present: it resets the draw count and empties
 * both geometries, and present then adds the GUI on top. Both geometries stay filled afterwards so
 * that redraw can repeat the picture without the World. A null painter_ means that nothing is
 * drawn.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/detail/FontLibrary.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/MenuNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/detail/UiPainter.h"

namespace zv::ui {

UiSystem::UiSystem(bool draw) {
    if (draw) painter_ = std::make_unique<UiPainter>();
}

// The renderer drawn over outlives this system: systems go last made first, and the UI comes
// after the renderer in the module order.
UiSystem::~UiSystem() {
    // The registered callback captures this, so it must be gone before the object is.
    if (overlayOf_) overlayOf_->removeOverlay(this);
}

void UiSystem::input(World& world) {
    events_.update(world, world.service<Input>(), world.service<Window>());
    // Runs after the event update, so tints can follow this frame's pointer state.
    Selectable::active(world).forEach(world, [](Selectable& s) { s.applyTint(); });
}

void UiSystem::buildCanvases(World& world, UiGeometry& out) {
    for (Graphic* g : EventSystem::drawOrder(world)) {
        Canvas* c = g->gameObject().getComponentInParent<Canvas>();
        // A graphic without a Canvas above it has no scale factor to be built with, so it is
        // skipped.
        if (!c) continue;
        g->populate(out, RectTransform::rectOf(g->gameObject()), c->scaleFactor());
    }
}

void UiSystem::render(World& world, float) {
    // Reset before the early return, so a system that cannot draw reports 0.
    drawCalls_ = 0;
    Renderer* r = world.service<Renderer>();
    if (!painter_ || !r) return;
    // Registers the overlay once per renderer, not once per frame.
    if (overlayOf_ != r) {
        r->addOverlay(this, [this] { redraw(); });
        overlayOf_ = r;
    }
    painter_->beginFrame();
    canvasGeometry_.clear();
    guiGeometry_.clear();
    glm::ivec2 size = r->bindFrameTarget();
    // Has to follow clear(), which also forgets the visible area.
    canvasGeometry_.setVisibleArea(Rect{glm::vec2(0.0f), glm::vec2(size)});
    buildCanvases(world, canvasGeometry_);
    drawCalls_ += painter_->draw(canvasGeometry_, size);
}

// Leaves drawCalls_ alone, so a repeat does not count towards the frame.
void UiSystem::redraw() {
    Renderer* r = overlayOf_;
    if (!painter_ || !r) return;
    glm::ivec2 size = r->bindFrameTarget();
    painter_->draw(canvasGeometry_, size);
    painter_->draw(guiGeometry_, size);
}

// Flips each command to y up: on a screen 1080 high, a rectangle at y 10 with height 30 spans 1040
// to 1070.
void UiSystem::buildGui(const Gui& gui, UiGeometry& out, const glm::vec2& screen) {
    Font* regular = FontLibrary::regular();
    for (const Gui::Command& c : gui.commands()) {
        // Commands use y from the top; the painter uses y up.
        Rect px{{c.rect.x, screen.y - c.rect.y - c.rect.height}, {c.rect.x + c.rect.width, screen.y - c.rect.y}};
        if (c.kind != Gui::Command::Kind::Label) {
            float shade = c.kind == Gui::Command::Kind::Button ? (c.hot ? 0.45f : 0.3f) : 0.0f;
            out.useTexture(nullptr);
            glm::vec2 w = Font::whiteUv();
            // Both UV corners are the same white point, so only the colour shows. Its alpha is
            // 0.55 times the command's: 0.5 gives 0.275.
            imagegeo::simple(out, px, UvRect{w, w}, glm::vec4(shade, shade, shade, 0.55f) * glm::vec4(1, 1, 1, c.color.a));
        }
        // Without a font the backgrounds above are still drawn.
        if (!regular || c.text.empty()) continue;
        TextAnchor anchor = c.kind == Gui::Command::Kind::Label  ? TextAnchor::UpperLeft
                            : c.kind == Gui::Command::Kind::Box ? TextAnchor::UpperCenter
                                                                : TextAnchor::MiddleCenter;
        Rect inner{px.min + glm::vec2(4.0f, 2.0f), px.max - glm::vec2(4.0f, 2.0f)};
        Text::emit(out, *regular, c.text, inner, TextStyle{c.fontSize, anchor, true, 1.0f}, 1.0f, c.color,
                   Text::Effect::None, glm::vec4(0.0f), glm::vec2(0.0f));
    }
}

void UiSystem::present(World& world) {
    Renderer* r = world.service<Renderer>();
    Gui& gui = Gui::of(world);
    if (painter_ && r && !gui.commands().empty()) {
        guiGeometry_.clear();
        glm::ivec2 size = r->bindFrameTarget();
        guiGeometry_.setVisibleArea(Rect{glm::vec2(0.0f), glm::vec2(size)});
        buildGui(gui, guiGeometry_, glm::vec2(size));
        drawCalls_ += painter_->draw(guiGeometry_, size);
    }
    // Done even when nothing was drawn, or commands would pile up from frame to frame.
    gui.clear();
    events_.clearGuiRects();
}

}  // namespace zv::ui
