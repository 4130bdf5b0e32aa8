#pragma once
// The player's own settings file (settings.json in the config folder, see UserFolders): one JSON
// object whose top-level names are sections. A section holds whatever its owner keeps there: a plain
// value ("musicVolume": 80) or an object ("controls": {...}). The game reads it at start and writes
// it whenever the player changes a setting in the menus.
//
// A file that cannot be read as a JSON object is set aside as "settings.json.corrupt-<unixTime>" with
// one log line and the game goes on with its defaults, so a hand edit gone wrong never stops it.
// Every save replaces the file atomically (temp file, fsync, rename, folder fsync): a crash or a full
// disk leaves the old file or the new one, never half of either.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

class PrefsFileOps;

class UserSettingsFile {
public:
    /// Sections may nest this deep (a table of key bindings per device fits well inside).
    static constexpr int kMaxDepth = 16;

    explicit UserSettingsFile(std::filesystem::path file, std::shared_ptr<PrefsFileOps> ops = nullptr);

    /// Reads the file. A missing file is an empty one. A malformed one is set aside (see above).
    /// `unixTime` names the set-aside copy (tests pass their own); < 0 takes the clock.
    void load(long long unixTime = -1);

    const std::filesystem::path& path() const { return file_; }
    /// Where the last load put a malformed file, or empty.
    const std::filesystem::path& setAsidePath() const { return setAside_; }

    /// A copy of one section, or nothing when the file has none of that name.
    std::optional<nlohmann::json> section(std::string_view name) const;
    /// Replaces (or adds) one section; the others are kept as they are. Saved by save().
    void setSection(const std::string& name, nlohmann::json value);
    void removeSection(std::string_view name);
    /// The whole file: an object of sections.
    const nlohmann::json& sections() const { return doc_; }

    /// Writes the file now (making its folder when needed). Returns false with `error` set, and
    /// keeps the sections in memory, when the disk refuses.
    bool save(std::string& error);
    /// setSection, then save; a failed save is logged once per run and the game goes on.
    bool store(const std::string& name, nlohmann::json value);

private:
    std::filesystem::path file_;
    std::shared_ptr<PrefsFileOps> ops_;
    nlohmann::json doc_ = nlohmann::json::object();
    std::filesystem::path setAside_;
    bool saveFailureLogged_ = false;
};

}  // namespace zv
