// zv_glyphs: bakes the distance fields of the UI's glyphs ahead of time, so that the game does not
// make them while it draws its first screens. For each face the game picks without a font setting
// (fontconfig's match for its pattern, else the DejaVu path) it writes OUT/<face>.glyphs, named by
// a hash of that font file: on a machine whose font differs the game sees the file is stale and
// makes the glyphs itself.
//   zv_glyphs --out DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/BoundedFile.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphFile.h"
#include "engine/ui/InstalledFonts.h"

namespace fs = std::filesystem;
using namespace zv::ui;

namespace {

bool writeAtomically(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

bool bakeFace(const FaceChoice& choice, const fs::path& outDir) {
    const std::string file = defaultFontFile(choice);
    std::string error;
    auto bytes = zv::readFileBytes(file, zv::file_limits::kFont, error);
    if (!bytes) {
        std::fprintf(stderr, "zv_glyphs: the %s font %s %s\n", choice.role, file.c_str(), error.c_str());
        return false;
    }
    const uint64_t hash = glyph_file::fontHash(*bytes);
    auto face = FontFace::fromBytes(std::move(*bytes), file, error);
    if (!face) {
        std::fprintf(stderr, "zv_glyphs: %s\n", error.c_str());
        return false;
    }
    std::vector<GlyphBitmap> glyphs;
    for (uint32_t cp : glyph_file::bakedCodepoints()) glyphs.push_back(face->bake(cp));
    const fs::path out = outDir / (std::string(choice.role) + ".glyphs");
    if (!writeAtomically(out, glyph_file::encode(hash, glyphs))) {
        std::fprintf(stderr, "zv_glyphs: cannot write %s\n", out.string().c_str());
        return false;
    }
    std::printf("zv_glyphs: %zu glyphs of %s in %s\n", glyphs.size(), file.c_str(), out.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else {
            std::fprintf(stderr, "usage: zv_glyphs --out DIR\n");
            return 2;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: zv_glyphs --out DIR\n");
        return 2;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    bool ok = true;
    for (const FaceChoice* choice : {&kRegularFace, &kBoldFace}) ok = bakeFace(*choice, outDir) && ok;
    return ok ? 0 : 1;
}
