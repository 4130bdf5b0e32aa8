#pragma once
// The six graphics presets, from the lightest ("Very Low") to the finest ("Ultra"). Their figures
// live in content/render/quality.json, in index order with every figure written out; the index is
// what the player's stored choice and the --set quality=N flag name, so the order is fixed.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace zv {

template <class S>
class FieldListBuilder;

struct QualityLevel {
    std::string name;
    bool shadows = false;
    int shadowResolution = 0;  ///< texels a side of the sun's shadow map
    float shadowDistance = 0;  ///< metres from the camera that get shadows
    int msaa = 0;              ///< samples per pixel, 0 = off
    float renderScale = 1.0f;  ///< scene resolution relative to the window
    float drawDistance = 0;    ///< metres; farther objects are not drawn
    bool trilinear = true;     ///< false: scene textures read one mip level (cheaper, a little blurrier at angles)
    float detailScale = 1.0f;  ///< multiplies the distances of the meshes' detail levels (finer: detail kept further)

    static void reflect(FieldListBuilder<QualityLevel>& b);
};

inline constexpr int kQualityLevelCount = 6;
using QualityPresets = std::array<QualityLevel, kQualityLevelCount>;

/// The presets' names in index order.
extern const std::array<const char*, kQualityLevelCount> kQualityLevelNames;

/// render/quality.json of a content folder.
std::filesystem::path qualityFileIn(const std::filesystem::path& contentRoot);

/// Reads a presets file ({"presets": [LEVEL x6]}). On a problem returns nothing and sets `error`
/// to one line: the file, the JSON pointer of the value, what was expected and what was found.
std::optional<QualityPresets> readQualityPresets(const std::filesystem::path& file, std::string& error);

}  // namespace zv
