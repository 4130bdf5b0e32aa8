#pragma once
// Routes the pointer to the UI: finds the top-most element under it (later canvases and later
// siblings lie on top), tints buttons for hover and press, clicks the button the pointer went down
// and up on, and remembers the current selection. Works without a window (hit testing uses the
// headless screen size). The UI module's system owns one and provides it to its world, where
// components reach it as world().service<ui::EventSystem>().
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/PointerState.h"
#include "engine/ui/UiRect.h"

namespace zv {
class GameObject;
class Input;
class Window;
class World;
}  // namespace zv

namespace zv::ui {

class Graphic;
class Selectable;
class Canvas;

class EventSystem {
public:
    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// True when the pointer was over a UI element (or an immediate-mode box) at the last update.
    bool isPointerOverUI() const { return over_; }

    /// Where pointer states come from each frame (by default the primary pointer of the world's input).
    void setPointerSource(std::function<PointerState()> source) { source_ = std::move(source); }
    /// Called once per frame by the UI module: reads the pointer source (or `input`'s primary
    /// pointer, in `window`'s pixels when there is one) and routes it to `world`'s canvases; with
    /// neither nothing is routed.
    void update(World& world, const Input* input, const Window* window = nullptr);
    /// Routes one pointer state to `world`'s canvases (tests call this directly).
    void process(World& world, const PointerState& p);
    const PointerState& pointer() const { return pointer_; }

    /// The graphic of `world` that catches the pointer at a screen pixel (y from the top), or
    /// nullptr. With `within`, only the graphics drawn by that (outermost) canvas take part.
    static Graphic* raycast(World& world, const glm::vec2& pixel, const Canvas* within = nullptr);
    /// The outermost canvas that draws an object (a nested canvas is drawn by its parent), or nullptr.
    static Canvas* drawingCanvas(const GameObject& o);
    /// Every drawn graphic of every canvas of `world`, bottom first (draw order).
    static std::vector<Graphic*> drawOrder(World& world);

    GameObject* currentSelected() const;
    void setSelected(GameObject* o);

    /// Immediate-mode boxes of this frame also count as UI under the pointer (pixels, y from the top).
    void addGuiRect(const Rect& topLeftPixels) { guiRects_.push_back(topLeftPixels); }
    void clearGuiRects() { lastGuiRects_.swap(guiRects_); guiRects_.clear(); }

private:
    static PointerState pointerOf(const Input& in, const Window* window);
    std::function<PointerState()> source_;
    PointerState pointer_;
    bool over_ = false;
    Ref<Selectable> hovered_, pressed_;
    Ref<GameObject> selected_;
    std::vector<Rect> guiRects_, lastGuiRects_;
};

}  // namespace zv::ui
