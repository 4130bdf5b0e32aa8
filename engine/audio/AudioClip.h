#pragma once
// A sound held in memory: loaded from a WAV or OGG Vorbis file, or made in code. The sound device
// uploads it when it is first played.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace zv {

class AudioClip {
public:
    /// A clip of samples made in code: `interleaved` values -1..1, `channels` 1 or 2, `frequency` in Hz.
    /// Returns nullptr with `error` set when the shape is not usable.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, const std::vector<float>& interleaved, int channels,
                                                  int frequency, std::string& error);
    /// Loads a .wav or .ogg file (the kind is told by its first bytes); nullptr with `error` set on failure.
    static std::shared_ptr<AudioClip> load(const std::filesystem::path& path, std::string& error);
    /// A whole WAV or OGG file held in memory, told apart by its first bytes; `name` names the clip.
    static std::shared_ptr<AudioClip> decode(std::string name, const std::vector<uint8_t>& bytes, std::string& error);

    explicit AudioClip(std::string name, PcmData pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Length in seconds at normal pitch.
    float length() const { return pcm_.frequency > 0 ? static_cast<float>(pcm_.frames()) / static_cast<float>(pcm_.frequency) : 0.0f; }
    int channels() const { return pcm_.channels; }
    /// Sample frames per second.
    int frequency() const { return pcm_.frequency; }
    /// Number of sample frames.
    int64_t samples() const { return pcm_.frames(); }
    const PcmData& pcm() const { return pcm_; }

private:
    std::string name_;
    PcmData pcm_;
};

}  // namespace zv
