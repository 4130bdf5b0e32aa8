#include "SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace zv::sfx {

namespace {

std::vector<float> silence(double seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }
double at(size_t i) { return static_cast<double>(i) / kRate; }
float decay(double t, double tau) { return static_cast<float>(std::exp(-t / tau)); }

// A note of a brass-like voice (sawtooth through a filter that opens with the attack), added to `out`.
void brassNote(std::vector<float>& out, double start, double length, double hz, float gain, double vibratoDepth = 0.0) {
    Biquad lp = Biquad::lowpass(400.0, 1.2);
    size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>((length + 0.25) * kRate);
    double phase = 0.0;
    for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        double t = at(i);
        double env = t < 0.03 ? t / 0.03 : t < length ? 1.0 - 0.25 * (t - 0.03) / length : 0.75 * std::exp(-(t - length) / 0.06);
        double f = hz * (1.0 + vibratoDepth * std::sin(kTwoPi * 5.5 * t) * std::min(t / 0.3, 1.0));
        phase += f / kRate;
        // The filter opens with the attack and closes with the release, as a player's lips do.
        double cutoff = 500.0 + 3500.0 * env;
        if (i % 32 == 0) {
            Biquad next = Biquad::lowpass(cutoff, 1.2);
            lp = next.withStateOf(lp);
        }
        float v = lp.process(saw(phase, f / kRate) + 0.3f * square(phase * 0.5, f * 0.5 / kRate));
        out[s0 + i] += gain * static_cast<float>(env) * v;
    }
}

}  // namespace

Sound SoundEffects::buttonClick() {
    auto s = silence(0.025);
    Noise noise(11);
    Biquad bp = Biquad::bandpass(3500.0, 1.5);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = at(i);
        s[i] = 0.6f * decay(t, 0.004) * static_cast<float>(std::sin(kTwoPi * 1800.0 * t)) +
               0.3f * decay(t, 0.003) * static_cast<float>(std::sin(kTwoPi * 650.0 * t)) +
               0.5f * decay(t, 0.0015) * bp.process(noise.next());
    }
    fadeEnds(s, 1, 0.0005, 0.004);
    normalise(s, -3.0f);
    return {"button_click", s, 1, false};
}

Sound SoundEffects::coinPickup() {
    auto s = silence(0.45);
    const double notes[2][3] = {{0.0, 0.075, noteHz(83)}, {0.075, 0.375, noteHz(88)}};  // B5 then E6
    for (const auto& n : notes) {
        size_t s0 = static_cast<size_t>(n[0] * kRate);
        double phase = 0.0;
        for (size_t i = s0; i < s.size(); ++i) {
            double t = at(i - s0);
            if (t > n[1] + 0.02 && n[0] == 0.0) break;  // the first note is cut by the second
            phase += n[2] / kRate;
            float env = (t < 0.003 ? static_cast<float>(t / 0.003) : 1.0f) * decay(t, n[0] == 0.0 ? 0.2 : 0.12);
            float v = 0.5f * square(phase, n[2] / kRate) + 0.5f * static_cast<float>(std::sin(kTwoPi * 2.0 * phase));
            s[i] += 0.5f * env * v;
        }
    }
    Biquad lp = Biquad::lowpass(9000.0);
    for (float& v : s) v = lp.process(v);
    fadeEnds(s, 1, 0.001, 0.03);
    normalise(s, -3.0f);
    return {"coin_pickup", s, 1, false};
}

