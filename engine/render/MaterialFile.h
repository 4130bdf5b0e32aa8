#pragma once
// Material files: a small JSON object
//   {"name": "Paint", "color": [r,g,b,a], "texture": "textures/x.png", "emissionMap": "...",
//    "emissionColor": [r,g,b], "tintColor": [...], "glossiness": 0.5,
//    "shading": "lit"|"unlit", "blend": "opaque"|"alpha"|"additive", "doubleSided": false}
// Colour components are 0..1. Texture paths are content-relative: looked up beside the file, then
// in each folder above it up to the content folder, never outside it (see ContentPath.h).
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Material.h"

namespace zv {

/// Reads a material file (the asset loader calls this); nullptr with `error` naming the key that
/// is wrong. The content folder is the nearest one above the file that holds "scenes/".
std::shared_ptr<Material> loadMaterialFile(const std::filesystem::path& path, std::string& error);
/// The same with the content folder given; textures outside it are refused.
std::shared_ptr<Material> loadMaterialFile(const std::filesystem::path& path, const std::filesystem::path& contentRoot,
                                           std::string& error);
/// The same from parsed JSON; textures are looked up from `baseDir` up to `contentRoot`.
std::shared_ptr<Material> materialFromJson(const nlohmann::json& j, const std::filesystem::path& contentRoot,
                                           const std::filesystem::path& baseDir, std::string& error);

}  // namespace zv
