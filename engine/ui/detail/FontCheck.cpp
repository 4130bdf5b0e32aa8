#include "engine/ui/detail/FontCheck.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace zv::ui {

namespace {

struct Span {
    size_t offset = 0, length = 0;
};

class Checker {
public:
    explicit Checker(const std::vector<unsigned char>& d) : d_(d) {}

    bool run(std::string& why) {
        if (!directory(why)) return false;
        for (const char* required : {"head", "hhea", "hmtx", "maxp", "cmap"})
            if (!tables_.count(required)) return fail(why, std::string("it has no ") + required + " table");
        if (!metrics(why) || !cmap(why) || !kern(why)) return false;
        // Only TrueType outlines are read: the CFF outlines of other OpenType fonts are a parser of
        // their own inside stb_truetype, and the game ships and finds TrueType fonts.
        if (!tables_.count("glyf")) return fail(why, "it has no TrueType outlines (glyf table)");
        return outlines(why);
    }

private:
    bool fail(std::string& why, std::string text) {
        why = std::move(text);
        return false;
    }
    bool has(size_t offset, size_t bytes) const { return offset <= d_.size() && bytes <= d_.size() - offset; }
    uint16_t u16(size_t at) const { return has(at, 2) ? static_cast<uint16_t>((d_[at] << 8) | d_[at + 1]) : 0; }
    int16_t s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(size_t at) const {
        return has(at, 4) ? (uint32_t{d_[at]} << 24) | (uint32_t{d_[at + 1]} << 16) | (uint32_t{d_[at + 2]} << 8) | d_[at + 3]
                          : 0;
    }
    /// A table's bytes must hold `bytes` from `at` (relative to the table).
    bool within(const Span& t, size_t at, size_t bytes) const { return at <= t.length && bytes <= t.length - at; }

    bool directory(std::string& why) {
        // A single font (not a collection): 12-byte header, then 16 bytes per table record.
        if (d_.size() < 12) return fail(why, "shorter than a font header");
        const size_t count = u16(4);
        if (!has(12, count * 16)) return fail(why, "its table directory runs past the end of the file");
        for (size_t i = 0; i < count; ++i) {
            const size_t rec = 12 + i * 16;
            const std::string tag(reinterpret_cast<const char*>(d_.data() + rec), 4);
            const Span t{u32(rec + 8), u32(rec + 12)};
            if (!has(t.offset, t.length)) return fail(why, "the table \"" + tag + "\" runs past the end of the file");
            tables_.emplace(tag, t);  // stb_truetype uses the first table of a tag: so do we
        }
        return true;
    }

    bool metrics(std::string& why) {
        const Span head = tables_["head"], hhea = tables_["hhea"], hmtx = tables_["hmtx"], maxp = tables_["maxp"];
        if (!within(head, 0, 54) || !within(hhea, 0, 36) || !within(maxp, 0, 6))
            return fail(why, "its head, hhea or maxp table is too short");
        glyphs_ = u16(maxp.offset + 4);
        longLoca_ = s16(head.offset + 50) != 0;
        const size_t longMetrics = u16(hhea.offset + 34);
        if (longMetrics == 0) return fail(why, "its hhea table lists no glyph metrics");
        // Glyphs past the long metrics share the last advance and have a 2-byte side bearing each.
        const size_t shortMetrics = glyphs_ > longMetrics ? glyphs_ - longMetrics : 0;
        if (!within(hmtx, 0, longMetrics * 4 + shortMetrics * 2)) return fail(why, "its hmtx table is too short");
        return true;
    }

    bool cmap(std::string& why) {
        const Span c = tables_["cmap"];
        if (!within(c, 0, 4)) return fail(why, "its cmap table is too short");
        const size_t count = u16(c.offset + 2);
        if (!within(c, 4, count * 8)) return fail(why, "its cmap table lists more maps than it holds");
        std::optional<size_t> chosen;
        for (size_t i = 0; i < count; ++i) {
            const size_t record = c.offset + 4 + i * 8, at = u32(record + 4);
            if (!within(c, at, 4)) return fail(why, "a character map lies outside the cmap table");
            if (!characterMap(c, at)) return fail(why, "the character map " + std::to_string(i) + " runs past its table");
            // The map stb_truetype uses: the last Unicode one, or Windows Unicode (BMP or full).
            const unsigned platform = u16(record), encoding = u16(record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = at;
        }
        if (!chosen) return fail(why, "it has no Unicode character map");
        // stb_truetype stops the program on any other format of the map it uses.
        const unsigned format = u16(c.offset + *chosen);
        if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13)
            return fail(why, "its Unicode character map has format " + std::to_string(format) + ", which is not read");
        return true;
    }

