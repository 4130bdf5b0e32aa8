#pragma once
// Authored models in Wavefront OBJ: positions, texture coordinates, normals, polygons (fanned into
// triangles), one sub-mesh per "usemtl" group, and vertex colours written after the position
// ("v x y z r g b"). Missing normals are recalculated. Modelling tools write right-handed
// coordinates; the game's x axis points the other way, so x is mirrored on import (and the
// triangle order reversed) so that models look as they did in the tool.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace zv {

/// Reads an OBJ file; nullptr with `error` ("file:line: what") on a malformed file.
std::shared_ptr<Mesh> loadObj(const std::filesystem::path& path, std::string& error);
/// Parses OBJ text; `sourceName` prefixes error messages.
std::shared_ptr<Mesh> parseObj(const std::string& text, const std::string& sourceName, std::string& error);

}  // namespace zv
