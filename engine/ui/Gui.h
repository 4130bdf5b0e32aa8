#pragma once
// The immediate-mode GUI of the onGui pass: boxes, labels and buttons placed in screen pixels
// (x from the left, y from the top), drawn after the scene and the canvases, every frame anew.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/UiRect.h"

namespace zv::ui {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;  ///< pixels, y from the top
};

class Gui {
public:
    /// A dark translucent box with its text centred at the top.
    static void box(const GuiRect& r, const std::string& text = {});
    /// Text in the rectangle (upper left, wrapped).
    static void label(const GuiRect& r, const std::string& text);
    /// A button; true in the frame the pointer was released over it.
    static bool button(const GuiRect& r, const std::string& text);

    /// Colour of the text and boxes drawn after the call (components 0..1).
    static void setColor(const glm::vec4& c);
    /// Text size in pixels for what follows.
    static void setFontSize(float pixels);

    struct Command {
        enum class Kind { Box, Label, Button } kind;
        GuiRect rect;
        std::string text;
        glm::vec4 color;
        float fontSize;
        bool hot;  ///< a button under the pointer
    };
    /// This frame's commands (the UI module draws and clears them).
    static const std::vector<Command>& commands();
    static void clear();
};

}  // namespace zv::ui
