/*
 * Defines the limits of the numeric settings and converts them between the run's settings, the
 * player's file and the labels on screen. The table kRanges drives reading, clamping and writing
 * back, so a numeric key added there is covered by all three. Window mode and size are not in the
 * table and are handled separately. The quality level is resolved here too, but is not part of
 * PlayerSettings.
 */
#include "game/shell/SettingsValues.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace zv::game {

namespace {

struct Range {
    const char* key;
    int PlayerSettings::*value;
    int min, max;
};

// The frame limit may be any number up to 1000, not just an offered one, so 75 from a settings
// file stays 75.
const Range kRanges[] = {
    {"musicVolume", &PlayerSettings::musicVolume, 0, 100},
    {"effectsVolume", &PlayerSettings::effectsVolume, 0, 100},
    {"renderScale", &PlayerSettings::renderScale, 50, 150},
    {"frameLimit", &PlayerSettings::frameLimit, 0, 1000},
    {"fieldOfView", &PlayerSettings::fieldOfView, 50, 90},
    {"uiScale", &PlayerSettings::uiScale, 75, 200},
};

}  // namespace

const std::vector<int>& PlayerSettings::frameLimits() {
    // The 0 must stay first and the rest ascending: the panel moves the first entry to the end of
    // its row and searches the others in order.
    static const std::vector<int> limits{0, 30, 60, 90, 120, 144, 240};
    return limits;
}

const std::vector<glm::ivec2>& PlayerSettings::commonSizes() {
    static const std::vector<glm::ivec2> sizes{{3840, 2160}, {2560, 1440}, {1920, 1080}, {1600, 900},
                                               {1366, 768},  {1280, 720},  {1024, 768},  {800, 600}};
    return sizes;
}

PlayerSettings PlayerSettings::fromSettings(const Settings& s) {
    PlayerSettings p;
    for (const Range& r : kRanges) {
        // The field's default is the fallback for a missing key. A renderScale of 300 is logged
        // and becomes 150.
        const int asked = s.getInt(r.key, p.*r.value);
        p.*r.value = std::clamp(asked, r.min, r.max);
        if (p.*r.value != asked) log::warningf("setting \"{}\" = {} is outside {}..{}; using {}", r.key, asked, r.min, r.max, p.*r.value);
    }
    // The window as it opens (the window module reads the same keys).
    const WindowOptions o = WindowOptions::fromSettings(s);
    p.windowMode = o.mode();
    p.size = {o.width, o.height};
    return p;
}

const char* PlayerSettings::clamp() {
    const char* first = nullptr;
    for (const Range& r : kRanges) {
        const int v = std::clamp(this->*r.value, r.min, r.max);
        if (v != this->*r.value && !first) first = r.key;
        this->*r.value = v;
    }
    return first;
}

nlohmann::json PlayerSettings::valueOf(const std::string& key) const {
    for (const Range& r : kRanges)
        if (key == r.key) return this->*r.value;
    if (key == "windowMode") return windowModeName(windowMode);
    // Written without spaces, as 1280x720, unlike sizeLabel's text for the screen.
    if (key == "size") return std::to_string(size.x) + "x" + std::to_string(size.y);
    // An unknown key gives a JSON null.
    return nullptr;
}

std::string sizeLabel(glm::ivec2 size) { return std::to_string(size.x) + " x " + std::to_string(size.y); }

std::string windowModeLabel(WindowMode mode) {
    switch (mode) {
        case WindowMode::Windowed: return "WINDOWED";
        case WindowMode::Fullscreen: return "FULLSCREEN";
        case WindowMode::Borderless: return "BORDERLESS";
    }
    return "BORDERLESS";
}

std::string frameLimitLabel(int fps) { return fps <= 0 ? "OFF" : std::to_string(fps) + " FPS"; }

int resolveQualityLevel(const Settings* settings, std::optional<int> stored) {
    // Asks where the value came from, since the same key may also stand in a settings file, which
    // ranks below the stored choice. With 4 in the file and 2 stored the result is 2; --set
    // quality=0 makes it 0.
    if (settings && settings->fromCommandLine("quality")) return settings->getInt("quality", 0);
    if (stored) return *stored;
    if (settings && settings->has("quality")) return settings->getInt("quality", 0);
    return 0;
}

}  // namespace zv::game
