#pragma once
// A mixer asset: a small JSON file under content/audio/ naming the groups sources can be routed to.
//
//   {"groups": ["Master", "Music", "Effects", {"name": "collisions", "parent": "Effects", "volume": 0.8}]}
//
// A group given as a plain name feeds into "Master" when the mixer has one (and is not Master itself).
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace zv {

class AudioMixer {
public:
    /// Builds a mixer from the JSON above; nullptr with `error` set when it is malformed.
    static std::shared_ptr<AudioMixer> fromJson(const nlohmann::json& j, std::string& error);
    /// Reads a mixer file; nullptr with `error` set when it is missing or malformed.
    static std::shared_ptr<AudioMixer> load(const std::filesystem::path& path, std::string& error);

    /// The group with this name, or nullptr.
    std::shared_ptr<AudioMixerGroup> findGroup(std::string_view name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

private:
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
};

}  // namespace zv
