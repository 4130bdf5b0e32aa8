/*
 * Tracks which buttons are held, with one bit per holder, plus down and up marks that last until
 * newFrame clears them. Queries about a frame's presses must therefore come before that call.
 */
#include "engine/input/ButtonStates.h"

namespace zv {

void ButtonStates::press(int64_t id, uint32_t holderBit) {
    State& s = states_[id];
    // Marked only when nobody held the button, so a second holder is not a new press.
    if (s.holders == 0) s.down = true;
    s.holders |= holderBit;
}

void ButtonStates::release(int64_t id, uint32_t holderBit) {
    auto it = states_.find(id);
    // A bit that is not set must not cause an up mark.
    if (it == states_.end() || (it->second.holders & holderBit) == 0) return;
    it->second.holders &= ~holderBit;
    if (it->second.holders == 0) it->second.up = true;
}

void ButtonStates::releaseHolder(uint32_t holderBit) {
    for (auto& [id, s] : states_) {
        if ((s.holders & holderBit) == 0) continue;
        s.holders &= ~holderBit;
        if (s.holders == 0) s.up = true;
    }
}

void ButtonStates::newFrame() {
    for (auto it = states_.begin(); it != states_.end();) {
        it->second.down = false;
        it->second.up = false;
        // A press and release within one frame keeps its entry, with both marks, until here.
        if (it->second.holders == 0) it = states_.erase(it);
        else ++it;
    }
}

const ButtonStates::State* ButtonStates::find(int64_t id) const {
    auto it = states_.find(id);
    return it == states_.end() ? nullptr : &it->second;
}

bool ButtonStates::held(int64_t id) const {
    const State* s = find(id);
    return s && s->holders != 0;
}
uint32_t ButtonStates::holders(int64_t id) const {
    const State* s = find(id);
    return s ? s->holders : 0u;
}
bool ButtonStates::wentDown(int64_t id) const {
    const State* s = find(id);
    return s && s->down;
}
bool ButtonStates::wentUp(int64_t id) const {
    const State* s = find(id);
    return s && s->up;
}

}  // namespace zv
