/*
 * Loads the regular and bold faces on first request and keeps them in file-wide state shared by
 * the static methods. Each request goes through loadFace, which tries the setting, the installed
 * match and the fallback path in that order, then offers the winner its baked glyphs. The glyph
 * folder is read only during that load, so it has to be set before a face is first asked for.
 */
#include "engine/ui/FontLibrary.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/Font.h"
#include "engine/ui/InstalledFonts.h"

namespace zv::ui {

namespace {

struct Face {
    std::string path;
    std::shared_ptr<Font> font;
    // Set before the first attempt, so a face that failed to load is not searched for and logged
    // again on later calls.
    bool tried = false;
};
Face regularFace, boldFace;
std::string regularSetting, boldSetting;
std::filesystem::path glyphFolder;

/// The face's glyphs baked at build time, when there are any for this very font file.
void useBakedGlyphs(Font& font, const FaceChoice& choice) {
    if (glyphFolder.empty()) return;
    const std::filesystem::path file = glyphFolder / (std::string(choice.role) + ".glyphs");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        log::infof("UI font: no baked glyphs at {}; they are made as they are needed", file.string());
        return;
    }
    std::string error;
    // A refused glyph file is only logged, since the font has loaded and stays in use.
    if (!font.useBakedGlyphs(file, error))
        log::infof("UI font: the baked glyphs at {} are not used ({}); they are made as they are needed", file.string(), error);
}

Font* loadFace(Face& face, const std::string& setting, const FaceChoice& choice) {
    if (face.tried) return face.font.get();
    face.tried = true;
    std::vector<std::string> candidates;
    if (!setting.empty()) candidates.push_back(setting);
    std::string found = FontLibrary::find(choice.pattern);
    if (!found.empty()) candidates.push_back(found);
    candidates.push_back(choice.fallback);
    std::string lastError;
    for (auto& c : candidates) {
        std::string error;
        if (auto f = Font::load(c, error)) {
            face.font = f;
            face.path = c;
            useBakedGlyphs(*f, choice);
            // The pointer is borrowed: the face owns the font, and configure can drop it.
            return f.get();
        }
        lastError = error;
    }
    log::errorf("no UI font could be loaded ({}); text is not drawn", lastError);
    return nullptr;
}

}  // namespace

void FontLibrary::configure(const Settings* settings) {
    std::string r = settings ? settings->getString("font") : "";
    std::string b = settings ? settings->getString("fontBold") : "";
    // Resetting the face clears its tried flag too, so the next request loads with the new
    // setting; an unchanged setting keeps the loaded font.
    if (r != regularSetting) regularFace = {};
    if (b != boldSetting) boldFace = {};
    regularSetting = r;
    boldSetting = b;
}

Font* FontLibrary::regular() {
    return loadFace(regularFace, regularSetting, kRegularFace);
}

Font* FontLibrary::bold() {
    Font* f = loadFace(boldFace, boldSetting, kBoldFace);
    return f ? f : regular();
}

std::string FontLibrary::find(const std::string& pattern) { return findInstalledFont(pattern); }

void FontLibrary::setGlyphFolder(const std::filesystem::path& folder) { glyphFolder = folder; }

void FontLibrary::useGlyphFolderIfUnset(const std::filesystem::path& folder) {
    if (glyphFolder.empty()) glyphFolder = folder;
}

const std::filesystem::path& FontLibrary::glyphFolderInUse() { return glyphFolder; }

}  // namespace zv::ui
