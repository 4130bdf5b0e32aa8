// Services belong to the world that uses them (world().service<T>()): no class in the engine, the
// packages or the game hands out a process-wide object through a static instance(), current(),
// global() or active(). Only the type tables stay process-wide (the component types, the asset
// loaders): they are filled once at start-up and read by every world alike. The scan reads every
// source and header under the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/engine/SourceScanSupport.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

struct Allowed {
    const char* file;
    const char* accessor;
    const char* why;
};

const Allowed kAllowed[] = {
    {"engine/scene/Reflection.h", "global", "the component types: one table for every world"},
    {"engine/scene/Assets.h", "global", "the asset loaders by type: one table for every world"},
};

bool allowed(const std::string& file, const std::string& accessor) {
    return std::any_of(std::begin(kAllowed), std::end(kAllowed),
                       [&](const Allowed& a) { return file == a.file && accessor == a.accessor; });
}

/// One line per static accessor outside the allow-list: "engine/a/B.h:12: static B& instance()".
std::vector<std::string> staticAccessors(const fs::path& root) {
    // "static" as a word (not static_cast), then one of the four names taking nothing. A function
    // that is given the world (`active(World&)`) reaches that world's object and is fine.
    static const std::regex accessor(R"(\bstatic\s.*\b(instance|current|global|active)\(\))");
    static const std::regex comment(R"(^\s*//)");
    std::vector<std::string> found;
    testing::forEachSourceLine(root, [&](const std::string& file, int n, const std::string& line) {
        std::smatch m;
        if (std::regex_search(line, comment) || !std::regex_search(line, m, accessor) || allowed(file, m[1])) return;
        found.push_back(file + ":" + std::to_string(n) + ": " + line.substr(line.find_first_not_of(" \t")));
    });
    return found;
}

TEST(StaticAccessorTest, TheScanFindsEveryStaticAccessorOutsideTheTypeTables) {
    const fs::path root = testing::writeSourceTree("zv-accessors", {
        {"engine/render/Window.h", "class Window {\n    static Window* current();\n};\n"},
        {"engine/audio/Device.cpp", "AudioDevice* gCurrent = nullptr;\nstatic AudioDevice& instance() { return *gCurrent; }\n"},
        {"packages/drive/Settings.h", "struct VehicleSettings {\n  static   VehicleSettings &global();\n};\n"},
        {"game/ads/Api.h", "    static const AdNetworkApi& active();\n"},
        // The type tables are allowed, in their own headers only.
        {"engine/scene/Reflection.h", "    static TypeRegistry& global();\n"},
        {"engine/scene/Assets.h", "    static AssetRegistry& global();\n"},
        {"engine/scene/Other.h", "    static TypeRegistry& global();\n"},
        // What reaches an object through the world, a member, a cast or a comment is not an accessor.
        {"engine/audio/Source.h", "    static Active& active(World& world);\n    int current() const;\n"},
        {"game/shell/Fine.cpp", "    x = static_cast<int>(input.current());\n    // static Foo& instance() was here\n"},
        {"engine/ui/Fine.h", "    static Canvas* instanceOf(const GameObject& o);\n"},
        {"engine/core/Notes.txt", "static Foo& instance();\n"},
    });
    const std::vector<std::string> expected = {
        "engine/audio/Device.cpp:2: static AudioDevice& instance() { return *gCurrent; }",
        "engine/render/Window.h:2: static Window* current();",
        "engine/scene/Other.h:1: static TypeRegistry& global();",
        "packages/drive/Settings.h:2: static   VehicleSettings &global();",
        "game/ads/Api.h:1: static const AdNetworkApi& active();",
    };
    EXPECT_EQ(staticAccessors(root), expected);
    fs::remove_all(root);
}

TEST(StaticAccessorTest, NoSourceFileHasAStaticAccessorOutsideTheTypeTables) {
    const fs::path source = ZV_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(source / "engine")) << source;
    std::string lines;
    for (const std::string& l : staticAccessors(source)) lines += l + "\n";
    EXPECT_TRUE(lines.empty()) << "reach these through the world (world().service<T>()):\n" << lines;
}

}  // namespace
}  // namespace zv
