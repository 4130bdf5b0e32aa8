/*
 * Turns argv into a CommandLine and supplies the --help text. One loop walks the arguments from
 * index 1: an option sets a flag, stores the argument after it, or parses and range-checks that
 * argument first. The first bad argument ends the walk with a message in error, and out then still
 * holds what earlier options stored. Conflicts between options are judged after the loop, so the
 * order in which they were given does not matter.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace zv {

namespace {

// Succeeds only when the whole text is one number that fits T. Comparing p with the end rejects
// trailing characters, so "60fps" fails although from_chars reads 60 from it. Empty text, leading
// spaces, a leading plus sign and values out of range fail too.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars for double is available in libstdc++ 11+.
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // from_chars accepts "inf" and "nan" as doubles. The finite test keeps them out, which
        // matters for callers that only compare with zero: NaN < 0 is false and would pass.
        return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
    } else {
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && p == text.data() + text.size();
    }
}

}  // namespace

bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    // Kept apart from out.mode until the loop ends, so that giving both can be detected and --help
    // or --version can take precedence.
    bool sawCheck = false, sawPrefs = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& dst) -> bool {
            // An argument starting with two dashes counts as the next option, so "--scene
            // --headless" reports a missing value. A single dash is let through: "--seconds -1"
            // reaches the number check and gets its more exact message.
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = std::string(a) + " needs a value";
                return false;
            }
            // Advances the loop's own counter, captured by reference, so the value is not read
            // again as an option.
            dst = argv[++i];
            return true;
        };
        std::string v;
        // A repeated option overwrites its earlier value, except --set, which accumulates. --help
        // does not stop the walk: a bad argument after it still makes the parse fail.
        if (a == "--headless") out.headless = true;
        else if (a == "--check") sawCheck = true;
        else if (a == "--prefs") sawPrefs = true;
        else if (a == "--help" || a == "-h") out.mode = CommandLine::Mode::Help;
        else if (a == "--version") out.mode = CommandLine::Mode::Version;
        else if (a == "--windowed") out.windowed = true;
        else if (a == "--fullscreen") out.fullscreen = true;
        else if (a == "--scene") { if (!value(out.scene)) return false; }
        else if (a == "--data-dir") { if (!value(out.dataDir)) return false; }
        else if (a == "--content") { if (!value(out.contentDir)) return false; }
        else if (a == "--settings") { if (!value(out.settingsFile)) return false; }
        else if (a == "--log") { if (!value(out.logFile)) return false; }
        else if (a == "--script") { if (!value(out.scriptFile)) return false; }
        else if (a == "--screenshot") { if (!value(out.screenshotFile)) return false; }
        else if (a == "--bench") { if (!value(out.bench)) return false; }
        else if (a == "--set") {
            if (!value(v)) return false;
            // Kept in the order given and not checked here for the KEY=VALUE form.
            out.sets.push_back(v);
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            size_t x = v.find('x');
            // For "1280x720", x is 4 and the halves are "1280" and "720". "1280x720x2" fails
            // because the second half, "720x2", is not wholly a number. The npos test must come
            // first, since x + 1 would wrap to 0 without an 'x', and the limits are compared only
            // once both halves have parsed.
            if (x == std::string::npos || !parseNumber(std::string_view(v).substr(0, x), w) ||
                !parseNumber(std::string_view(v).substr(x + 1), h) || w < 160 || h < 120 || w > 16384 || h > 16384) {
                error = "--size needs WIDTHxHEIGHT between 160x120 and 16384x16384, got \"" + v + "\"";
                return false;
            }
            out.size = v;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            // Zero is accepted. A count too large for long fails in parseNumber and gets the same
            // message.
            if (!parseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, got \"" + v + "\"";
                return false;
            }
            out.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, s) || s < 0) {
                error = "--seconds needs a number of seconds, got \"" + v + "\"";
                return false;
            }
            out.seconds = s;
        } else if (a == "--seed") {
            unsigned long long s = 0;
            if (!value(v)) return false;
            // No sign test is needed: from_chars takes no minus sign for an unsigned type, so "-1"
            // is refused instead of wrapping to a huge seed.
            if (!parseNumber(v, s)) {
                error = "--seed needs a whole number, got \"" + v + "\"";
                return false;
            }
            out.seed = s;
        } else {
            error = "unknown option \"" + std::string(a) + "\" (see --help)";
            return false;
        }
    }
    if (sawCheck && sawPrefs) {
        error = "--check and --prefs cannot be combined";
        return false;
    }
    // Tests whether the options were given, not their values: "--frames 0 --seconds 5" is refused
    // as well.
    if (out.frames && out.seconds) {
        error = "give --frames or --seconds, not both";
        return false;
    }
    if (out.windowed && out.fullscreen) {
        error = "give --windowed or --fullscreen, not both";
        return false;
    }
    // Mode is still Play unless --help or --version changed it, so those two win over --check and
    // --prefs.
    if (out.mode == CommandLine::Mode::Play) {
        if (sawCheck) out.mode = CommandLine::Mode::Check;
        if (sawPrefs) out.mode = CommandLine::Mode::Prefs;
    }
    return true;
}

std::string usageText() {
    return R"(Zelvora: a 3D driving and parking game.

Usage:
  zelvora [options]              play (starts at the "Splash" scene)
  zelvora --check [--content DIR]
                                 load every scene and prefab, resolve every reference and report
                                 every problem; exit 0 when clean, 2 otherwise
  zelvora --prefs [--data-dir DIR]
                                 print every stored preference: key<TAB>int|float<TAB>value
  zelvora --help | --version

Options:
  --headless           no window, GL or sound card; fixed frame delta of 1/60 s, as fast as it can
  --scene NAME         first scene (default "Splash")
  --frames N           stop after N frames
  --seconds S          stop after S seconds of frame time
  --data-dir DIR       where the preferences live (also $ZELVORA_DATA_DIR); the settings file,
                       the log and crash reports then stay in DIR too
  --content DIR        the content folder (default: content/ beside the program)
  --settings FILE      a settings file over content/settings.json and the player's settings file
                       (~/.config/zelvora/settings.json); read only
  --set KEY=VALUE      one setting over all files and the menus' stored choices, for this run only
  --seed N             seed of the game's random numbers
  --log FILE           write the debug log to FILE (default: zelvora.log in ~/.local/state/zelvora)
  --script FILE        run a JSON list of test steps; exit 0 when all pass, 3 at the first failure
  --screenshot FILE    save the last frame as PNG when the run ends
  --bench SCENE        start in SCENE and print frame time, CPU per frame, draw calls and memory
  --windowed | --fullscreen | --size WxH
                       window mode and size

Exit codes: 0 success, 1 run-time failure, 2 bad arguments or content, 3 a script step failed.
)";
}

}  // namespace zv
