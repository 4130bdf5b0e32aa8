/*
 * Reads the presets file and refuses it as a whole at the first figure that does not fit. parse
 * checks the outer shape, then fills and checks one row at a time, throwing LoadError with a JSON
 * pointer to the value. readQualityPresets turns that exception into an error line and an empty
 * result, so callers get all six presets or none.
 */
#include "engine/render/QualityPresets.h"

#include "engine/core/BoundedFile.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/PlainDataFile.h"

namespace zv {

namespace fs = std::filesystem;
using nlohmann::json;

// checkLevel compares each row's name with the entry at the same index, so a changed name or order
// here must be matched in the presets file.
const std::array<const char*, kQualityLevelCount> kQualityLevelNames = {"Very Low", "Low",       "Medium",
                                                                        "High",     "Very High", "Ultra"};

void QualityLevel::reflect(FieldListBuilder<QualityLevel>& b) {
    b.field("name", &QualityLevel::name, Required);
    b.field("shadows", &QualityLevel::shadows, Required);
    b.field("shadowResolution", &QualityLevel::shadowResolution, Required);
    b.field("shadowDistance", &QualityLevel::shadowDistance, Required);
    b.field("msaa", &QualityLevel::msaa, Required);
    b.field("renderScale", &QualityLevel::renderScale, Required);
    b.field("drawDistance", &QualityLevel::drawDistance, Required);
    b.field("trilinear", &QualityLevel::trilinear, Required);
    b.field("detailScale", &QualityLevel::detailScale, Required);
}

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

/// What the renderer can draw: a figure it would have to bend is refused where it is written.
void checkLevel(const QualityLevel& q, const json& row, int index, const std::string& ptr) {
    // at builds the pointer of a field, such as "/presets/2/msaa", and found describes the value
    // as written in the file rather than as converted into q.
    auto at = [&](const char* field) { return ptr + "/" + field; };
    auto found = [&](const char* field) { return describeJson(row.at(field)); };
    if (q.name != kQualityLevelNames[static_cast<size_t>(index)])
        throw LoadError(at("name"),
                        quoted(kQualityLevelNames[static_cast<size_t>(index)]) +
                            " (the presets go from \"Very Low\" to \"Ultra\" in this order)",
                        found("name"));
    const int r = q.shadowResolution;
    // A power of two shares no bit with the number below it: 1024 & 1023 is 0, while 1536 & 1535
    // is 1024 and is refused.
    if (q.shadows && (r < 256 || r > 8192 || (r & (r - 1)) != 0))
        throw LoadError(at("shadowResolution"), "a power of two from 256 to 8192 (the preset has shadows)",
                        found("shadowResolution"));
    if (!q.shadows && (r < 0 || r > 8192))
        throw LoadError(at("shadowResolution"), "0 to 8192", found("shadowResolution"));
    // With shadows the distance must be above 0; without them 0 is fine, but the field still may
    // not be negative.
    if (q.shadows ? !(q.shadowDistance > 0.0f) : q.shadowDistance < 0.0f)
        throw LoadError(at("shadowDistance"), q.shadows ? "a distance above 0 m (the preset has shadows)" : "0 m or more",
                        found("shadowDistance"));
    if (q.msaa != 0 && q.msaa != 2 && q.msaa != 4 && q.msaa != 8)
        throw LoadError(at("msaa"), "0 (off), 2, 4 or 8 samples", found("msaa"));
    // Asking for the accepted range and negating it also refuses a NaN, which would slip through a
    // pair of "below" and "above" tests.
    if (!(q.renderScale >= 0.25f && q.renderScale <= 2.0f))
        throw LoadError(at("renderScale"), "a scale from 0.25 to 2", found("renderScale"));
    if (!(q.drawDistance > 0.0f)) throw LoadError(at("drawDistance"), "a distance above 0 m", found("drawDistance"));
    if (!(q.detailScale >= 0.25f && q.detailScale <= 8.0f))
        throw LoadError(at("detailScale"), "a scale from 0.25 to 8", found("detailScale"));
}

QualityPresets parse(const fs::path& file) {
    constexpr JsonLimits kLimits{file_limits::kSettings, 16};
    const std::string name = file.string();
    // Reading and parsing stay outside the try block, so their errors pass on without the
    // rewording done below.
    json j = parseJsonGuarded(readFileBounded(file, kLimits.maxBytes, name), name, kLimits);
    try {
        if (!j.is_object()) throw LoadError("", "an object with a \"presets\" list", describeJson(j));
        // Unknown keys are refused before the list is looked at, so a misspelt "presets" is
        // reported under the name it was written with.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "presets") throw LoadError("/" + it.key(), "only the key presets", quoted(it.key()));
        auto list = j.find("presets");
        if (list == j.end() || !list->is_array())
            throw LoadError("/presets", "a list of presets", list == j.end() ? "nothing" : describeJson(*list));
        if (list->size() != kQualityLevelCount)
            throw LoadError("/presets", "6 presets (\"Very Low\" to \"Ultra\")", describeJson(*list));
        QualityPresets presets;
        for (int i = 0; i < kQualityLevelCount; ++i) {
            const std::string ptr = "/presets/" + std::to_string(i);
            const json& row = (*list)[static_cast<size_t>(i)];
            // The row is read before it is checked: checkLevel judges the converted values and
            // looks fields up with row.at, which throws a JSON exception, not a LoadError, for a
            // missing key.
            readPlainRow(presets[static_cast<size_t>(i)], row, ptr);
            checkLevel(presets[static_cast<size_t>(i)], row, i, ptr);
        }
        return presets;
    } catch (const LoadError& e) {
        // One line: the file, then the pointer of the value (none for the whole document).
        const std::string where = e.pointer().empty() ? name : name + ": " + e.pointer();
        // Cuts the pointer and the two characters after it from the text, since where already
        // holds the pointer. For "/presets/2/msaa" that is 15 + 2 characters. This depends on
        // what() starting with the pointer and a two-character separator.
        throw LoadError::message(where, std::string(e.what()).substr(e.pointer().size() + 2));
    }
}

}  // namespace

fs::path qualityFileIn(const fs::path& contentRoot) { return contentRoot / "render" / "quality.json"; }

std::optional<QualityPresets> readQualityPresets(const fs::path& file, std::string& error) {
    try {
        return parse(file);
    } catch (const LoadError& e) {
        // Only LoadError becomes an error line; an exception of another type leaves this function.
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace zv
