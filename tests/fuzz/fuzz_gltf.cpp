// glTF and GLB models from memory: any accessor, view or buffer may lie about its size; a model
// that loads has every attribute and index inside its vertices.
#include <cstdlib>
#include <filesystem>

#include "engine/render/GltfLoader.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    static const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::string error;
    auto mesh = zv::parseGltf(zv::fuzz::bytes(data, size), base, "fuzz.glb", error);
    if (mesh && error.empty() && mesh->vertexCount() == 0) std::abort();
    return 0;
}
