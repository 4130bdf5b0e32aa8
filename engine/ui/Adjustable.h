#pragma once
// An element that Left and Right change rather than leave, such as a slider: while it is the menu's
// selection, the navigator hands those two steps (arrows, d-pad, stick) to it instead of moving the
// selection sideways. Up, Down and Tab still leave it.
namespace zv::ui {

class Adjustable {
public:
    virtual ~Adjustable() = default;
    /// One step down (-1) or up (+1). True when the element took the step (also at the end of its
    /// range, where it stays); false lets the selection move on as usual.
    virtual bool adjust(int direction) = 0;
};

}  // namespace zv::ui
