#pragma once
// The sound output: an OpenAL Soft device and its context. Either a real output (a sound card, or
// OpenAL Soft's null output in headless runs) or a loopback device that mixes only when asked to,
// into memory (tests listen to it). One device is open at a time (OpenAL mixes into one current
// context per process); the audio module provides it to the world, and sources reach it there.
// It owns every OpenAL buffer and source it hands out and frees them when it closes.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioDeviceRef.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace zv {

class AudioClip;

class AudioDevice {
public:
    /// Opens the named output device (empty: the default). In headless runs OpenAL Soft is told to use
    /// its null output unless ALSOFT_DRIVERS is already set. nullptr with `error` set when none opens.
    static std::unique_ptr<AudioDevice> openOutput(const std::string& deviceName, bool headless, std::string& error);
    /// Opens a loopback device mixing stereo 32-bit float at `frequency` Hz, without HRTF or limiter,
    /// so that the same calls always render the same samples. nullptr with `error` set on failure.
    static std::unique_ptr<AudioDevice> openLoopback(int frequency, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isLoopback() const { return loopback_; }
    /// Output rate in Hz.
    int frequency() const { return frequency_; }
    const std::string& name() const { return name_; }
    /// Mixes the next `frames` frames into `stereoOut` (2 floats per frame). Loopback devices only.
    void render(float* stereoOut, int frames);

    /// The OpenAL buffer holding `clip`, uploaded on first use.
    unsigned bufferFor(const AudioClip& clip);
    /// Frees the buffer of a clip that is going away.
    void forgetClip(const AudioClip& clip);
    /// A new OpenAL source (0 when OpenAL refuses), freed by deleteSource or when the device closes.
    unsigned newSource();
    void deleteSource(unsigned source);
    /// A reference that turns to nullptr when this device closes (for those keeping its ids).
    AudioDeviceRef ref() const { return AudioDeviceRef(self_); }

    /// Pauses every playing source (the window was minimised) and resumes exactly those.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    /// A source started while paused waits with the others.
    void holdForPause(unsigned source);
    /// The game paused or stopped `source` itself: it no longer resumes with the others.
    void unhold(unsigned source) { held_.erase(source); }
    /// True while `source` is waiting for the pause to end.
    bool heldByPause(unsigned source) const { return held_.count(source) > 0; }

private:
    AudioDevice() = default;
    bool createContext(const int* attributes, std::string& error);

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool loopback_ = false;
    int frequency_ = 0;
    std::string name_;
    std::shared_ptr<AudioDevice* const> self_ = std::make_shared<AudioDevice* const>(this);
    void (*renderSamples_)(ALCdevice_struct*, void*, int) = nullptr;
    std::unordered_map<const AudioClip*, unsigned> buffers_;
    std::set<unsigned> sources_;
    std::set<unsigned> held_;
    bool paused_ = false;
};

}  // namespace zv
