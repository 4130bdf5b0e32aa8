// zv_sfx: writes the game's sounds as 16-bit WAV files and, with --check, measures each file as
// written and fails when one clips, is far too quiet, or clicks where it loops.
//
//   zv_sfx --out build/content/audio/generated [--check]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"
#include "MusicComposer.h"
#include "SoundCheck.h"
#include "SoundEffects.h"
#include "engine/audio/WavFile.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: zv_sfx --out <folder> [--check]\n");
    return 2;
}

}  // namespace

// Returns 2 for a bad command line, 1 when the folder, a write, a read-back or a check fails, and
// 0 otherwise.
int main(int argc, char** argv) {
    using namespace zv::sfx;
    std::filesystem::path out;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        // A trailing --out without a value fails the i + 1 test and falls through to usage(), so
        // argv is not read past its end. If --out is repeated, the last one wins.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
        else if (std::strcmp(argv[i], "--check") == 0) check = true;
        else return usage();
    }
    if (out.empty()) return usage();
    std::error_code ec;
    // With ec passed in, a failure is reported through it instead of thrown; a folder that already
    // exists is no error.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "zv_sfx: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    // Holding functions rather than finished sounds means each one is built only when its turn
    // comes in the loop below.
    const std::vector<std::function<Sound()>> makers = {
        SoundEffects::buttonClick,  SoundEffects::coinPickup,   SoundEffects::missionFailed,
        SoundEffects::missionCompleted, SoundEffects::engineLoop, SoundEffects::tyreSkidLoop,
        SoundEffects::impactMedium, SoundEffects::impactHeavy,  MusicComposer::menuLoop,
        MusicComposer::gameplayLoop,
    };
    std::string report = SoundCheck::heading() + "\n";
    bool allOk = true;
    for (const auto& make : makers) {
        Sound s = make();
        std::filesystem::path file = out / (s.name + ".wav");
        std::string error;
        if (!zv::WavFile::write16(file, s.samples, s.channels, kRate, error)) {
            std::fprintf(stderr, "zv_sfx: %s: %s\n", file.string().c_str(), error.c_str());
            return 1;
        }
        if (!check) continue;
        // Measure what was written, after rounding to 16 bits.
        zv::PcmData pcm;
        if (!zv::WavFile::read(file, pcm, error)) {
            std::fprintf(stderr, "zv_sfx: reading back %s: %s\n", file.string().c_str(), error.c_str());
            return 1;
        }
        // Samples and channel count come from the file; the name and loop setting are carried over
        // from the sound just made.
        Sound written{s.name, std::vector<float>(pcm.samples.size()), pcm.channels, s.loop};
        // Scales back to floats: 16384 becomes 0.5 and -32768 becomes -1.0.
        for (size_t i = 0; i < pcm.samples.size(); ++i) written.samples[i] = pcm.samples[i] / 32768.0f;
        auto result = SoundCheck::measure(written);
        // A failed check doesn't end the loop, so one run reports on all the sounds.
        allOk &= result.ok;
        report += result.line + "\n";
    }
    if (check) {
        std::printf("%s", report.c_str());
        // Saved before allOk is tested, so a failing run also leaves its report beside the sounds.
        std::ofstream(out / "check.txt") << report;
        if (!allOk) {
            std::fprintf(stderr, "zv_sfx: some sounds failed their check\n");
            return 1;
        }
    }
    return 0;
}
