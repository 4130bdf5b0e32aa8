#pragma once
// The wheel designs a vehicle can be fitted with, read from a small content file that the garage
// and every scene that makes the player's car name by path:
//   {"designs": [{"name": "Classic", "mesh": "models/generated/wheel_design_0.obj",
//                 "materials": ["materials/wheel_tyre.json", "materials/wheel_rim_0.json"],
//                 "icon": "textures/generated/wheel_icon_0.png"}, ...]}
// A design is a whole wheel (tyre, rim and spokes) with its own materials, so fitting one swaps what
// the wheel renderers draw and never changes a material that other renderers share.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace zv::game {

struct WheelDesign {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;  ///< one per sub-mesh, as a renderer takes them
    std::shared_ptr<Texture> icon;                      ///< the picture on the design's button
};

struct WheelDesignSet {
    std::vector<WheelDesign> designs;
    int size() const { return static_cast<int>(designs.size()); }

    /// Reads a design file; nullptr with `error` naming the design and key that are wrong. Paths
    /// are content-relative and must stay inside `contentRoot`.
    static std::shared_ptr<WheelDesignSet> fromJson(const nlohmann::json& j, const std::filesystem::path& contentRoot,
                                                    std::string& error);
    /// The asset loader's entry: the file at `path`, its content folder found above it.
    static std::shared_ptr<WheelDesignSet> load(const std::filesystem::path& path, std::string& error);
};

}  // namespace zv::game
