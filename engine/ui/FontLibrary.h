#pragma once
// The UI's two font weights. The regular face comes from the "font" setting when given, else from
// fontconfig ("DejaVu Sans"), else the usual DejaVu path; the bold face likewise ("fontBold").
#include <memory>
#include <string>

namespace zv {
class Settings;
}

namespace zv::ui {

class Font;

class FontLibrary {
public:
    /// Called by the UI module at start; null settings keep the defaults.
    static void configure(const Settings* settings);
    /// The faces, loaded on first use; nullptr (with one log line) when no font file can be read.
    static Font* regular();
    static Font* bold();
    /// Where a font family and style is installed, or "" when fontconfig knows none.
    static std::string find(const std::string& pattern);
};

}  // namespace zv::ui
