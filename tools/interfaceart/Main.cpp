// Draws the game's interface art as PNG files at build time: the shell's panels and backdrop into
// DIR, the HUD's and menus' icons into DIR/hud. Usage: zv_interfaceart --out DIR
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "InterfaceArt.h"

namespace {

bool writeAll(const std::filesystem::path& dir, const std::vector<art::Image>& images) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const art::Image& image : images) {
        const auto path = dir / (image.name + ".png");
        if (!art::writePng(path, image)) {
            std::fprintf(stderr, "zv_interfaceart: cannot write %s\n", path.string().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--out" && i + 1 < argc) out = argv[++i];
    if (out.empty()) {
        std::fprintf(stderr, "usage: zv_interfaceart --out DIR\n");
        return 2;
    }
    return writeAll(out, art::shellArt()) && writeAll(out / "hud", art::hudIcons()) ? 0 : 1;
}
