#pragma once
// A component that shows panels over a level (pause, objective, results) or over the main menu (the
// mode, time-of-day and settings panels) and answers the back key for them: the scene's back handler
// asks every one in the scene before it touches the leave-level or quit dialog, so the back key
// always closes the topmost panel first.
namespace zv {
class GameObject;
}

namespace zv::game {

class BackKeyPanels {
public:
    virtual ~BackKeyPanels() = default;
    /// Closes or answers the topmost panel of its own; false when none of its panels shows (the
    /// back key then opens the leave-level dialog).
    virtual bool answerBackKey() = 0;
};

/// True while `panel` shows and no panel opened over it (a later sibling with a shade that takes
/// taps, such as the controls screen over the settings) shows: only the topmost panel answers.
bool isTopPanel(const GameObject& panel);

}  // namespace zv::game
