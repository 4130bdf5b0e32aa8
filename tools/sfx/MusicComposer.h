#pragma once
// The two music loops: a relaxed one for the menus and a driving one for play. Each is written as
// notes (chords, bass, drums, melody) and rendered onto a circular track, so that notes and echoes
// running past the end continue at the start and the loop has no seam.
#include "Sound.h"

namespace zv::sfx {

class MusicComposer {
public:
    /// 96 BPM in C major, 16 bars (40 s): soft pad, plucked arpeggios, round bass, light drums and a
    /// singing lead over C - Am - F - G - C - Em - F - G, two bars each.
    static Sound menuLoop();
    /// 124 BPM in A minor, 16 bars (31 s): four-on-the-floor drums, eighth-note bass, offbeat chord
    /// stabs and a synth lead over Am - F - C - G; the first four bars leave the lead out.
    static Sound gameplayLoop();
};

}  // namespace zv::sfx
