#pragma once
// The UI's two font weights. The regular face comes from the "font" setting when given, else from
// fontconfig ("DejaVu Sans"), else the usual DejaVu path; the bold face likewise ("fontBold").
// Each face takes its baked glyphs from the glyph folder (ui/generated/glyphs in the content,
// written by the glyph tool at build time) when they were made from the same font file.
#include <filesystem>
#include <memory>
#include <string>

namespace zv {
class Settings;
}

namespace zv::ui {

class Font;

class FontLibrary {
public:
    /// Called by the UI module at start; null settings keep the defaults. Starts reading the faces
    /// on a worker (set the glyph folder first).
    static void configure(const Settings* settings);
    /// The faces, loaded on first use; nullptr (with one log line) when no font file can be read.
    static Font* regular();
    static Font* bold();
    /// Where a font family and style is installed, or "" when fontconfig knows none.
    static std::string find(const std::string& pattern);

    /// Where the faces look for their baked glyph files (read when a face loads); none by default.
    static void setGlyphFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& glyphFolderInUse();
    /// The glyph folder inside a content folder.
    static std::filesystem::path glyphFolderOf(const std::filesystem::path& contentRoot) {
        return contentRoot / "ui" / "generated" / "glyphs";
    }
};

}  // namespace zv::ui
