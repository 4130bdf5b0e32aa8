#pragma once
// One group of an audio mixer ("Music", "Effects", "collisions"): a volume that every source routed
// to it is multiplied by, together with the volumes of the groups above it.
#include <memory>
#include <string>

namespace zv {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, float volume, std::shared_ptr<AudioMixerGroup> parent)
        : name_(std::move(name)), volume_(volume), parent_(std::move(parent)) {}

    const std::string& name() const { return name_; }
    /// This group's own volume, linear 0..1 (the settings screen sets it).
    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
    /// The group it feeds into, or nullptr for the top group.
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    /// The volume a source routed here is heard at: this volume times every parent's.
    float effectiveVolume() const { return parent_ ? volume_ * parent_->effectiveVolume() : volume_; }

private:
    std::string name_;
    float volume_;
    std::shared_ptr<AudioMixerGroup> parent_;
};

}  // namespace zv
