/*
 * Keeps the player's settings as one JSON object in memory and mirrors it to a file. load starts
 * from an empty object and replaces it only with a file that parsed as an object; a malformed file
 * is moved aside. The section methods touch memory alone, and save writes the whole object, so
 * store is a change in memory followed by a full rewrite.
 */
#include "engine/app/UserSettingsFile.h"

#include <chrono>
#include <span>
#include <system_error>

#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsIo.h"

namespace zv {

namespace fs = std::filesystem;
using nlohmann::json;

UserSettingsFile::UserSettingsFile(fs::path file, std::shared_ptr<PrefsFileOps> ops)
    : file_(std::move(file)), ops_(ops ? std::move(ops) : systemPrefsFileOps()) {}

void UserSettingsFile::load(long long unixTime) {
    doc_ = json::object();
    setAside_.clear();
    std::error_code ec;
    // symlink_status looks at the name itself, so a link is seen as a link and let through to the
    // reader instead of being judged by its target.
    const auto status = fs::symlink_status(file_, ec);
    // Other failures of the query also end here, silently and with the empty object.
    if (ec || status.type() == fs::file_type::not_found) return;  // nothing saved yet
    if (status.type() != fs::file_type::regular && status.type() != fs::file_type::symlink) {
        // A FIFO or a folder under the name is not ours to move; play with the defaults.
        log::warningf("settings file {} is {}; using the default settings", file_.string(), describeFileKind(file_));
        return;
    }
    std::string error;
    std::optional<json> parsed;
    if (auto text = readFileText(file_, file_limits::kSettings, error))
        parsed = parseJsonBounded(*text, JsonLimits{file_limits::kSettings, kMaxDepth}, error);
    if (parsed && !parsed->is_object()) {
        // Worded to follow the file name in the log lines below.
        error = "is not a JSON object of sections";
        parsed.reset();
    }
    if (parsed) {
        doc_ = std::move(*parsed);
        return;
    }
    if (unixTime < 0)
        unixTime = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string moveError;
    if (auto aside = moveFileAside(file_, unixTime, &moveError)) {
        setAside_ = *aside;
        log::warningf("settings file {} {}; set aside as {}, using the default settings", file_.string(), error,
                      aside->string());
    } else {
        log::warningf("settings file {} {} and cannot be set aside ({}); using the default settings", file_.string(),
                      error, moveError);
    }
}

std::optional<json> UserSettingsFile::section(std::string_view name) const {
    auto it = doc_.find(name);
    if (it == doc_.end()) return std::nullopt;
    return *it;
}

void UserSettingsFile::setSection(const std::string& name, json value) { doc_[name] = std::move(value); }

void UserSettingsFile::removeSection(std::string_view name) {
    if (auto it = doc_.find(name); it != doc_.end()) doc_.erase(it);
}

bool UserSettingsFile::save(std::string& error) {
    std::error_code ec;
    // A bare file name has an empty parent and needs no folder. create_directories sets ec afresh,
    // so an error left by is_directory is not taken for its own.
    if (fs::path dir = file_.parent_path(); !dir.empty() && !fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            error = "cannot make the folder " + dir.string() + " (" + ec.message() + ")";
            return false;
        }
    }
    const std::string text = doc_.dump(2) + "\n";
    // An empty message from the replacement means success.
    error = replaceFileAtomically(file_, std::as_bytes(std::span(text.data(), text.size())), *ops_);
    return error.empty();
}

bool UserSettingsFile::store(const std::string& name, json value) {
    // Memory changes first and is not rolled back, so a later save that succeeds also writes a
    // change whose own save failed.
    setSection(name, std::move(value));
    std::string error;
    if (save(error)) return true;
    // The flag is not cleared by a later success, so a disk that fails on and off logs one line.
    if (!saveFailureLogged_)
        log::errorf("settings not saved to {}: {}; the change holds until the game ends", file_.string(), error);
    saveFailureLogged_ = true;
    return false;
}

}  // namespace zv
