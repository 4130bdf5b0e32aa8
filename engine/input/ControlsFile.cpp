#include "engine/input/ControlsFile.h"

#include <ctime>
#include <fmt/format.h>
#include <span>

#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/PrefsIo.h"

namespace zv {

namespace {
// A controls file is a few kilobytes; anything near this is not one.
constexpr JsonLimits kControlsLimits{256u << 10, 16};
}  // namespace

std::optional<nlohmann::json> ControlsFile::read(std::string& problem) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return std::nullopt;
    std::string error;
    auto text = readFileText(file_, kControlsLimits.maxBytes, error);
    std::optional<nlohmann::json> parsed;
    if (text) parsed = parseJsonBounded(*text, kControlsLimits, error);
    if (parsed && !parsed->is_object()) {
        error = "is not a JSON object";
        parsed.reset();
    }
    if (parsed) return parsed;
    // Kept for the player to look at; the game goes on with the defaults.
    std::string moveError;
    auto aside = moveFileAside(file_, static_cast<long long>(std::time(nullptr)), &moveError);
    problem = aside ? fmt::format("controls file {} {}; set aside as {}, using the default controls", file_.string(), error,
                                  aside->filename().string())
                    : fmt::format("controls file {} {}; using the default controls ({})", file_.string(), error, moveError);
    return std::nullopt;
}

bool ControlsFile::write(const nlohmann::json& object, std::string& error) {
    const std::string text = object.dump(1) + "\n";
    std::error_code ec;
    if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
    auto bytes = std::as_bytes(std::span<const char>(text.data(), text.size()));
    std::string why = replaceFileAtomically(file_, bytes, *systemPrefsFileOps());
    if (why.empty()) return true;
    error = fmt::format("controls file {} could not be written: {}", file_.string(), why);
    return false;
}

}  // namespace zv
