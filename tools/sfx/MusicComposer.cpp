/*
 * Renders two looping pieces of music from note tables. Each piece fills a dry track and an
 * equally long send track; the instrument voices add their samples at frames worked out from
 * beats. A copy of the send goes through the echo, then the send and its echo are mixed into the
 * dry track. The last step filters, interleaves and levels that mix into the returned Sound. The
 * noise seeds are fixed, so the drums come out the same each time.
 */
#include "MusicComposer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Dsp.h"

namespace zv::sfx {

namespace {

// A stereo loop that notes are added to; anything past the end wraps round to the start.
struct Track {
    explicit Track(double seconds) : frames(static_cast<size_t>(std::lround(seconds * kRate))), l(frames), r(frames) {}
    // Pan maps to an angle between 0 and a quarter turn: -1 gives left 1 and right 0, while 0
    // gives about 0.707 on both sides.
    void add(size_t frame, float v, float pan) {  // pan -1 left .. 1 right, equal power
        size_t f = frame % frames;
        float a = static_cast<float>((pan + 1.0) * 0.25 * M_PI);
        l[f] += v * std::cos(a);
        r[f] += v * std::sin(a);
    }
    // The other track must be at least as long as this one, because this track's frame count
    // drives the indexing.
    void mixInto(Track& out, float gain) const {
        for (size_t i = 0; i < frames; ++i) {
            out.l[i] += gain * l[i];
            out.r[i] += gain * r[i];
        }
    }
    // Must stay declared ahead of l and r: members initialise in declaration order, and both
    // vectors take their size from it.
    size_t frames;
    std::vector<float> l, r;
};

struct Tempo {
    double bpm;
    double beat() const { return 60.0 / bpm; }
    // Rounds each position from the start of the loop, so errors do not add up from beat to beat.
    // At 124 BPM a beat is about 21338.7 frames, and beat 2 lands on frame 42677.
    size_t frame(double beats) const { return static_cast<size_t>(std::lround(beats * beat() * kRate)); }
};

// The release is counted from the end of length, so each voice using this renders length plus its
// release: a bass note of 0.5 s runs for 0.58 s.
float envelope(double t, double length, double attack, double release) {
    if (t < attack) return static_cast<float>(t / attack);
    if (t < length) return 1.0f;
    return static_cast<float>(std::max(0.0, 1.0 - (t - length) / release));
}

void pad(Track& tr, size_t start, double length, int midi, float gain, float pan) {
    double hz = noteHz(midi);
    Biquad lp = Biquad::lowpass(1600.0, 0.6);
    size_t n = static_cast<size_t>((length + 0.8) * kRate);
    // The second oscillator starts 0.37 of a cycle ahead, so the two do not begin in step. Their
    // 0.6% spread in pitch makes them beat, about 2.6 times a second at 440 Hz.
    double p1 = 0, p2 = 0.37;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        p1 += hz * 1.003 / kRate;
        p2 += hz * 0.997 / kRate;
        float v = lp.process(0.5f * (saw(p1, hz / kRate) + saw(p2, hz / kRate)));
        tr.add(start + i, gain * envelope(t, length, 0.35, 0.8) * v, pan);
    }
}

void pluck(Track& tr, size_t start, int midi, float gain, float pan) {
    double hz = noteHz(midi);
    Biquad lp = Biquad::lowpass(3500.0, 0.7);
    size_t n = static_cast<size_t>(0.6 * kRate);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        ph += hz / kRate;
        float v = lp.process(0.7f * triangle(ph) + 0.3f * saw(ph, hz / kRate));
        // The 2 ms rise avoids a click, and the decay is down to about 2% when the fixed 0.6 s
        // runs out: exp(-0.6 / 0.16) is 0.024.
        float env = static_cast<float>(std::min(t / 0.002, 1.0) * std::exp(-t / 0.16));
        tr.add(start + i, gain * env * v, pan);
    }
}

void bass(Track& tr, size_t start, double length, int midi, float gain) {
    double hz = noteHz(midi);
    Biquad lp = Biquad::lowpass(700.0, 0.9);
    size_t n = static_cast<size_t>((length + 0.08) * kRate);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        ph += hz / kRate;
        // The sine bypasses the filter and keeps the fundamental strong; the filtered sawtooth
        // adds softened harmonics.
        float v = 0.7f * static_cast<float>(std::sin(kTwoPi * ph)) + 0.4f * lp.process(saw(ph, hz / kRate));
        tr.add(start + i, gain * envelope(t, length, 0.005, 0.08) * v, 0.0f);
    }
}

