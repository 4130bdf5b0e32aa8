/*
 * Asks fontconfig for the font closest to a pattern and returns its file path, falling back to the
 * face's fixed path when that yields no existing file.
 */
#include "engine/ui/InstalledFonts.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace zv::ui {

std::string findInstalledFont(const std::string& pattern) {
    // A private configuration, released again: no fontconfig state is left behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string out;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat) {
        // Both substitutions must come before FcFontMatch, which expects a pattern completed with
        // the configuration's rules and the defaults.
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pat, &result);
        if (match) {
            FcChar8* file = nullptr;
            // `file` points into `match`, so the path is copied before the pattern is destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                out = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    std::error_code ec;
    // The error_code overload reports failure as false instead of throwing.
    return std::filesystem::exists(out, ec) ? out : std::string();
}

std::string defaultFontFile(const FaceChoice& face) {
    std::string found = findInstalledFont(face.pattern);
    // The fallback path is returned without checking that it exists.
    return found.empty() ? std::string(face.fallback) : found;
}

}  // namespace zv::ui
