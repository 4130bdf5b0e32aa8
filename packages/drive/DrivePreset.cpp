/*
 * Reads the four behaviour presets from JSON and serves them by index. A load runs from
 * loadFromContent through loadFile to parsePresets, which checks the whole file and throws
 * LoadError at the first problem. loadFile turns that into a false result with a message. A world
 * gets its set either from the drive module or, on the first call of DrivePresets::of, from a
 * content folder near the program.
 */
#include "packages/drive/DrivePreset.h"

#include <algorithm>
#include <array>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/PlainDataFile.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace zv {

namespace fs = std::filesystem;

void DrivePreset::reflect(FieldListBuilder<DrivePreset>& b) {
    // Every figure is required: a preset that leaves one out is refused rather than driven with a
    // default nobody chose.
    b.field("name", &DrivePreset::name, Required);
    b.field("frontForward", &DrivePreset::frontForward, Required);
    b.field("frontSideways", &DrivePreset::frontSideways, Required);
    b.field("rearForward", &DrivePreset::rearForward, Required);
    b.field("rearSideways", &DrivePreset::rearSideways, Required);
    b.field("maxSteerAngle", &DrivePreset::maxSteerAngle, Required);
    b.field("highSpeedSteerAngle", &DrivePreset::highSpeedSteerAngle, Required);
    b.field("steerLimitSpeed", &DrivePreset::steerLimitSpeed, Required);
    b.field("steerRate", &DrivePreset::steerRate, Required);
    b.field("steerReturnRate", &DrivePreset::steerReturnRate, Required);
    b.field("antiLock", &DrivePreset::antiLock, Required);
    b.field("tractionControl", &DrivePreset::tractionControl, Required);
    b.field("tractionSlip", &DrivePreset::tractionSlip, Required);
    b.field("stability", &DrivePreset::stability, Required);
    b.field("counterSteer", &DrivePreset::counterSteer, Required);
    b.field("driftAngleLimit", &DrivePreset::driftAngleLimit, Required);
    b.field("driftAssist", &DrivePreset::driftAssist, Required);
    b.field("handbrakeRearGrip", &DrivePreset::handbrakeRearGrip, Required);
    b.field("creepSpeed", &DrivePreset::creepSpeed, Required);
    b.field("torqueScale", &DrivePreset::torqueScale, Required);
}

namespace {

using Presets = std::array<DrivePreset, DrivePreset::kCount>;

/// Every listed field of `fields` must be in `j`, Required or not: a friction curve's fields have
/// defaults elsewhere, but a preset writes each of them out.
void requireEvery(const nlohmann::json& j, const std::vector<FieldInfo>& fields, const std::string& ptr) {
    // A value that is not an object is left for FieldCodec::read, which runs after this check.
    if (!j.is_object()) return;  // the codec says what was wrong with it
    for (const FieldInfo& f : fields)
        if (!j.contains(f.name)) throw LoadError(ptr + "/" + f.name, f.typeName, "nothing");
}

Presets parsePresets(const fs::path& file) {
    constexpr JsonLimits kLimits{1u << 20, 16};
    const std::string name = file.string();
    nlohmann::json j = parseJsonGuarded(readFileBounded(file, kLimits.maxBytes, name), name, kLimits);
    if (!j.is_object()) throw LoadError(name + ": ", "an object with a \"presets\" list", describeJson(j));
    // Refusing unknown keys makes a misspelt or misplaced entry an error instead of something
    // silently ignored.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "presets") throw LoadError(name + ": /" + it.key(), "only the key presets", "\"" + it.key() + "\"");
    auto list = j.find("presets");
    if (list == j.end() || !list->is_array())
        throw LoadError(name + ": /presets", "a list of presets", list == j.end() ? "nothing" : describeJson(*list));
    // A preset is known only by its position in the list, so a missing or extra entry could shift
    // the meaning of the indices.
    if (list->size() != DrivePreset::kCount)
        throw LoadError(name + ": /presets", "4 presets (simulator, sport, loose, drift)", describeJson(*list));
    // Filled as a local array and returned whole, so an error in the last preset cannot leave the
    // caller with a half-read set.
    Presets presets;
    NoReferencesContext ctx;
    for (size_t i = 0; i < presets.size(); ++i) {
        const std::string ptr = "/presets/" + std::to_string(i);
        try {
            const nlohmann::json& p = (*list)[i];
            // Has to come before the curve checks: p.at() throws the JSON library's own exception
            // for a missing key, and the handler below catches only LoadError.
            requireFields(p, FieldCodec<DrivePreset>::fields(), ptr);
            // The curves are listed by name, so a further curve in DrivePreset needs adding here
            // too, or members left out of it would not be noticed by this check.
            if (p.is_object())
                for (const char* curve : {"frontForward", "frontSideways", "rearForward", "rearSideways"})
                    requireEvery(p.at(curve), FieldCodec<WheelFrictionCurve>::fields(), ptr + "/" + curve);
            FieldCodec<DrivePreset>::read(presets[i], p, ctx, ptr);
        } catch (const LoadError& e) {
            // Puts the file name in front of the pointer. The cut relies on the text starting with
            // the pointer and a two-character separator: for /presets/2/name, 15 characters long,
            // it drops 17 and keeps the rest.
            throw LoadError::message(name + ": " + e.pointer(), std::string(e.what()).substr(e.pointer().size() + 2));
        }
    }
    return presets;
}

fs::path programFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Where the /proc link cannot be read, the working directory stands in for the program's
    // folder.
    return ec ? fs::current_path() : exe.parent_path();
}

}  // namespace

fs::path DrivePreset::fileIn(const fs::path& contentRoot) { return contentRoot / "drive" / "presets.json"; }

DrivePresets& DrivePresets::of(World& world) {
    // A set that is already there wins, so the fallback file is read on the first request only.
    if (DrivePresets* p = world.service<DrivePresets>()) return *p;
    return world.services().emplace<DrivePresets>(besideTheProgram());
}

DrivePresets DrivePresets::besideTheProgram() {
    const fs::path dir = programFolder();
    std::error_code ec;
    // For a program in /opt/game/bin this tries /opt/game/bin/content, then /opt/game/content. The
    // test is for the presets file itself, so a content folder without one is passed over. The
    // second place is not tested; if it has no file either, the load below reports it.
    const fs::path content =
        fs::exists(DrivePreset::fileIn(dir / "content"), ec) ? dir / "content" : dir.parent_path() / "content";
    DrivePresets presets;
    std::string error;
    if (!presets.loadFromContent(content, error))
        log::errorf("drive: {}; the cars drive on the preset defaults", error);
    return presets;
}

bool DrivePresets::loadFile(const fs::path& file, std::string& error) {
    try {
        // The assignment happens only after parsePresets has returned, which is what keeps the old
        // presets on failure.
        presets_ = parsePresets(file);
        return true;
    } catch (const LoadError& e) {
        error = e.what();
        return false;
    }
}

bool DrivePresets::loadFromContent(const fs::path& contentRoot, std::string& error) {
    return loadFile(DrivePreset::fileIn(contentRoot), error);
}

const DrivePreset& DrivePresets::forIndex(int index) const {
    // The reference points into presets_, so a later successful load changes the figures seen
    // through it.
    return presets_[static_cast<size_t>(std::clamp(index, 0, DrivePreset::kCount - 1))];
}

}  // namespace zv
