#include "engine/ui/detail/FontLibrary.h"

#include <filesystem>
#include <future>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/Font.h"
#include "engine/ui/InstalledFonts.h"

namespace zv::ui {

namespace {

/// A face as loaded: the font (nullptr when no candidate file could be read), its file, and what to
/// log about it (logged by the main thread when it takes the face).
struct Loaded {
    std::shared_ptr<Font> font;
    std::string path;
    std::string note, error;
    void report() const {
        if (!note.empty()) log::info(note);
        if (!error.empty()) log::error(error);
    }
};

struct Face {
    Loaded loaded;
    bool tried = false;
};
Face regularFace, boldFace;
std::string regularSetting, boldSetting;
std::filesystem::path glyphFolder;
// Both faces are read on a worker from configure() on; the first face asked for waits for it.
std::future<std::pair<Loaded, Loaded>> pendingFaces;

/// The face's glyphs baked at build time, when there are any for this very font file; else a note.
std::string useBakedGlyphs(Font& font, const FaceChoice& choice, const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    const std::filesystem::path file = folder / (std::string(choice.role) + ".glyphs");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return fmt::format("UI font: no baked glyphs at {}; they are made as they are needed", file.string());
    std::string error;
    if (!font.useBakedGlyphs(file, error))
        return fmt::format("UI font: the baked glyphs at {} are not used ({}); they are made as they are needed",
                           file.string(), error);
    return {};
}

/// Reads a face: the setting's file, else fontconfig's match, else the fallback path. It touches no
/// shared state (not even the log), so it runs on the worker as well as on the main thread.
Loaded loadFont(const std::string& setting, const FaceChoice& choice, const std::filesystem::path& folder) {
    std::vector<std::string> candidates;
    if (!setting.empty()) candidates.push_back(setting);
    std::string found = findInstalledFont(choice.pattern);
    if (!found.empty()) candidates.push_back(found);
    candidates.push_back(choice.fallback);
    std::string lastError;
    for (auto& c : candidates) {
        std::string error;
        if (auto f = Font::load(c, error)) {
            std::string note = useBakedGlyphs(*f, choice, folder);
            return {f, c, std::move(note), {}};
        }
        lastError = error;
    }
    return {nullptr, {}, {}, fmt::format("no UI font could be loaded ({}); text is not drawn", lastError)};
}

void collectPending() {
    if (!pendingFaces.valid()) return;
    auto faces = pendingFaces.get();
    faces.first.report();
    faces.second.report();
    regularFace = {std::move(faces.first), true};
    boldFace = {std::move(faces.second), true};
}

Font* loadFace(Face& face, const std::string& setting, const FaceChoice& choice) {
    collectPending();
    if (!face.tried) {
        face = {loadFont(setting, choice, glyphFolder), true};
        face.loaded.report();
    }
    return face.loaded.font.get();
}

}  // namespace

void FontLibrary::configure(const Settings* settings) {
    collectPending();
    const std::string r = settings ? settings->getString("font") : "";
    const std::string b = settings ? settings->getString("fontBold") : "";
    if (r != regularSetting) regularFace = {};
    if (b != boldSetting) boldFace = {};
    regularSetting = r;
    boldSetting = b;
    if (regularFace.tried && boldFace.tried) return;
    // Reading, checking and hashing two font files and their baked glyphs takes milliseconds: they
    // are read while the first scene loads and draws, and are ready by the time its text is.
    pendingFaces = std::async(std::launch::async, [r, b, folder = glyphFolder] {
        return std::make_pair(loadFont(r, kRegularFace, folder), loadFont(b, kBoldFace, folder));
    });
}

Font* FontLibrary::regular() { return loadFace(regularFace, regularSetting, kRegularFace); }

Font* FontLibrary::bold() {
    Font* f = loadFace(boldFace, boldSetting, kBoldFace);
    return f ? f : regular();
}

std::string FontLibrary::find(const std::string& pattern) { return findInstalledFont(pattern); }

void FontLibrary::setGlyphFolder(const std::filesystem::path& folder) {
    if (folder == glyphFolder) return;
    // Faces already read (or being read) keep what they took; later ones look here.
    glyphFolder = folder;
}

const std::filesystem::path& FontLibrary::glyphFolderInUse() { return glyphFolder; }

}  // namespace zv::ui
