#pragma once
// Keyboard and gamepad control of a menu: one component per scene moves a selection between the
// buttons and toggles on screen and activates it, and frames the selected one with a highlight.
//
//   arrows, gamepad d-pad or left stick   move to the nearest element in that direction
//   Tab / Shift+Tab                       next / previous element in hierarchy order, wrapping
//   Left / Right on an Adjustable (slider) change its value instead of leaving it
//   Return, keypad Enter, gamepad A       activate (the same as a tap)
//   Escape, gamepad B                     the back key (handled by the scene's back handler)
// (the input's buttons "Up", "Down", "Left", "Right", "Submit" and "Back", which the player may rebind)
//
// Only elements a tap could reach take part: active, interactable, on screen and not covered by
// another element (an open dialog's backdrop covers the menu behind it, so the selection stays in
// the dialog). While a dialog is open (a graphic that takes taps over the whole screen), only the
// canvas that draws it takes part: elements of canvases drawn over it (an ad banner) are neither
// chosen nor hide the dialog's own elements from the selection. When the selected element goes away (a panel closed), the selection returns to the
// one chosen before it, else to `firstSelected`, else to the toggle that is on (a panel of choices),
// else to the first element; a panel still sliding in may change that pick until it has settled or
// the player presses a key. A step pressed while the selection was lost goes on from the new pick.
// The first key press only shows the selection; pointer or touch use hides it again until the next
// key press.
//
// A navigator on a panel instead of a canvas (a screen of a level, shown only at times) moves only
// among that panel's own elements: a panel opened over it with a navigator of its own keeps its
// elements to itself, and the one below waits until it is uncovered.
//
// To add it to a scene: put a MenuNavigator on the Canvas object and give it a highlight, an Image
// that is a direct child of that canvas, its last child (drawn on top), with raycastTarget false:
//   {"type": "MenuNavigator", "fields": {"highlight": "selectionFrame", "firstSelected": "playButton"}}
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/NavigationStep.h"

namespace zv {
class GameObject;
}

namespace zv::ui {

class Canvas;
class RectTransform;
class Selectable;

class MenuNavigator : public Component {
public:
    // ---- designer-set ----
    /// The frame drawn round the selection: a direct child of a canvas object. May be empty.
    Ref<RectTransform> highlight;
    /// Selected first (and when nothing chosen earlier is left); empty means the first element.
    Ref<GameObject> firstSelected;
    /// Canvas units the highlight reaches beyond the selected element on every side.
    float padding = 10.0f;
    /// Stick deflection that counts as a step (it must fall back below half of it before the next).
    float stickThreshold = 0.6f;

    void onUpdate() override;
    void onLateUpdate() override;
    void onDisabled() override;

    /// The selected element, or nullptr (also while the selection is hidden).
    GameObject* selected() const;
    /// True while the selection is shown (after a key press, until the pointer is used).
    bool showing() const { return showing_; }
    /// Selects an element (shown at once); ignored for one that cannot be reached.
    void select(GameObject* element);

    /// The elements that take part now, in hierarchy order (inside the dialog open at the last update).
    std::vector<Selectable*> reachable() const;

private:
    enum class Move { None, Step, Next, Previous, Submit };
    Move readMove(NavDirection& direction);
    bool pointerUsed() const;
    bool isReachable(const Selectable& s) const;
    /// True for an element this navigator may select (see the file comment).
    bool ownsElement(const GameObject& element) const;
    /// The canvas of the topmost graphic that takes taps over the whole screen (an open dialog's
    /// backdrop), or nullptr when none does.
    Canvas* modalCanvas() const;
    /// Picks the selection again when the current one went away; false when nothing is left.
    bool ensureSelection();
    /// `remember`: the old selection goes into the history (not for a pick that is replaced while
    /// a panel settles).
    void setCurrent(Selectable* s, bool remember);
    /// Where the selection goes when it has none (see the file comment); `fromHistory` tells whether
    /// it is an earlier selection.
    Selectable* defaultPick(bool useHistory, bool& fromHistory) const;
    void placeHighlight();
    void hide();

    /// The open dialog's canvas (see modalCanvas) as of this frame's first look. Found only when
    /// something asks: finding it walks every graphic on screen, and a navigator whose selection is
    /// hidden (a menu used by the pointer, a headless run) has no use for it.
    const Canvas* scope() const;
    /// Finds the dialog's canvas again now (a dialog may have opened earlier in this frame).
    void refreshScope() const;

    mutable Ref<Canvas> scope_;
    mutable uint64_t scopeFrame_ = 0;
    mutable bool scopeKnown_ = false;
    Ref<Selectable> current_;
    std::vector<Ref<Selectable>> history_;  // earlier selections, newest last
    bool showing_ = false;
    bool stickEngaged_ = false;
    int settleFrames_ = 0;  // frames in which an automatic pick may still change
};

}  // namespace zv::ui
