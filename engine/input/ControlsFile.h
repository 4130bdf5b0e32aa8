#pragma once
// Where the player's controls are kept between runs: one JSON object, read and written whole. The
// file form writes atomically (a kill mid-save leaves the old file) and sets a damaged file aside
// ("controls.json.corrupt-<time>") so that the game starts from the defaults and says so once.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zv {

class ControlsStore {
public:
    virtual ~ControlsStore() = default;
    /// The stored object, or nothing when none is stored (or it could not be used: `problem` then
    /// says why in one line).
    virtual std::optional<nlohmann::json> read(std::string& problem) = 0;
    /// Replaces the stored object; false with `error` set when it could not be kept.
    virtual bool write(const nlohmann::json& object, std::string& error) = 0;
};

class ControlsFile : public ControlsStore {
public:
    explicit ControlsFile(std::filesystem::path file) : file_(std::move(file)) {}
    std::optional<nlohmann::json> read(std::string& problem) override;
    bool write(const nlohmann::json& object, std::string& error) override;
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace zv
