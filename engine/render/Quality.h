#pragma once
// The graphics quality of a run: which of the six presets is in effect and the player's render
// scale over it. The world owns it (World::service<Quality>()); the app makes it from the content
// folder's presets at start. Changing the preset takes effect on the next frame drawn.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/QualityPresets.h"

namespace zv {

class World;

class Quality {
public:
    static constexpr int kCount = kQualityLevelCount;
    /// The preset a run draws at until a setting or the player's choice names one.
    static constexpr int kStartLevel = 3;

    explicit Quality(const QualityPresets& presets);

    /// Reads the presets of `contentRoot` and makes them the world's quality service (replacing one
    /// it had). On a problem returns nullptr with one line in `error` and leaves the world as it was.
    static Quality* provideFromContent(World& world, const std::filesystem::path& contentRoot, std::string& error);
    /// The world's quality; a world drawn without one is a wiring mistake (std::logic_error).
    static Quality& of(World& world);

    /// Selects a preset; an index outside 0..5 is clamped (one log line). Returns the index used.
    int set(int index);
    int current() const { return current_; }
    /// The preset in effect, its renderScale multiplied by the player's render scale.
    const QualityLevel& level() const { return effective_; }
    /// A preset as the file gives it (the index clamped to 0..5).
    const QualityLevel& level(int index) const;
    std::vector<std::string> names() const;
    /// The player's render scale over the presets' (1 = as each preset says); the scene is drawn at
    /// the window's size times both, within 0.25..2 in all.
    void setPlayerRenderScale(float scale);
    float playerRenderScale() const { return playerScale_; }
    /// Bumped on every change (render targets follow it).
    uint64_t version() const { return version_; }

private:
    void updateEffective();

    QualityPresets presets_;
    int current_ = kStartLevel;
    float playerScale_ = 1.0f;
    uint64_t version_ = 1;
    QualityLevel effective_;
};

}  // namespace zv
