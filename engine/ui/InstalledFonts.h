#pragma once
// Where the UI's two faces come from when no setting names a file: the font fontconfig gives for
// the face's pattern, else the usual DejaVu path. The glyph tool bakes these same files.
#include <string>

namespace zv::ui {

struct FaceChoice {
    const char* role;      ///< "regular" or "bold": also the name of its baked glyph file
    const char* pattern;   ///< fontconfig pattern
    const char* fallback;  ///< path tried when fontconfig knows none
};

inline constexpr FaceChoice kRegularFace{"regular", "DejaVu Sans:style=Book", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
inline constexpr FaceChoice kBoldFace{"bold", "DejaVu Sans:style=Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

/// Where a font family and style is installed, or "" when fontconfig knows none.
std::string findInstalledFont(const std::string& pattern);
/// The file a face uses without a setting: fontconfig's match, else the fallback path.
std::string defaultFontFile(const FaceChoice& face);

}  // namespace zv::ui
