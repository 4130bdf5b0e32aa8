/*
 * Builds clips from float samples, from bytes in memory or from a file, and hands out their 16-bit
 * samples. load decodes at once, or gives a large WAV to a worker and leaves a future in pending_.
 * pcm() collects that future on first use, so whatever asks for the samples or their format may
 * wait there, while ready() only polls.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioDevice.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/audio/detail/VorbisFile.h"
#include "engine/audio/WavFile.h"

namespace zv {

AudioClip::~AudioClip() {
    // The device keys its buffers by the clip's address. Without this, a later clip at the same
    // address would be given the old clip's buffer.
    if (AudioDevice* d = uploadedTo_.get()) d->forgetClip(*this);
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
    // Five stereo values leave one over (5 % 2 = 1) and are refused; an empty list passes.
    if (interleaved.size() % static_cast<size_t>(channels) != 0) {
        error = "the sample count is not a whole number of frames";
        return nullptr;
    }
    PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = frequency;
    pcm.samples.resize(interleaved.size());
    for (size_t i = 0; i < interleaved.size(); ++i) {
        // Only NaN differs from itself; it becomes silence, since neither the clamp nor the
        // rounding can give it a usable value.
        float f = interleaved[i] == interleaved[i] ? std::clamp(interleaved[i], -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767, and 0.5 gives
        // 16383.5, rounded to 16384.
        pcm.samples[i] = static_cast<int16_t>(std::lround(f * 32767.0f));
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::decode(std::string name, const std::vector<uint8_t>& bytes, std::string& error) {
    PcmData pcm;
    bool ok = false;
    // The size is tested first so that the comparison stays inside the data.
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

AudioClip::AudioClip(std::string name, std::future<Decoded> pending) : name_(std::move(name)), pending_(std::move(pending)) {}

const PcmData& AudioClip::pcm() const {
    if (pending_.valid()) {
        // get() leaves the future invalid, so this block runs once and later calls return the
        // stored samples. There is no lock, hence the rule of one thread.
        Decoded d = pending_.get();
        // The header was checked when the clip was loaded: only a file changed since then gets here.
        if (!d.error.empty()) log::errorf("the sound {} could not be read: {}; it plays as silence", name_, d.error);
        pcm_ = std::move(d.pcm);
    }
    return pcm_;
}

bool AudioClip::ready() const {
    return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& path, std::string& error) {
    // Enough of the file for its header: a large WAV whose header is sound is decoded on a worker;
    // everything else (and any doubtful header, so that its error reads as before) at once.
    std::uint64_t size = 0;
    auto head = readFileHead(path, file_limits::kSound, 64u << 10, size, error);
    if (!head) return nullptr;
    std::string name = path.filename().string();
    if (size > kBackgroundDecodeBytes && WavFile::headerIsUsable(*head)) {
        // The job copies the path, as it can outlive the caller's, and fills its own Decoded, so
        // the worker never touches the clip.
        auto job = [path]() {
            Decoded d;
            auto bytes = readFileBytes(path, file_limits::kSound, d.error);
            // Whatever a failed decode left behind is dropped, so the clip is silent rather than
            // partly filled.
            if (bytes && !WavFile::decode(*bytes, d.pcm, d.error)) d.pcm = {};
            return d;
        };
        // The constructor is private, out of make_shared's reach. A future from std::async waits
        // in its destructor, so dropping the clip early blocks until the worker ends.
        return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::async(std::launch::async, job)));
    }
    // A file that fits whole in the head is not read a second time.
    auto bytes = size > head->size() ? readFileBytes(path, file_limits::kSound, error) : std::move(head);
    if (!bytes) return nullptr;
    return decode(std::move(name), *bytes, error);
}

}  // namespace zv
