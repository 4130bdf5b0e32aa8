/*
 * Opens one OpenAL device with its context and tracks the buffers and sources made on it. An
 * opener creates the device, then createContext finishes it or undoes the opening. Clips are
 * uploaded on first use into buffers_, and the clip keeps a reference back so that whichever goes
 * first, clip or device, releases the buffer. Sources live in sources_; held_ is the subset that
 * an application pause stopped, and it is filled only while paused_ is set.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace zv {

namespace {
// OpenAL mixes into one current context per process: one device is open at a time.
bool deviceOpen = false;

// Asking for the channels goes through the clip's samples, so it can wait for a worker.
ALenum formatOf(const AudioClip& clip) { return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::openOutput(const std::string& deviceName, bool headless, std::string& error) {
    if (deviceOpen) {
        error = "another sound device is already open";
        return nullptr;
    }
    // Headless runs and CI have no sound card: OpenAL Soft's null output mixes and discards.
    if (headless) setenv("ALSOFT_DRIVERS", "null", 0);
    // The constructor is private, so make_unique cannot be used.
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!d->device_) {
        error = deviceName.empty() ? std::string("no sound output device could be opened")
                                   : "the sound output device '" + deviceName + "' could not be opened";
        return nullptr;
    }
    // createContext has by now closed the device and cleared both pointers, so the destructor of d
    // has nothing left to free.
    if (!d->createContext(nullptr, error)) return nullptr;
    return d;
}

std::unique_ptr<AudioDevice> AudioDevice::openLoopback(int frequency, std::string& error) {
    if (deviceOpen) {
        error = "another sound device is already open";
        return nullptr;
    }
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback devices (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) {
        error = "OpenAL's loopback functions are missing";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = open(nullptr);
    if (!d->device_) {
        error = "the loopback device could not be opened";
        return nullptr;
    }
    d->loopback_ = true;
    d->renderSamples_ = render;
    // Pairs of key and value, ended by the single 0.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                              ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                              0};
    if (!d->createContext(attributes, error)) return nullptr;
    return d;
}

bool AudioDevice::createContext(const int* attributes, std::string& error) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        error = "the sound device refused a mixing context";
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    ALCint rate = 0;
    // Asks the device for the rate in use, which need not be the one requested.
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
    frequency_ = rate;
    const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    name_ = n ? n : "";
    // Sound falls off as minDistance / distance between the source's min and max distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Set only once the context works, so a failed attempt does not block the next one.
    deviceOpen = true;
    return true;
}

AudioDevice::~AudioDevice() {
    self_.reset();  // voices and clips stop using this device's ids now
    if (context_) {
        for (unsigned s : sources_) {
            alSourceStop(s);
            // Detaching comes before the buffers are deleted below: OpenAL refuses to delete a
            // buffer that a source still uses.
            alSourcei(s, AL_BUFFER, 0);
        }
        for (unsigned s : sources_) alDeleteSources(1, &s);
        // A clip whose upload failed is stored as 0, which OpenAL ignores here.
        for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b);
        // The context is released first, as a current context must not be destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
    if (context_) deviceOpen = false;  // only a device that made its context counted as open
}

void AudioDevice::render(float* stereoOut, int frames) {
    if (!loopback_ || frames <= 0) return;
    renderSamples_(device_, stereoOut, frames);
}

unsigned AudioDevice::bufferFor(const AudioClip& clip) {
    // A failed upload is found here too, as 0, so it is neither retried nor logged again while the
    // clip lives.
    if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
    // Clears an error left by earlier calls, which would otherwise be blamed on this upload.
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    const auto& pcm = clip.pcm();
    // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400 bytes.
    alBufferData(b, formatOf(clip), pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)),
                 pcm.frequency);
    if (ALenum err = alGetError(); err != AL_NO_ERROR) {
        log::errorf("audio: clip '{}' could not be uploaded (OpenAL error {:#x})", clip.name(), err);
        if (b) alDeleteBuffers(1, &b);
        b = 0;
    }
    buffers_[&clip] = b;
    // Lets the clip's destructor find this device and call forgetClip.
    clip.uploadedTo_ = ref();
    return b;
}

void AudioDevice::forgetClip(const AudioClip& clip) {
    auto it = buffers_.find(&clip);
    if (it == buffers_.end()) return;
    if (it->second) alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
}

unsigned AudioDevice::newSource() {
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Only recorded sources are seen by the pause, by deleteSource and by the destructor.
    sources_.insert(s);
    return s;
}

void AudioDevice::deleteSource(unsigned source) {
    // An unknown or already deleted id stops here, before any OpenAL call.
    if (!sources_.erase(source)) return;
    // Otherwise the end of a pause would query a source that no longer exists.
    held_.erase(source);
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

void AudioDevice::setPaused(bool paused) {
    // A repeated call must not rebuild or empty the held set.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        for (unsigned s : sources_) {
            ALint state = 0;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            // Sources the game has paused or stopped itself are left out. With source 3 playing
            // and source 5 paused by the game, only 3 is held and later resumed.
            if (state == AL_PLAYING) held_.insert(s);
        }
        std::vector<ALuint> list(held_.begin(), held_.end());
        // One call for the whole list halts the sources together, so sounds that belong together
        // keep their relative timing; the resume does the same.
        if (!list.empty()) alSourcePausev(static_cast<ALsizei>(list.size()), list.data());
    } else {
        std::vector<ALuint> list;
        for (unsigned s : held_) {
            ALint state = 0;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            if (state == AL_PAUSED) list.push_back(s);  // stopped during the pause: stays stopped
        }
        // Emptied here, so the next pause starts from a fresh set.
        held_.clear();
        if (!list.empty()) alSourcePlayv(static_cast<ALsizei>(list.size()), list.data());
    }
}

void AudioDevice::holdForPause(unsigned source) {
    if (!paused_ || !sources_.count(source)) return;
    // Meant for a source that has already been started: OpenAL ignores a pause on one that is not
    // playing, and the resume would then skip it because its state is not AL_PAUSED.
    alSourcePause(source);
    held_.insert(source);
}

}  // namespace zv
