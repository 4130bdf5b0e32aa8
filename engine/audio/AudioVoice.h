#pragma once
// One playing sound. It is voiced twice in OpenAL, sample-synchronously: a flat copy fixed at the
// listener (no panning, no distance) with gain x (1 - spatialBlend), and a positional copy at the
// source with gain x spatialBlend. The two copies are the same signal, so for any blend the sum
// moves smoothly from centred to fully placed without getting louder or quieter where they meet.
// With no sound device the voice still keeps time, so game logic waiting for a sound to end works.
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDeviceRef.h"
#include "engine/audio/VoiceSettings.h"

namespace zv {

class AudioClip;
class AudioDevice;

class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    /// Plays `clip` from its start on `device` with these settings (restarting when already
    /// playing); with no device (nullptr) it only keeps time.
    void start(AudioDevice* device, std::shared_ptr<AudioClip> clip, const VoiceSettings& settings);
    /// Updates gain, pitch, blend and position while it plays; called every frame.
    void apply(const VoiceSettings& settings);
    void stop();
    /// Paused by the game; resume() continues from the same sample.
    void pause();
    void resume();
    /// Sounding (or waiting for a pause of the whole game to end).
    bool playing() const;
    /// Paused by the game with pause().
    bool paused() const { return paused_; }
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }

private:
    bool haveSources(AudioDevice* device);
    void release();
    double silentElapsed() const;

    unsigned flat_ = 0, spatial_ = 0;
    AudioDeviceRef device_;  // the device the sources belong to
    std::shared_ptr<AudioClip> clip_;
    bool paused_ = false;
    // Time keeping without a device.
    bool silentRunning_ = false;
    std::chrono::steady_clock::time_point silentStart_{};
    double silentBefore_ = 0.0;  // seconds played before the last pause
    double silentLength_ = 0.0;  // seconds at the current pitch
    bool loop_ = false;
};

}  // namespace zv
