#pragma once
// Material files: a small JSON object
//   {"name": "Paint", "color": [r,g,b,a], "texture": "textures/x.png", "emissionMap": "...",
//    "emissionColor": [r,g,b], "tintColor": [...], "glossiness": 0.5,
//    "shading": "lit"|"unlit", "blend": "opaque"|"alpha"|"additive", "doubleSided": false}
// Colour components are 0..1. Texture paths are content-relative: looked up beside the file, then
// in each folder above it.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Material.h"

namespace zv {

/// Reads a material file; nullptr with `error` naming the key that is wrong.
std::shared_ptr<Material> loadMaterialFile(const std::filesystem::path& path, std::string& error);
/// The same from parsed JSON; `baseDir` is where texture paths are looked up from.
std::shared_ptr<Material> materialFromJson(const nlohmann::json& j, const std::filesystem::path& baseDir,
                                           std::string& error);

}  // namespace zv
