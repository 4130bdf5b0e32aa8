#include "engine/audio/MixerGroupField.h"

#include "engine/audio/AudioMixer.h"

namespace zv {

void FieldCodec<std::shared_ptr<AudioMixerGroup>>::read(std::shared_ptr<AudioMixerGroup>& out, const nlohmann::json& j,
                                                        LoadContext& ctx, const std::string& ptr) {
    out.reset();
    if (j.is_null()) return;
    if (!j.is_string()) throw LoadError(ptr, describe(), describeJson(j));
    std::string text = j.get<std::string>();
    size_t hash = text.find('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 == text.size())
        throw LoadError(ptr, describe(), describeJson(j));
    ctx.defer([&out, &ctx, ptr, path = text.substr(0, hash), group = text.substr(hash + 1)] {
        auto mixer = std::static_pointer_cast<AudioMixer>(ctx.loadAsset(typeid(AudioMixer), path, ptr));
        out = mixer->findGroup(group);
        if (!out) throw LoadError::message(ptr, "the mixer \"" + path + "\" has no group \"" + group + "\"");
    });
}

}  // namespace zv
