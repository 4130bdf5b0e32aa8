#pragma once
// The graphics quality service for a test's world, made from the shipped presets as a game run
// makes it from its content folder.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/render/Quality.h"
#include "engine/scene/World.h"

namespace zv::test {

inline std::filesystem::path shippedContent() { return std::filesystem::path(ZV_SOURCE_DIR) / "content"; }

/// The world's Quality, at the start level, from content/render/quality.json.
inline Quality& useShippedQuality(World& world) {
    std::string error;
    Quality* q = Quality::provideFromContent(world, shippedContent(), error);
    if (!q) throw std::runtime_error(error);
    return *q;
}

}  // namespace zv::test
