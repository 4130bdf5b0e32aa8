// The dependency arrows point one way: game -> packages -> engine. An engine file never includes
// packages/ or game/, a package never includes game/, and within the game the ads sit on top of the
// shell (the shell never includes game/ads/). An engine folder's internals (engine/<folder>/detail/)
// are its own: only files of that folder include them. The scan reads the #include lines of every
// source and header under the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/engine/SourceScanSupport.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

struct LayerRule {
    const char* folder;     // files under this folder...
    const char* forbidden;  // ...may not include anything under this one
};

const LayerRule kRules[] = {
    {"engine/", "packages/"},
    {"engine/", "game/"},
    {"packages/", "game/"},
    {"game/shell/", "game/ads/"},
};

/// The engine folder whose internals `target` names ("physics" for engine/physics/detail/X.h), or
/// nothing when it names a public header.
std::string internalsOwner(const std::string& target) {
    static const std::regex detail(R"(^engine/([^/]+)/detail/)");
    std::smatch m;
    return std::regex_search(target, m, detail) ? std::string(m[1]) : std::string();
}

/// One line per include that runs against the layers: "engine/a/B.cpp:3: includes game/x/Y.h".
std::vector<std::string> upwardIncludes(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<std::string> found;
    testing::forEachSourceLine(root, [&](const std::string& rel, int n, const std::string& line) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) return;
        const std::string target = m[1];
        const std::string owner = internalsOwner(target);
        bool against = !owner.empty() && !rel.starts_with("engine/" + owner + "/");
        for (const LayerRule& r : kRules)
            against = against || (rel.starts_with(r.folder) && target.starts_with(r.forbidden));
        if (against) found.push_back(rel + ":" + std::to_string(n) + ": includes " + target);
    });
    return found;
}

TEST(LayeringTest, TheScanFindsEveryIncludeAgainstTheLayersAndNothingElse) {
    const fs::path root = testing::writeSourceTree("zv-layering", {
        {"engine/core/Fine.cpp", "#include \"engine/core/Log.h\"\n#include <vector>\n// #include \"game/shell/X.h\" in a comment\n"},
        {"engine/render/Up.h", "#pragma once\n#include \"packages/sky/SkyCycle.h\"\n"},
        {"engine/scene/Up.cpp", "  #  include <game/vehicle/Car.h>\n"},
        {"packages/drive/Up.cpp", "#include \"engine/scene/World.h\"\n#include \"game/gameplay/Timer.h\"\n"},
        {"packages/sky/Fine.h", "#include \"packages/sky/NightSwitch.h\"\n#include \"engine/render/Light.h\"\n"},
        {"game/shell/Up.cpp", "#include \"game/ads/InterstitialAds.h\"\n"},
        {"game/ads/Fine.cpp", "#include \"game/shell/AppSettings.h\"\n#include \"packages/adnet/AdProvider.h\"\n"},
        {"game/menus/Fine.cpp", "#include \"game/ads/VideoAds.h\"\n"},
        {"engine/core/Notes.txt", "#include \"game/shell/X.h\"\n"},
        // Internals: their own folder (and its subfolders) may include them, nobody else.
        {"engine/physics/RigidBody.cpp", "#include \"engine/physics/detail/PhysicsScene.h\"\n"},
        {"engine/physics/detail/WheelSolver.cpp", "#include \"engine/physics/detail/TyreConstraint.h\"\n"},
        {"engine/render/Peek.cpp", "#include \"engine/physics/detail/PhysicsScene.h\"\n"},
        {"packages/drive/Peek.cpp", "#include \"engine/scene/World.h\"\n#include \"engine/ui/detail/TextLayout.h\"\n"},
        {"game/vehicle/Peek.h", "#include <engine/audio/detail/AudioVoice.h>\n"},
        {"game/menus/Fine.h", "#include \"engine/ui/Text.h\"\n#include \"game/menus/detail/Row.h\"\n"},
        {"engine/uix/Peek.cpp", "#include \"engine/ui/detail/UiPainter.h\"\n"},
        {"engine/render/Mesh.cpp", "#include \"engine/render/detail/GlContext.h\"\n"},
        {"game/gameplay/Peek.cpp", "#include \"engine/render/detail/LightGrid.h\"\n"},
    });
    const std::vector<std::string> expected = {
        "engine/render/Peek.cpp:1: includes engine/physics/detail/PhysicsScene.h",
        "engine/render/Up.h:2: includes packages/sky/SkyCycle.h",
        "engine/scene/Up.cpp:1: includes game/vehicle/Car.h",
        "engine/uix/Peek.cpp:1: includes engine/ui/detail/UiPainter.h",
        "packages/drive/Peek.cpp:2: includes engine/ui/detail/TextLayout.h",
        "packages/drive/Up.cpp:2: includes game/gameplay/Timer.h",
        "game/gameplay/Peek.cpp:1: includes engine/render/detail/LightGrid.h",
        "game/shell/Up.cpp:1: includes game/ads/InterstitialAds.h",
        "game/vehicle/Peek.h:1: includes engine/audio/detail/AudioVoice.h",
    };
    EXPECT_EQ(upwardIncludes(root), expected);
    fs::remove_all(root);
}

TEST(LayeringTest, NoSourceFileIncludesAgainstTheLayers) {
    const fs::path source = ZV_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(source / "engine")) << source;
    std::string lines;
    for (const std::string& l : upwardIncludes(source)) lines += l + "\n";
    EXPECT_TRUE(lines.empty()) << lines;
}

}  // namespace
}  // namespace zv
