// Every GLSL program the engine builds compiles as OpenGL 3.3 core and as OpenGL ES 3.00 (the
// mobile port), checked by the reference compiler (glslangValidator): the surface shader in each
// of its variants, the shadow, sky and interface programs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/render/detail/ShaderSources.h"
#include "engine/render/detail/SurfaceShaders.h"
#include "engine/ui/detail/UiShaderSources.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Pairs of shader sources are gathered into one list, and each stage is written to a temporary
// file and handed to glslangValidator in a child process, once per GLSL version line. An empty
// report stands for acceptance, so the test compares each result with an empty string. The defines
// travel apart from the sources because they have to go in after the version line.
struct Program {
    std::string name;
    const char* vertex;
    const char* fragment;
    std::string defines;
};

std::vector<Program> everyProgram() {
    std::vector<Program> all = {
        {"shadow", shaders::kShadowVertex, shaders::kShadowFragment, ""},
        {"sky", shaders::kSkyVertex, shaders::kSkyFragment, ""},
        {"cloudy sky", shaders::kSkyVertex, shaders::kCloudySkyFragment, ""},
        {"ui", ui::shaders::kUiVertex, ui::shaders::kUiFragment, ""},
    };
    // The plain "ui" entry above compiles the same sources with no SHADING define; these four set
    // it from 0 to 3.
    for (int shading = 0; shading <= 3; ++shading)
        all.push_back({"ui shading " + std::to_string(shading), ui::shaders::kUiVertex, ui::shaders::kUiFragment,
                       "#define SHADING " + std::to_string(shading) + "\n"});
    // Keys that reachable() turns down are left out; the key in the name tells which variant a
    // failure belongs to.
    for (unsigned key = 0; key < SurfaceShaders::kVariants; ++key)
        if (SurfaceShaders::reachable(key))
            all.push_back({"surface " + std::to_string(key), shaders::kSurfaceVertex, shaders::kSurfaceFragment,
                           SurfaceShaders::definesFor(key)});
    return all;
}

bool haveValidator() { return std::system("command -v glslangValidator > /dev/null 2>&1") == 0; }

/// Runs the validator on one stage; returns its report when the source is refused, else empty.
std::string refusal(const fs::path& dir, const std::string& version, const std::string& stage, const Program& p,
                    const char* body) {
    fs::path file = dir / ("shader." + stage);
    // GLSL wants #version ahead of the defines. The unnamed stream closes at the end of this
    // statement, so the text is on disk before the validator opens it.
    std::ofstream(file) << version << p.defines << body;
    std::string cmd = "glslangValidator -S " + stage + " " + file.string() + " 2>&1";
    std::string out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return "cannot run glslangValidator";
    std::array<char, 512> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    int status = pclose(pipe);
    // Output from a run that exits with 0 is dropped, so a warning alone does not count as a
    // refusal.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::string() : out;
}

TEST(ShaderEsTest, EveryProgramCompilesAsDesktopGlAndAsGlEs) {
    if (!haveValidator()) {
        // FAIL() returns from the test, so the skip is reached only when CI is unset.
        if (std::getenv("CI")) FAIL() << "glslangValidator is missing (scripts/deps.sh installs glslang-tools)";
        GTEST_SKIP() << "glslangValidator is not installed";
    }
    // The process id keeps test programs running at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("zv-shader-es-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* version : {"#version 330 core\n", "#version 300 es\n"})
        for (const Program& p : everyProgram()) {
            SCOPED_TRACE(p.name + " as " + version);
            // EXPECT rather than ASSERT lets one run report every refused stage and still reach
            // the clean-up below.
            EXPECT_EQ(refusal(dir, version, "vert", p, p.vertex), "");
            EXPECT_EQ(refusal(dir, version, "frag", p, p.fragment), "");
        }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zv
