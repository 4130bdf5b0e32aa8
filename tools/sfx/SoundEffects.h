#pragma once
// The game's sound effects, each built from oscillators, noise and filters with a fixed seed, so
// that every build makes the same files.
#include "Sound.h"

namespace zv::sfx {

class SoundEffects {
public:
    /// A short, dry tick for menu buttons (25 ms).
    static Sound buttonClick();
    /// A bright two-note chime for picking up a coin (0.45 s).
    static Sound coinPickup();
    /// A rising brass-like fanfare ending on a held major chord (2.3 s).
    static Sound missionCompleted();
    /// Four sagging brass notes down a semitone each, the last one wobbling (2.6 s).
    static Sound missionFailed();
    /// A car engine at a steady speed, looping every second; the car plays it at pitch 0.5..2.5.
    static Sound engineLoop();
    /// Tyres sliding on tarmac: hiss with a wavering squeal, looping every 1.5 s.
    static Sound tyreSkidLoop();
    /// A car bumping into something (0.5 s) / crashing hard with metal ringing on (1.2 s).
    static Sound impactMedium();
    static Sound impactHeavy();
};

}  // namespace zv::sfx
