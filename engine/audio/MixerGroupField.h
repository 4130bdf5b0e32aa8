#pragma once
// Scene files route a source to a mixer group as "mixer file#group name":
//   "outputAudioMixerGroup": "audio/main.mixer.json#collisions"
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/scene/FieldCodec.h"

namespace zv {

template <>
struct FieldCodec<std::shared_ptr<AudioMixerGroup>> {
    static const char* describe() { return "a mixer group (\"mixer path#group name\")"; }
    /// Checks the text now and finds the group once the scene's assets load; throws LoadError.
    static void read(std::shared_ptr<AudioMixerGroup>& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& ptr);
};

}  // namespace zv