Sound SoundEffects::missionCompleted() {
    auto s = silence(2.3);
    // C5 E5 G5 in quick steps, then C6 over the whole chord.
    brassNote(s, 0.00, 0.11, noteHz(72), 0.5f);
    brassNote(s, 0.13, 0.11, noteHz(76), 0.5f);
    brassNote(s, 0.26, 0.11, noteHz(79), 0.5f);
    for (int n : {72, 76, 79, 84}) brassNote(s, 0.40, 1.45, noteHz(n), 0.32f, 0.004);
    // A timpani-like roll under the final chord.
    for (size_t i = static_cast<size_t>(0.40 * kRate); i < s.size(); ++i) {
        double t = at(i) - 0.40;
        s[i] += 0.35f * decay(t, 0.35) * static_cast<float>(std::sin(kTwoPi * (65.4 + 8.0 * std::exp(-t / 0.05)) * t));
    }
    fadeEnds(s, 1, 0.002, 0.15);
    normalise(s, -3.0f);
    return {"mission_completed", s, 1, false};
}

Sound SoundEffects::missionFailed() {
    auto s = silence(2.6);
    // G4, F#4, F4, then a long E4 that wobbles: the classic sad trombone fall.
    brassNote(s, 0.00, 0.32, noteHz(67), 0.6f);
    brassNote(s, 0.40, 0.32, noteHz(66), 0.6f);
    brassNote(s, 0.80, 0.32, noteHz(65), 0.6f);
    brassNote(s, 1.20, 1.05, noteHz(64), 0.6f, 0.025);
    fadeEnds(s, 1, 0.002, 0.2);
    normalise(s, -3.0f);
    return {"mission_failed", s, 1, false};
}

Sound SoundEffects::engineLoop() {
    // One second holding exactly 50 firing cycles (a four-cylinder at 1500 rpm), so every partial
    // completes whole cycles and the loop joins seamlessly. Partials stop at 7 kHz: played at pitch
    // 2.5 they still stay under 18 kHz.
    const int cycles = 50;
    const double f0 = cycles / 1.0, maxHz = 7000.0;
    auto s = silence(1.0);
    const size_t n = s.size();
    Noise rnd(5);
    // Harmonic weights with two body resonances (around 180 Hz and 900 Hz) and half-order rumble.
    std::vector<float> weights;
    std::vector<float> phases;
    for (int k = 1; k * f0 * 0.5 < maxHz; ++k) {
        double hz = k * f0 * 0.5;
        double body = 1.0 / (1.0 + std::pow((hz - 180.0) / 120.0, 2)) + 0.5 / (1.0 + std::pow((hz - 900.0) / 300.0, 2));
        double w = (k % 2 == 0 ? 1.0 : 0.35) * (0.25 + body) / std::pow(k, 0.7);
        weights.push_back(static_cast<float>(w));
        phases.push_back(rnd.range(0.0f, 1.0f));
    }
    // Each firing a little different from the last, the same every turn of the loop.
    std::vector<float> firing(cycles);
    for (float& f : firing) f = rnd.range(0.8f, 1.2f);
    std::vector<float> noise(n);
    Noise hiss(17);
    for (float& v : noise) v = hiss.next();
    Biquad::bandpass(600.0, 0.7).processLoop(noise);
    Biquad::lowpass(4000.0).processLoop(noise);  // keep the hiss low: the car pitches it up
    for (size_t i = 0; i < n; ++i) {
        double t = at(i), cyc = t * f0;
        int c = static_cast<int>(cyc) % cycles;
        double frac = cyc - std::floor(cyc);
        double strength = firing[static_cast<size_t>(c)] * (1 - frac) + firing[static_cast<size_t>((c + 1) % cycles)] * frac;
        float tone = 0.0f;
        for (size_t k = 0; k < weights.size(); ++k)
            tone += weights[k] * static_cast<float>(std::sin(kTwoPi * ((static_cast<double>(k) + 1.0) * 0.5 * f0 * t + phases[k])));
        double pulse = std::pow(0.5 + 0.5 * std::cos(kTwoPi * frac), 3.0);  // a puff of exhaust per firing
        s[i] = static_cast<float>(strength) * (tone * static_cast<float>(0.7 + 0.3 * pulse)) +
               1.0f * noise[i] * static_cast<float>(0.3 + pulse * strength);
    }
    Biquad::highpass(25.0).processLoop(s);
    Biquad::lowpass(7000.0).processLoop(s);
    normalise(s, -3.0f);
    return {"engine_loop", s, 1, true};
}

