// Font files: the table directory check, then what the UI asks of a font (metrics, kerning, the
// distance field of a few glyphs).
#include "engine/ui/Font.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    std::string error;
    auto font = zv::ui::Font::fromBytes(zv::fuzz::bytes(data, size), "fuzz.ttf", error);
    if (!font) return 0;
    (void)font->kerning('A', 'V');
    for (uint32_t cp : {uint32_t{'A'}, uint32_t{'g'}, uint32_t{0x20AC}}) (void)font->glyph(cp);
    return 0;
}
