#pragma once
// The player's preferences: a small persistent map from string keys to int or float values
// (coins, unlocked levels, volume, quality...). Reads and writes are in memory and immediate; a
// background thread saves the whole map shortly after each burst of writes, crash-safely, so a
// kill or power cut at any moment leaves the last saved file complete.
//
// Keys are case sensitive byte strings ("Sound" and "sound" are two keys). A key holds one type at a
// time: writing a float to an int key re-types it. Reading a key with the other getter (getFloat on an
// int key or getInt on a float key) returns the default, exactly as for a key that was never written.
//
// Meant for the main thread, but every call is safe from any thread.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/PrefsFile.h"

namespace zv {

class PrefsFileOps;

/// ReadOnly: the store reads the file and never changes anything on disk: a damaged file stays where
/// it is, writes live in memory only (`zelvora --prefs`, and a second game on a folder another one
/// holds).
enum class PrefsAccess { ReadWrite, ReadOnly };

class PreferencesStore {
public:
    /// Opens (or creates) the store at `file`. A missing file is an empty store. A damaged or foreign
    /// file is renamed aside ("prefs.bin.corrupt-<unix time>", never over an earlier one), one log line
    /// says so and where it went, and the store starts empty. Never throws.
    explicit PreferencesStore(std::filesystem::path file);
    /// Same, saving through `ops` (tests use this to make the disk fail).
    PreferencesStore(std::filesystem::path file, std::shared_ptr<PrefsFileOps> ops);
    PreferencesStore(std::filesystem::path file, PrefsAccess access, std::shared_ptr<PrefsFileOps> ops = nullptr);
    /// Saves what is pending (blocking) and stops the writer thread.
    ~PreferencesStore();

    /// Saves what is pending and stops the writer; true when every write made is on disk (always
    /// true for a read-only store, which never saves). Later writes stay in memory. Idempotent.
    bool close();
    bool readOnly() const;

    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// A write that would push the file past its size bound (16 MiB) is refused with a log line.
    /// addInt adds with saturation: the sum stops at the int range instead of wrapping. Returns it.
    int addInt(std::string_view key, int delta, int defaultValue = 0);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);

    /// Blocks until everything written so far is on disk, or until a save of it failed (the store keeps
    /// retrying in the background and logs the failure).
    void flush();

    using Entry = PrefsEntry;  // key, isFloat, intValue, floatValue
    /// Every entry, sorted by key in byte order (for `zelvora --prefs`).
    std::vector<Entry> entries() const;
    const std::filesystem::path& path() const { return file_; }
    /// Why the file could not be read when the store opened (damaged, not a regular file), or empty.
    const std::string& loadProblem() const;

private:
    struct State;
    std::filesystem::path file_;
    std::unique_ptr<State> state_;
};

/// The folder the store lives in: `dataDirFlag` (--data-dir) when not empty, else $ZELVORA_DATA_DIR when
/// set and not empty, else SDL's per-user folder for the game. Creates the folder unless `create` is
/// false (`zelvora --prefs` changes nothing). Keep the store in resolveDataDir(flag) / kPrefsFileName.
std::filesystem::path resolveDataDir(const std::string& dataDirFlag, bool create = true);

/// Why `dir` cannot hold the game's saved state (not a folder, not writable), or empty when it can.
std::string dataDirProblem(const std::filesystem::path& dir);
inline constexpr const char* kPrefsFileName = "prefs.bin";

}  // namespace zv