void lead(Track& tr, size_t start, double length, int midi, float gain, float pan, float squareMix) {
    double hz = noteHz(midi);
    Biquad lp = Biquad::lowpass(3200.0, 0.8);
    size_t n = static_cast<size_t>((length + 0.15) * kRate);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The vibrato of 0.4% at 5 Hz stays out for the first 0.15 s and reaches full depth at
        // 0.35 s, so only longer notes waver fully.
        double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.0 * t) * std::min(std::max(t - 0.15, 0.0) / 0.2, 1.0);
        ph += hz * vib / kRate;
        float v = lp.process((1.0f - squareMix) * saw(ph, hz / kRate) + squareMix * square(ph, hz / kRate));
        tr.add(start + i, gain * envelope(t, length, 0.012, 0.15) * v, pan);
    }
}

void kick(Track& tr, size_t start, float gain) {
    double ph = 0;
    for (size_t i = 0; i < static_cast<size_t>(0.35 * kRate); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch drops from 155 Hz towards 45 Hz. Summing the phase step by step keeps the wave
        // continuous while the frequency changes.
        ph += (45.0 + 110.0 * std::exp(-t / 0.035)) / kRate;
        tr.add(start + i, gain * static_cast<float>(std::exp(-t / 0.12) * std::sin(kTwoPi * ph)), 0.0f);
    }
}

// The noise source is passed by reference and moves on with each sample, so successive hits
// differ. Adding, removing or reordering a noise hit changes the noise in those after it.
void snare(Track& tr, size_t start, float gain, Noise& noise) {
    Biquad bp = Biquad::bandpass(1900.0, 0.8);
    for (size_t i = 0; i < static_cast<size_t>(0.25 * kRate); ++i) {
        double t = static_cast<double>(i) / kRate;
        float v = 0.8f * static_cast<float>(std::exp(-t / 0.07)) * bp.process(noise.next()) * 2.0f +
                  0.4f * static_cast<float>(std::exp(-t / 0.04) * std::sin(kTwoPi * 190.0 * t));
        tr.add(start + i, gain * v, 0.1f);
    }
}

void hat(Track& tr, size_t start, float gain, bool open, Noise& noise) {
    Biquad hp = Biquad::highpass(7000.0, 0.7);
    double tau = open ? 0.12 : 0.025;
    for (size_t i = 0; i < static_cast<size_t>((open ? 0.4 : 0.1) * kRate); ++i) {
        double t = static_cast<double>(i) / kRate;
        tr.add(start + i, gain * static_cast<float>(std::exp(-t / tau)) * hp.process(noise.next()), -0.3f);
    }
}

// A ping-pong echo on a send: each repeat `delay` seconds later, alternating sides, computed round
// the loop until the tail that wraps into the start has settled.
void echo(Track& send, double delay, float feedback) {
    size_t d = static_cast<size_t>(delay * kRate);
    const std::vector<float>& inL = send.l;
    const std::vector<float>& inR = send.r;
    std::vector<float> yl(send.frames, 0.0f), yr(send.frames, 0.0f);
    for (int pass = 0; pass < 4; ++pass)
        for (size_t i = 0; i < send.frames; ++i) {
            // Adding the length before subtracting keeps the unsigned index from wrapping below
            // zero; d must not exceed the loop. For i < d this reads the loop's end as the
            // previous pass left it, which carries the tail across the seam.
            size_t j = (i + send.frames - d) % send.frames;
            // The input is summed to mono and enters on the left. With feedback 0.35 a mono value
            // of 1 gives 1 on the left, 0.35 on the right one delay later and 0.1225 on the left
            // after two.
            yl[i] = feedback * yr[j] + 0.5f * (inL[i] + inR[i]);
            yr[i] = feedback * yl[j];
        }
    // Stored only after the last pass, because inL and inR refer to these same vectors and each
    // pass needs the original input.
    send.l = yl;
    send.r = yr;
}

struct Note {
    double beat, length;
    int midi;
};

Sound finish(const char* name, Track& mix) {
    Sound s{name, std::vector<float>(mix.frames * 2), 2, true};
    Biquad hl = Biquad::highpass(30.0), hr = Biquad::highpass(30.0);
    for (int pass = 0; pass < 2; ++pass)  // remove rumble below the bass, round the loop
        for (size_t i = 0; i < mix.frames; ++i) {
            float l = hl.process(mix.l[i]), r = hr.process(mix.r[i]);
            // The first pass only brings the filters to their state at the loop's end. Its output
            // still holds their start-up from rest, so it is dropped.
            if (pass == 1) {
                s.samples[2 * i] = l;
                s.samples[2 * i + 1] = r;
            }
        }
    // Levelling follows the filter, which can change the peak. One gain for both channels keeps
    // the stereo balance.
    normalise(s.samples, -3.0f);
    return s;
}

}  // namespace

