#include "engine/audio/AudioMixer.h"

#include <fstream>

#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"

namespace zv {

namespace {
struct GroupDesc {
    std::string name, parent;
    float volume = 1.0f;
    bool parentGiven = false;
};
}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::fromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object() || !j.contains("groups") || !j["groups"].is_array()) {
        error = "a mixer is an object with a \"groups\" list";
        return nullptr;
    }
    std::vector<GroupDesc> descs;
    for (size_t i = 0; i < j["groups"].size(); ++i) {
        const auto& g = j["groups"][i];
        std::string where = "groups/" + std::to_string(i);
        GroupDesc d;
        if (g.is_string()) {
            d.name = g.get<std::string>();
        } else if (g.is_object() && g.contains("name") && g["name"].is_string()) {
            d.name = g["name"].get<std::string>();
            if (g.contains("parent")) {
                if (!g["parent"].is_string()) {
                    error = where + ": \"parent\" must be a group name";
                    return nullptr;
                }
                d.parent = g["parent"].get<std::string>();
                d.parentGiven = true;
            }
            if (g.contains("volume")) {
                if (!g["volume"].is_number() || g["volume"].get<double>() < 0.0 || g["volume"].get<double>() > 1.0) {
                    error = where + ": \"volume\" must be a number from 0 to 1";
                    return nullptr;
                }
                d.volume = g["volume"].get<float>();
            }
        } else {
            error = where + ": a group is a name or an object with a \"name\"";
            return nullptr;
        }
        if (d.name.empty()) {
            error = where + ": a group needs a name";
            return nullptr;
        }
        for (const auto& other : descs)
            if (other.name == d.name) {
                error = where + ": the group \"" + d.name + "\" is listed twice";
                return nullptr;
            }
        descs.push_back(std::move(d));
    }
    bool hasMaster = false;
    for (const auto& d : descs) hasMaster |= d.name == "Master";
    for (auto& d : descs)
        if (!d.parentGiven && hasMaster && d.name != "Master") d.parent = "Master";

    // Parents must come first in the list so that groups form a tree without cycles.
    auto mixer = std::make_shared<AudioMixer>();
    for (size_t i = 0; i < descs.size(); ++i) {
        std::shared_ptr<AudioMixerGroup> parent;
        if (!descs[i].parent.empty()) {
            parent = mixer->findGroup(descs[i].parent);
            if (!parent) {
                error = "groups/" + std::to_string(i) + ": the parent \"" + descs[i].parent +
                        "\" is not a group listed before it";
                return nullptr;
            }
        }
        mixer->groups_.push_back(std::make_shared<AudioMixerGroup>(descs[i].name, descs[i].volume, parent));
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::load(const std::filesystem::path& path, std::string& error) {
    auto text = readFileText(path, file_limits::kSmallJson, error);
    if (!text) return nullptr;
    auto j = parseJsonBounded(*text, JsonLimits{file_limits::kSmallJson, 16}, error);  // a list of flat groups
    if (!j) return nullptr;
    return fromJson(*j, error);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::findGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

}  // namespace zv
