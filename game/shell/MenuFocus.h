#pragma once
// A panel that opens with its selection shown: a player who opened it by a key or the pad's button
// (the objective, the leave-level dialog) presses its first element with Return or A at once,
// instead of a first press that only shows the selection.
namespace zv {
class GameObject;
}

namespace zv::game {

/// Call every frame. Selects `panel`'s MenuNavigator's first element once the panel is open and
/// the element can be reached (a panel sliding in is off screen at first); `focused` keeps that it
/// was done for this opening, and is cleared when the panel closes.
void focusAsItOpens(GameObject* panel, bool& focused);

}  // namespace zv::game