Sound SoundEffects::tyreSkidLoop() {
    const double length = 1.5;
    auto s = silence(length);
    const size_t n = s.size();
    std::vector<float> a(n), b(n);
    Noise hiss(23);
    for (size_t i = 0; i < n; ++i) a[i] = b[i] = hiss.next();
    Biquad::bandpass(1300.0, 1.2).processLoop(a);
    Biquad::bandpass(3000.0, 2.0).processLoop(b);
    // The squeal: 900 Hz wavering 9 times a loop; its total phase is whole cycles (1350), so it joins.
    const double fc = 900.0, depth = 40.0, wobbles = 9.0;
    for (size_t i = 0; i < n; ++i) {
        double t = at(i);
        double phase = fc * t - depth * length / (kTwoPi * wobbles) * std::cos(kTwoPi * wobbles * t / length);
        double sway = 0.6 + 0.4 * std::sin(kTwoPi * 3.0 * t / length);  // the grip comes and goes
        float squeal = static_cast<float>(std::sin(kTwoPi * phase) + 0.35 * std::sin(kTwoPi * 2.0 * phase) +
                                          0.15 * std::sin(kTwoPi * 3.0 * phase));
        s[i] = 1.4f * a[i] + 0.9f * b[i] + 0.35f * static_cast<float>(sway) * squeal;
    }
    normalise(s, -4.0f);
    return {"tyre_skid_loop", s, 1, true};
}

namespace {
// A knock into something: a falling thump, a noise burst, crunchy grains, and for hard hits metal ringing.
Sound impact(const char* name, double seconds, double thumpFrom, double thumpTo, double thumpTau, double noiseTau,
             double noiseHz, bool metal, uint32_t seed) {
    auto s = silence(seconds);
    Noise noise(seed);
    Biquad lp = Biquad::lowpass(noiseHz, 0.8);
    double phase = 0.0;
    const double ring[] = {310.0, 523.0, 787.0, 1190.0, 1731.0};
    for (size_t i = 0; i < s.size(); ++i) {
        double t = at(i);
        double hz = thumpTo + (thumpFrom - thumpTo) * std::exp(-t / 0.03);
        phase += hz / kRate;
        float v = 0.9f * decay(t, thumpTau) * static_cast<float>(std::sin(kTwoPi * phase));
        v += 0.7f * decay(t, noiseTau) * lp.process(noise.next());
        if (metal)
            for (int k = 0; k < 5; ++k)
                v += 0.08f * decay(t, 0.6 / (1 + 0.4 * k)) * static_cast<float>(std::sin(kTwoPi * ring[k] * t + k));
        s[i] = v;
    }
    // Debris: short clicks scattered through the first part.
    for (int g = 0; g < (metal ? 40 : 14); ++g) {
        size_t pos = static_cast<size_t>(noise.range(0.01f, metal ? 0.5f : 0.18f) * kRate);
        float amp = noise.range(0.05f, 0.25f);
        Biquad bp = Biquad::bandpass(noise.range(1500.0f, 5000.0f), 3.0);
        for (size_t i = 0; i < 400 && pos + i < s.size(); ++i) s[pos + i] += amp * decay(at(i), 0.002) * bp.process(noise.next()) * 4.0f;
    }
    fadeEnds(s, 1, 0.0003, seconds * 0.3);
    normalise(s, metal ? -1.5f : -3.0f);
    return {name, s, 1, false};
}
}  // namespace

Sound SoundEffects::impactMedium() { return impact("impact_medium", 0.5, 140.0, 55.0, 0.08, 0.04, 2500.0, false, 31); }

Sound SoundEffects::impactHeavy() { return impact("impact_heavy", 1.2, 95.0, 35.0, 0.18, 0.12, 1600.0, true, 37); }

}  // namespace zv::sfx
