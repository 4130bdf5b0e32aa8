// Material files: the bounded JSON parse, then every property against an empty content folder
// (texture paths that leave it, wrong types, out-of-range colours).
#include <filesystem>
#include <unistd.h>

#include "engine/core/BoundedJson.h"
#include "engine/render/MaterialFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("zv-fuzz-material-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "materials");
        return dir;
    }();
    std::string error;
    zv::JsonLimits limits;
    limits.maxDepth = 16;
    auto j = zv::parseJsonBounded(zv::fuzz::text(data, size), limits, error);
    if (!j) return 0;
    (void)zv::materialFromJson(*j, root, root / "materials", error);
    return 0;
}
