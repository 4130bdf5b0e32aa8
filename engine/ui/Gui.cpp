#include "engine/ui/Gui.h"

#include "engine/ui/EventSystem.h"

namespace zv::ui {

namespace {
std::vector<Gui::Command> list;
glm::vec4 color{1.0f};
float fontSize = 16.0f;

void add(Gui::Command::Kind kind, const GuiRect& r, const std::string& text, bool hot) {
    list.push_back(Gui::Command{kind, r, text, color, fontSize, hot});
    if (EventSystem* es = EventSystem::current()) es->addGuiRect(Rect{{r.x, r.y}, {r.x + r.width, r.y + r.height}});
}
}  // namespace

void Gui::box(const GuiRect& r, const std::string& text) { add(Command::Kind::Box, r, text, false); }
void Gui::label(const GuiRect& r, const std::string& text) {
    list.push_back(Command{Command::Kind::Label, r, text, color, fontSize, false});
}

bool Gui::button(const GuiRect& r, const std::string& text) {
    EventSystem* es = EventSystem::current();
    bool inside = false, clicked = false;
    if (es) {
        glm::vec2 p = es->pointer().position;
        inside = p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
        clicked = inside && es->pointer().released;
    }
    add(Command::Kind::Button, r, text, inside);
    return clicked;
}

void Gui::setColor(const glm::vec4& c) { color = c; }
void Gui::setFontSize(float pixels) { fontSize = pixels > 1.0f ? pixels : 1.0f; }
const std::vector<Gui::Command>& Gui::commands() { return list; }
void Gui::clear() {
    list.clear();
    color = glm::vec4(1.0f);
    fontSize = 16.0f;
}

}  // namespace zv::ui
