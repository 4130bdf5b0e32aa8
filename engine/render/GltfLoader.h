#pragma once
// Authored models in glTF 2.0: binary .glb, or .gltf with its buffers embedded as data URIs (or in
// a .bin file beside it). The first mesh is read, each primitive a sub-mesh: positions, normals,
// first texture coordinates, vertex colours, indices. glTF is right-handed; x is mirrored on
// import (triangle order reversed) the same way as for OBJ models, and v is flipped to put the
// texture origin at the bottom.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace zv {

/// Reads a .glb or .gltf file; nullptr with `error` naming what is wrong.
std::shared_ptr<Mesh> loadGltf(const std::filesystem::path& path, std::string& error);
/// Parses the bytes of a .glb file or the text of a .gltf file; `baseDir` resolves external buffers.
std::shared_ptr<Mesh> parseGltf(const std::vector<uint8_t>& bytes, const std::filesystem::path& baseDir,
                                const std::string& sourceName, std::string& error);

}  // namespace zv
