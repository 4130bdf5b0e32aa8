#include "engine/ui/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/Font.h"

namespace zv::ui {

namespace {

struct Face {
    std::string path;
    std::shared_ptr<Font> font;
    bool tried = false;
};
Face regularFace, boldFace;
std::string regularSetting, boldSetting;

Font* loadFace(Face& face, const std::string& setting, const char* pattern, const char* fallback) {
    if (face.tried) return face.font.get();
    face.tried = true;
    std::vector<std::string> candidates;
    if (!setting.empty()) candidates.push_back(setting);
    std::string found = FontLibrary::find(pattern);
    if (!found.empty()) candidates.push_back(found);
    candidates.push_back(fallback);
    std::string lastError;
    for (auto& c : candidates) {
        std::string error;
        if (auto f = Font::load(c, error)) {
            face.font = f;
            face.path = c;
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
    if (r != regularSetting) regularFace = {};
    if (b != boldSetting) boldFace = {};
    regularSetting = r;
    boldSetting = b;
}

Font* FontLibrary::regular() {
    return loadFace(regularFace, regularSetting, "DejaVu Sans:style=Book",
                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

Font* FontLibrary::bold() {
    Font* f = loadFace(boldFace, boldSetting, "DejaVu Sans:style=Bold",
                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    return f ? f : regular();
}

std::string FontLibrary::find(const std::string& pattern) {
    // A private configuration, released again: no fontconfig state is left behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string out;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pat, &result);
        if (match) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                out = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    std::error_code ec;
    return std::filesystem::exists(out, ec) ? out : std::string();
}

}  // namespace zv::ui
