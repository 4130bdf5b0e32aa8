#pragma once
// A component that shows panels over a level (pause, objective, results) and answers the back key
// for them: the level's back handler asks every one in the scene before it touches the leave-level
// dialog, so the back key always closes the topmost panel first.
namespace zv::game {

class BackKeyPanels {
public:
    virtual ~BackKeyPanels() = default;
    /// Closes or answers the topmost panel of its own; false when none of its panels shows (the
    /// back key then opens the leave-level dialog).
    virtual bool answerBackKey() = 0;
};

}  // namespace zv::game
