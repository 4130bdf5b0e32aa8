#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioDevice.h"
#include "engine/core/BoundedFile.h"
#include "engine/audio/VorbisFile.h"
#include "engine/audio/WavFile.h"

namespace zv {

AudioClip::~AudioClip() {
    if (AudioDevice* d = AudioDevice::current()) d->forgetClip(*this);
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, const std::vector<float>& interleaved, int channels,
                                                  int frequency, std::string& error) {
    if (channels < 1 || channels > 2) {
        error = "a clip has 1 or 2 channels, not " + std::to_string(channels);
        return nullptr;
    }
    if (frequency < 1000 || frequency > 384000) {
        error = "the sample rate " + std::to_string(frequency) + " Hz is out of range";
        return nullptr;
    }
    if (interleaved.size() % static_cast<size_t>(channels) != 0) {
        error = "the sample count is not a whole number of frames";
        return nullptr;
    }
    PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = frequency;
    pcm.samples.resize(interleaved.size());
    for (size_t i = 0; i < interleaved.size(); ++i) {
        float f = interleaved[i] == interleaved[i] ? std::clamp(interleaved[i], -1.0f, 1.0f) : 0.0f;
        pcm.samples[i] = static_cast<int16_t>(std::lround(f * 32767.0f));
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::decode(std::string name, const std::vector<uint8_t>& bytes, std::string& error) {
    PcmData pcm;
    bool ok = false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        ok = WavFile::decode(bytes, pcm, error);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        ok = VorbisFile::decode(bytes, pcm, error);
    } else {
        error = "neither a WAV nor an OGG Vorbis file";
    }
    if (!ok) return nullptr;
    if (pcm.frames() == 0) {
        error = "the file holds no samples";
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& path, std::string& error) {
    auto bytes = readFileBytes(path, file_limits::kSound, error);
    if (!bytes) return nullptr;
    return decode(path.filename().string(), *bytes, error);
}

}  // namespace zv
