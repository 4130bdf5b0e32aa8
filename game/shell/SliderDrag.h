#pragma once
// The pointer held on a slider's bar: it takes hold when the button (or a finger) goes down on the
// bar, then the value follows the pointer's x along the bar, clamped to its ends, wherever the
// pointer wanders, until the button comes up.
namespace zv {
class GameObject;
}

namespace zv::game {

class SliderDrag {
public:
    enum class Phase { None, Moved, Released };

    /// Reads this frame's pointer against `bar` (an object with a rectangle on a canvas). While held
    /// and on release, `fraction` is the pointer's place along the bar, 0 at its left end, 1 at its right.
    Phase update(const GameObject& bar, float& fraction);
    bool held() const { return held_; }
    /// Lets go without a release (the bar was hidden).
    void cancel() { held_ = false; }

    /// The place of a pointer's x (screen pixels) along `bar`, 0..1.
    static float fractionAt(const GameObject& bar, float pixelX);

private:
    bool held_ = false;
};

}  // namespace zv::game
