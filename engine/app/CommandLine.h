#pragma once
// The game's command line. Parsing never exits: errors come back as text for the caller to print.
#include <optional>
#include <string>
#include <vector>

namespace zv {

struct CommandLine {
    enum class Mode { Play, Check, Prefs, Help, Version };
    Mode mode = Mode::Play;
    bool headless = false;
    std::string scene;          // first scene; empty = the settings' "firstScene" ("Splash")
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::string contentDir;
    std::string settingsFile;
    std::optional<unsigned long long> seed;
    std::string logFile;
    std::string scriptFile;
    std::string screenshotFile;
    bool windowed = false;
    bool fullscreen = false;
    std::string size;                 // "WxH"
    std::vector<std::string> sets;    // --set key=value
    std::string bench;                // --bench NAME: run a built-in benchmark scene and print timings
};

/// Parses argv. Returns false with `error` set ("unknown option --x", "--frames needs a whole number").
bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);

/// The text of --help.
std::string usageText();

}  // namespace zv
