/*
 * Decodes UTF-8 into code points, breaks them greedily into lines, then places each line's glyphs
 * from the top down. Widths are measured with the same advances and kerning that placement uses,
 * so centred and right-aligned lines end where they were measured to. Lines that do not fit the
 * rectangle's height are still placed.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace zv::ui {

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a lone continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length check also keeps the loop below from reading past the end when a sequence is
        // cut short.
        if (len == 0 || i + static_cast<size_t>(len) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The lead byte keeps only its payload bits, and each continuation byte adds six: C3 A9
        // gives 3, then 3 * 64 + 0x29 = 0xE9.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only one byte is skipped, so C3 41 yields U+FFFD and then still
        // the letter A.
        i += ok ? static_cast<size_t>(len) : 1;
    }
    return out;
}

TextBlock layoutText(Font& font, const std::string& text, const Rect& rect, const TextStyle& style) {
    TextBlock block;
    float k = style.size / Font::kBaseSize;
    float maxWidth = rect.width();
    std::vector<uint32_t> cps = decodeUtf8(text);

    // Break into lines of code points.
    std::vector<std::vector<uint32_t>> lines(1);
    auto widthOf = [&](const std::vector<uint32_t>& line) {
        float w = 0.0f;
        for (size_t i = 0; i < line.size(); ++i) {
            w += font.glyph(line[i]).advance * k;
            if (i + 1 < line.size()) w += font.kerning(line[i], line[i + 1]) * k;
        }
        return w;
    };
    for (size_t i = 0; i < cps.size();) {
        uint32_t c = cps[i];
        if (c == '\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        if (c == '\r') {
            ++i;
            continue;
        }
        // The next word with the spaces in front of it.
        size_t j = i;
        while (j < cps.size() && cps[j] == ' ') ++j;
        while (j < cps.size() && cps[j] != ' ' && cps[j] != '\n') ++j;
        // Holds at least one code point, since c is not a line break here, so the outer loop moves
        // forward.
        std::vector<uint32_t> word(cps.begin() + static_cast<long>(i), cps.begin() + static_cast<long>(j));
        auto& line = lines.back();
        std::vector<uint32_t> candidate = line;
        candidate.insert(candidate.end(), word.begin(), word.end());
        // A word on an empty line is accepted whatever its width, so an overlong word sticks out
        // instead of being split. The small tolerance absorbs rounding in the summed widths.
        if (style.wrap && !line.empty() && widthOf(candidate) > maxWidth + 0.01f) {
            // Wrap: the spaces before the word are dropped at the line start.
            size_t s = 0;
            while (s < word.size() && word[s] == ' ') ++s;
            lines.emplace_back(word.begin() + static_cast<long>(s), word.end());
        } else {
            line = std::move(candidate);
        }
        i = j;
    }

    float lineH = font.lineHeight() * k * style.lineSpacing;
    float blockH = lineH * static_cast<float>(lines.size());
    // The enum runs row by row: MiddleRight is 5, giving row 1 and column 2.
    int row = static_cast<int>(style.alignment) / 3, col = static_cast<int>(style.alignment) % 3;
    float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + blockH * 0.5f : rect.min.y + blockH;
    float maxLine = 0.0f;
    for (size_t li = 0; li < lines.size(); ++li) {
        auto& line = lines[li];
        float w = widthOf(line);
        block.lineWidths.push_back(w);
        maxLine = std::max(maxLine, w);
        float x = col == 0 ? rect.min.x : col == 1 ? rect.center().x - w * 0.5f : rect.max.x - w;
        // With top 100, line height 20 and a scaled ascent of 15, the second line's baseline is at
        // 65.
        float baseline = top - static_cast<float>(li) * lineH - font.ascent() * k;
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = font.glyph(line[i]);
            // Glyphs without a bitmap get no quad, but the pen still advances past them.
            if (g.size.x > 0 && line[i] != ' ') {
                PlacedGlyph p;
                // Glyph offsets count downwards from the baseline while the layout's y points up,
                // hence the subtraction.
                p.quad.min = {x + g.offset.x * k, baseline - (g.offset.y + g.size.y) * k};
                p.quad.max = {x + (g.offset.x + g.size.x) * k, baseline - g.offset.y * k};
                p.uvMin = g.uvMin;
                p.uvMax = g.uvMax;
                block.glyphs.push_back(p);
            }
            x += g.advance * k;
            if (i + 1 < line.size()) x += font.kerning(line[i], line[i + 1]) * k;
        }
    }
    float left = col == 0 ? rect.min.x : col == 1 ? rect.center().x - maxLine * 0.5f : rect.max.x - maxLine;
    block.bounds = Rect{{left, top - blockH}, {left + maxLine, top}};
    return block;
}

}  // namespace zv::ui
