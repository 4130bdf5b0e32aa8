#pragma once
// The player's sound and display settings: what the settings panel offers, in the units it shows,
// with the range of each. They are read from the run's settings (content/settings.json, the player's
// settings file, --set) and written back to the player's settings file under these keys:
//
//   musicVolume, effectsVolume   percent 0..100 of the "Music" and of the "Effects" and "UI" groups
//   windowMode                   "windowed", "fullscreen" (the display switched to `size`) or
//                                "borderless" (covers the desktop at its own resolution)
//   size                         "WxH", the window's size and the display mode of fullscreen
//   renderScale                  percent 50..150 of the quality preset's scene resolution
//   frameLimit                   frames a second, 0 = no limit beyond vsync
//   fieldOfView                  degrees of the driving view, 50..90 (60 is the view as designed)
//   uiScale                      percent 75..200 of the interface's size
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Window.h"

namespace zv {
class Settings;
}

namespace zv::game {

struct PlayerSettings {
    int musicVolume = 100;
    int effectsVolume = 100;
    WindowMode windowMode = WindowMode::Borderless;
    glm::ivec2 size{1280, 720};
    int renderScale = 100;
    int frameLimit = 0;
    int fieldOfView = 60;
    int uiScale = 100;

    /// The driving cameras' designed view, which fieldOfView is measured against.
    static constexpr int kDesignedFieldOfView = 60;
    /// The frame limits offered, in frames a second (0 = none).
    static const std::vector<int>& frameLimits();
    /// The window sizes offered when the display lists none of its own (no window, a virtual display).
    static const std::vector<glm::ivec2>& commonSizes();

    /// Reads every key above; a value outside its range is brought inside it (one log line each), a
    /// value of the wrong type keeps the default (Settings reports it).
    static PlayerSettings fromSettings(const Settings& settings);
    /// Brings every value inside its range; returns the name of the first that was outside, or null.
    const char* clamp();
    /// The value of one key as the settings file keeps it.
    nlohmann::json valueOf(const std::string& key) const;

    bool operator==(const PlayerSettings&) const = default;
};

/// "1280 x 720", "75 %", "60 FPS" and the like, as the panel shows them.
std::string sizeLabel(glm::ivec2 size);
std::string windowModeLabel(WindowMode mode);
std::string frameLimitLabel(int fps);

/// The one rule for the graphics quality, which three places can set: a command-line --set quality
/// beats everything for that run; else the level the player chose in the menu (the stored
/// "QualityLevel"); else a "quality" in the settings files; else level 0. `stored` is the stored
/// level, or nothing when the player never chose one.
int resolveQualityLevel(const Settings* settings, std::optional<int> stored);

}  // namespace zv::game
