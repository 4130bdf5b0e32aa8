#pragma once
// The immediate-mode GUI of the onGui pass: boxes, labels and buttons placed in screen pixels
// (x from the left, y from the top), drawn after the scene and the canvases, every frame anew.
// Each world has its own list (Gui::of), which the UI module draws and clears.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/UiRect.h"

namespace zv {
class World;
}

namespace zv::ui {

class EventSystem;

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;  ///< pixels, y from the top
};

class Gui {
public:
    /// The GUI of `world` (made on first use); its buttons answer the world's pointer.
    static Gui& of(World& world);

    /// A dark translucent box with its text centred at the top.
    void box(const GuiRect& r, const std::string& text = {});
    /// Text in the rectangle (upper left, wrapped).
    void label(const GuiRect& r, const std::string& text);
    /// A button; true in the frame the pointer was released over it.
    bool button(const GuiRect& r, const std::string& text);

    /// Colour of the text and boxes drawn after the call (components 0..1).
    void setColor(const glm::vec4& c);
    /// Text size in pixels for what follows.
    void setFontSize(float pixels);

    struct Command {
        enum class Kind { Box, Label, Button } kind;
        GuiRect rect;
        std::string text;
        glm::vec4 color;
        float fontSize;
        bool hot;  ///< a button under the pointer
    };
    /// This frame's commands (the UI module draws and clears them).
    const std::vector<Command>& commands() const { return list_; }
    void clear();

private:
    void add(Command::Kind kind, const GuiRect& r, const std::string& text, bool hot);

    std::vector<Command> list_;
    glm::vec4 color_{1.0f};
    float fontSize_ = 16.0f;
    EventSystem* events_ = nullptr;  // the world's, as of the last Gui::of
};

}  // namespace zv::ui