Sound MusicComposer::menuLoop() {
    const Tempo tempo{96.0};
    const int bars = 16;
    // Both tracks need the same length for mixInto: 64 beats of 0.625 s make 40 s.
    Track dry(bars * 4 * tempo.beat()), send(bars * 4 * tempo.beat());
    Noise noise(41);
    struct Chord {
        int root;
        std::vector<int> tones;
    };
    const Chord chords[8] = {{36, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
                             {36, {60, 64, 67}}, {40, {55, 59, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62, 65}}};
    for (int c = 0; c < 8; ++c) {
        double b0 = c * 8.0;
        const Chord& ch = chords[c];
        // Each chord is held for 4.8 s of its 5 s and released over 0.8 s, so it fades beneath the
        // next one, and the last fades into the first.
        for (size_t k = 0; k < ch.tones.size(); ++k)
            pad(dry, tempo.frame(b0), 8.0 * tempo.beat() - 0.2, ch.tones[k], 0.09f, -0.4f + 0.4f * static_cast<float>(k));
        // Round bass: root on 1, fifth on the "and" of 2, root again on 3 and a walk-up on 4.
        const Note line[] = {{0, 1.5, 0}, {1.5, 0.5, 7}, {2, 1.5, 0}, {3.5, 0.5, 12},
                             {4, 1.5, 0}, {5.5, 0.5, 7}, {6, 1.0, 0}, {7, 1.0, 7}};
        // Here the midi field holds semitones above the chord's root, not a note number: root 36
        // with 7 plays 43.
        for (const Note& n : line) bass(dry, tempo.frame(b0 + n.beat), n.length * tempo.beat() * 0.9, ch.root + n.midi, 0.3f);
        // Plucked arpeggio in eighths, an octave above the pad.
        for (int e = 0; e < 16; ++e) {
            const int order[4] = {0, 1, 2, 1};
            // The pattern uses indices 0 to 2, so the last chord's fourth tone sounds only in the
            // pad.
            int tone = ch.tones[static_cast<size_t>(order[e % 4]) % ch.tones.size()] + 12;
            pluck(send, tempo.frame(b0 + e * 0.5), tone, 0.07f, e % 2 ? 0.5f : -0.5f);
        }
    }
    for (int beat = 0; beat < bars * 4; ++beat) {
        if (beat % 2 == 0) kick(dry, tempo.frame(beat), 0.45f);
        // Adds one extra kick every 16 beats, first at beat 13.5.
        if (beat % 4 == 1 && beat % 16 == 13) kick(dry, tempo.frame(beat + 0.5), 0.3f);
        if (beat % 2 == 1) snare(dry, tempo.frame(beat), 0.16f, noise);
        hat(dry, tempo.frame(beat), 0.05f, false, noise);
        hat(dry, tempo.frame(beat + 0.5), 0.035f, false, noise);
    }
    const Note melody[] = {
        // C
        {0, 1, 76}, {1, 1, 79}, {2, 1, 76}, {3, 1, 74}, {4, 2, 72},
        // Am
        {8, 1, 72}, {9, 1, 76}, {10, 1.5, 81}, {11.5, 0.5, 79}, {12, 2, 76},
        // F
        {16, 1, 77}, {17, 1, 81}, {18, 1, 84}, {19, 1, 81}, {20, 3, 79},
        // G
        {24, 1, 74}, {25, 1, 79}, {26, 1, 83}, {27, 1, 81}, {28, 2, 79}, {30, 2, 74},
        // C
        {32, 1, 76}, {33, 1, 79}, {34, 1.5, 84}, {35.5, 0.5, 83}, {36, 2, 79},
        // Em
        {40, 1, 71}, {41, 1, 76}, {42, 1, 79}, {43, 1, 83}, {44, 2, 79}, {46, 2, 76},
        // F
        {48, 1, 81}, {49, 1, 79}, {50, 1, 77}, {51, 1, 76}, {52, 1, 74}, {53, 1, 72}, {54, 2, 74},
        // G, leading back to the top
        {56, 1, 71}, {57, 1, 74}, {58, 2, 79}, {60, 1, 77}, {61, 1, 74},
    };
    for (const Note& n : melody) lead(send, tempo.frame(n.beat), n.length * tempo.beat() * 0.92, n.midi, 0.11f, 0.1f, 0.25f);
    // The echo overwrites its track, so it gets a copy and the send stays intact for the direct
    // sound.
    Track wet = send;
    echo(wet, tempo.beat() * 0.75, 0.35f);
    send.mixInto(dry, 1.0f);
    wet.mixInto(dry, 0.35f);
    return finish("music_menu", dry);
}

Sound MusicComposer::gameplayLoop() {
    const Tempo tempo{124.0};
    const int bars = 16;
    Track dry(bars * 4 * tempo.beat()), send(bars * 4 * tempo.beat());
    Noise noise(43);
    struct Chord {
        int root;
        std::vector<int> tones;
    };
    const Chord chords[4] = {{33, {57, 60, 64}}, {29, {57, 60, 65}}, {36, {55, 60, 64}}, {31, {55, 59, 62}}};
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& ch = chords[bar % 4];
        double b0 = bar * 4.0;
        for (int e = 0; e < 8; ++e)  // eighth-note bass, octave jump on the offbeats
            bass(dry, tempo.frame(b0 + e * 0.5), 0.42 * tempo.beat(), ch.root + 12 + (e % 2 ? 12 : 0), 0.28f);
        // These go to the send track so that the echo repeats them.
        for (int off = 0; off < 4; ++off)  // chord stabs on the offbeats
            for (size_t k = 0; k < ch.tones.size(); ++k)
                pad(send, tempo.frame(b0 + off + 0.5), 0.18 * tempo.beat(), ch.tones[k], 0.07f, -0.5f + 0.5f * static_cast<float>(k));
        if (bar >= 4)  // a held pad under the lead
            for (size_t k = 0; k < ch.tones.size(); ++k) pad(dry, tempo.frame(b0), 3.8 * tempo.beat(), ch.tones[k] - 12, 0.04f, 0.0f);
    }
    for (int beat = 0; beat < bars * 4; ++beat) {
        kick(dry, tempo.frame(beat), 0.55f);
        if (beat % 2 == 1) snare(dry, tempo.frame(beat), 0.26f, noise);
        // The hats take the three sixteenths between beats, the open one in the middle, and leave
        // the beat itself to the kick.
        hat(dry, tempo.frame(beat + 0.5), 0.06f, true, noise);
        hat(dry, tempo.frame(beat + 0.25), 0.03f, false, noise);
        hat(dry, tempo.frame(beat + 0.75), 0.03f, false, noise);
        if (beat % 16 == 15) snare(dry, tempo.frame(beat + 0.5), 0.14f, noise);  // fill into the next phrase
    }
    // Motif beats count from the start of a phrase and must ascend, because play stops at the
    // first note at or past its limit. Each motif spans 16 beats, one turn of the four chords.
    const Note motifA[] = {{0, .5, 69}, {.5, .5, 72}, {1, 1, 76}, {2, .5, 74}, {2.5, .5, 72}, {3, 1, 76},
                           {4, 1, 77},  {5, .5, 76}, {5.5, .5, 72}, {6, 2, 69},
                           {8, .5, 67}, {8.5, .5, 72}, {9, 1, 76}, {10, 1, 79}, {11, 1, 76},
                           {12, 1.5, 74}, {13.5, .5, 71}, {14, 2, 67}};
    const Note motifB[] = {{0, .5, 76}, {.5, .5, 81}, {1, 1, 84}, {2, .5, 83}, {2.5, .5, 81}, {3, 1, 76},
                           {4, .5, 77}, {4.5, .5, 81}, {5, 1, 84}, {6, 2, 81},
                           {8, .5, 79}, {8.5, .5, 76}, {9, 1, 72}, {10, .5, 76}, {10.5, .5, 79}, {11, 1, 84},
                           {12, 1, 83}, {13, .5, 81}, {13.5, .5, 79}, {14, 2, 74}};
    auto play = [&](const Note* notes, size_t count, double at, double endBeat) {
        for (size_t i = 0; i < count; ++i) {
            if (notes[i].beat >= endBeat) break;
            lead(send, tempo.frame(at + notes[i].beat), notes[i].length * tempo.beat() * 0.9, notes[i].midi, 0.1f, 0.15f, 0.5f);
        }
    };
    play(motifA, std::size(motifA), 16.0, 16.0);
    play(motifB, std::size(motifB), 32.0, 16.0);
    // The limit of 12 drops the motif's last three notes. The last one kept starts at beat 59 and
    // lasts one beat, which clears beat 60 for the closing note.
    play(motifA, std::size(motifA), 48.0, 12.0);
    lead(send, tempo.frame(60.0), 2.0 * tempo.beat(), 76, 0.1f, 0.15f, 0.5f);  // ends on E, back to the intro
    Track wet = send;
    echo(wet, tempo.beat() * 0.75, 0.3f);
    send.mixInto(dry, 1.0f);
    wet.mixInto(dry, 0.3f);
    return finish("music_gameplay", dry);
}

}  // namespace zv::sfx