    /// The formats stb_truetype reads; every read it can make must stay inside the cmap table.
    bool characterMap(const Span& c, size_t at) const {
        const size_t base = c.offset + at;
        switch (u16(base)) {
            case 0: return within(c, at, 6 + 256);
            case 6: return within(c, at, 10) && within(c, at + 10, size_t{u16(base + 8)} * 2);
            case 12:
            case 13: return within(c, at, 16) && within(c, at + 16, size_t{u32(base + 12)} * 12);
            case 4: {
                if (!within(c, at, 14)) return false;
                const size_t segments = u16(base + 6) / 2;
                if (segments == 0 || !within(c, at + 14, segments * 8 + 2)) return false;
                const size_t ends = at + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                             ranges = deltas + segments * 2;
                for (size_t i = 0; i < segments; ++i) {
                    const size_t end = u16(c.offset + ends + i * 2), start = u16(c.offset + starts + i * 2);
                    const size_t range = u16(c.offset + ranges + i * 2);
                    if (range == 0 || end < start) continue;
                    // The glyph ids of this segment are read from ranges + 2i + range + 2(ch - start).
                    if (!within(c, ranges + i * 2 + range, (end - start + 1) * 2)) return false;
                }
                return true;
            }
            default: return true;  // stb_truetype maps nothing through other formats
        }
    }

    bool kern(std::string& why) {
        auto it = tables_.find("kern");
        if (it == tables_.end()) return true;
        const Span k = it->second;
        if (!within(k, 0, 4) || u16(k.offset + 2) < 1) return true;  // stb_truetype ignores it then
        if (!within(k, 4, 14)) return fail(why, "its kern table is too short");
        if (!within(k, 18, size_t{u16(k.offset + 10)} * 6)) return fail(why, "its kern table lists more pairs than it holds");
        return true;
    }

    std::optional<Span> glyph(size_t index) const {
        const Span loca = tables_.at("loca"), glyf = tables_.at("glyf");
        const size_t unit = longLoca_ ? 4 : 2;
        if (!within(loca, index * unit, 2 * unit)) return std::nullopt;
        auto entry = [&](size_t i) {
            return longLoca_ ? size_t{u32(loca.offset + i * 4)} : size_t{u16(loca.offset + i * 2)} * 2;
        };
        const size_t from = entry(index), to = entry(index + 1);
        if (from > to || to > glyf.length) return std::nullopt;
        return Span{glyf.offset + from, to - from};
    }

    bool simpleGlyph(const Span& g, size_t contours) const {
        if (g.length < 10 + contours * 2 + 2) return false;
        const size_t points = contours ? size_t{u16(g.offset + 10 + (contours - 1) * 2)} + 1 : 0;
        const size_t instructions = u16(g.offset + 10 + contours * 2);
        size_t at = 10 + contours * 2 + 2 + instructions, xBytes = 0, yBytes = 0;
        for (size_t p = 0; p < points;) {
            if (at >= g.length) return false;
            const unsigned flags = d_[g.offset + at++];
            size_t repeat = 1;
            if (flags & 8) {
                if (at >= g.length) return false;
                repeat += d_[g.offset + at++];
            }
            const size_t x = (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
            const size_t y = (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
            xBytes += x * repeat;
            yBytes += y * repeat;
            p += repeat;
        }
        return at + xBytes + yBytes <= g.length;
    }

    /// Composite glyphs: each part must be a glyph of the font, and parts of parts may not lead back.
    bool compositeGlyph(const Span& g, int depth) const {
        if (depth > 8) return false;
        size_t at = 10;
        for (;;) {
            if (at + 4 > g.length) return false;
            const unsigned flags = u16(g.offset + at);
            const size_t part = u16(g.offset + at + 2);
            // Parts placed by matching points stop stb_truetype; it reads the part's index as signed.
            if (!(flags & 2) || part >= 0x8000) return false;
            at += 4 + ((flags & 1) ? 4 : 2);
            at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            if (at > g.length || part >= glyphs_) return false;
            if (!outline(part, depth + 1)) return false;
            if (!(flags & 0x20)) return true;
        }
    }

    bool outline(size_t index, int depth) const {
        auto g = glyph(index);
        if (!g) return false;
        if (g->length == 0) return true;  // an empty glyph (the space)
        if (g->length < 10) return false;
        // The glyph's box sizes its distance-field bitmap: it must be upright and inside the font's
        // own box (which the font's scale is checked against).
        const Span head = tables_.at("head");
        const int x0 = s16(g->offset + 2), y0 = s16(g->offset + 4), x1 = s16(g->offset + 6), y1 = s16(g->offset + 8);
        if (x0 > x1 || y0 > y1 || x0 < s16(head.offset + 36) || y0 < s16(head.offset + 38) ||
            x1 > s16(head.offset + 40) || y1 > s16(head.offset + 42))
            return false;
        const int16_t contours = s16(g->offset);
        return contours >= 0 ? simpleGlyph(*g, static_cast<size_t>(contours)) : compositeGlyph(*g, depth);
    }

    bool outlines(std::string& why) {
        if (!tables_.count("loca")) return fail(why, "it has glyph outlines but no loca table");
        for (size_t i = 0; i < glyphs_; ++i)
            if (!outline(i, 0)) return fail(why, "the glyph " + std::to_string(i) + " runs past its table or loops");
        return true;
    }

    const std::vector<unsigned char>& d_;
    std::map<std::string, Span, std::less<>> tables_;
    size_t glyphs_ = 0;
    bool longLoca_ = false;
};

}  // namespace

bool fontTablesFit(const std::vector<unsigned char>& data, std::string& why) { return Checker(data).run(why); }

}  // namespace zv::ui
