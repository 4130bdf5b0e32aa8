/*
 * Holds the loaded presets unchanged and derives the effective level from the current index and
 * the player's scale. Both setters go through updateEffective, which also raises the version, and
 * a call that changes nothing leaves the version alone.
 */
#include "engine/render/Quality.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace zv {

Quality::Quality(const QualityPresets& presets) : presets_(presets), effective_(presets[kStartLevel]) {}

Quality* Quality::provideFromContent(World& world, const std::filesystem::path& contentRoot, std::string& error) {
    auto presets = readQualityPresets(qualityFileIn(contentRoot), error);
    if (!presets) return nullptr;
    return &world.services().emplace<Quality>(*presets);
}

Quality& Quality::of(World& world) { return world.services().get<Quality>(); }

void Quality::updateEffective() {
    effective_ = presets_[static_cast<size_t>(current_)];
    // Starts from the fresh copy above, so repeated changes do not multiply up. The product is
    // clamped too: a preset at 1.5 with a player scale of 2 gives 2, not 3.
    effective_.renderScale = std::clamp(effective_.renderScale * playerScale_, 0.25f, 2.0f);
    ++version_;
}

int Quality::set(int index) {
    const int clamped = std::clamp(index, 0, kCount - 1);
    if (clamped != index) log::warningf("graphics quality {} does not exist; using {} ({})", index, clamped, level(clamped).name);
    if (clamped != current_) {
        current_ = clamped;
        updateEffective();
    }
    return clamped;
}

const QualityLevel& Quality::level(int index) const { return presets_[static_cast<size_t>(std::clamp(index, 0, kCount - 1))]; }

std::vector<std::string> Quality::names() const {
    std::vector<std::string> out;
    for (const QualityLevel& l : presets_) out.push_back(l.name);
    return out;
}

void Quality::setPlayerRenderScale(float scale) {
    const float s = std::clamp(scale, 0.25f, 2.0f);
    if (s == playerScale_) return;
    playerScale_ = s;
    updateEffective();
}

}  // namespace zv
