#pragma once
// A sound held in memory: loaded from a WAV or OGG Vorbis file, or made in code. The sound device
// uploads it when it is first played. A large WAV (the music) is read and decoded on a worker
// thread: its header is checked at once, so a bad file is still refused when it is loaded, and the
// first use of its samples (playing it, asking its length) waits for the worker if it is not done.
// Clips are used from the main thread.
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDeviceRef.h"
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

    /// WAV files above this size are decoded on a worker.
    static constexpr std::size_t kBackgroundDecodeBytes = 1u << 20;

    explicit AudioClip(std::string name, PcmData pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Length in seconds at normal pitch.
    float length() const {
        const PcmData& p = pcm();
        return p.frequency > 0 ? static_cast<float>(p.frames()) / static_cast<float>(p.frequency) : 0.0f;
    }
    int channels() const { return pcm().channels; }
    /// Sample frames per second.
    int frequency() const { return pcm().frequency; }
    /// Number of sample frames.
    int64_t samples() const { return pcm().frames(); }
    /// The samples; waits for a worker still decoding them.
    const PcmData& pcm() const;
    /// False while a worker is still decoding the samples (pcm() would wait).
    bool ready() const;

private:
    struct Decoded {
        PcmData pcm;
        std::string error;
    };
    AudioClip(std::string name, std::future<Decoded> pending);

    std::string name_;
    mutable PcmData pcm_;
    mutable std::future<Decoded> pending_;
    mutable AudioDeviceRef uploadedTo_;  // the device holding its buffer (it frees it when either goes)
    friend class AudioDevice;
};

}  // namespace zv
