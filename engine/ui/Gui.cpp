/*
 * Records boxes, labels and buttons as commands in call order, each with a copy of the colour and
 * text size set at that moment. Buttons are answered at once from the event system's pointer;
 * without an event system they are still recorded but never report a click.
 */
#include "engine/ui/Gui.h"

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace zv::ui {

Gui& Gui::of(World& world) {
    Gui& gui = world.services().obtain<Gui>();
    gui.events_ = world.service<EventSystem>();  // a UI module made after the first call counts too
    return gui;
}

void Gui::add(Command::Kind kind, const GuiRect& r, const std::string& text, bool hot) {
    list_.push_back(Command{kind, r, text, color_, fontSize_, hot});
    if (events_) events_->addGuiRect(Rect{{r.x, r.y}, {r.x + r.width, r.y + r.height}});
}

void Gui::box(const GuiRect& r, const std::string& text) { add(Command::Kind::Box, r, text, false); }
// Bypasses add, so a label's rectangle is not passed to the event system as those of boxes and
// buttons are.
void Gui::label(const GuiRect& r, const std::string& text) {
    list_.push_back(Command{Command::Kind::Label, r, text, color_, fontSize_, false});
}

bool Gui::button(const GuiRect& r, const std::string& text) {
    bool inside = false, clicked = false;
    if (events_) {
        glm::vec2 p = events_->pointer().position;
        inside = p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
        clicked = inside && events_->pointer().released;
    }
    add(Command::Kind::Button, r, text, inside);
    return clicked;
}

void Gui::setColor(const glm::vec4& c) { color_ = c; }
// The comparison also turns NaN into 1.
void Gui::setFontSize(float pixels) { fontSize_ = pixels > 1.0f ? pixels : 1.0f; }
// Style is reset with the list, so a colour set in one frame does not carry into the next.
void Gui::clear() {
    list_.clear();
    color_ = glm::vec4(1.0f);
    fontSize_ = 16.0f;
}

}  // namespace zv::ui
