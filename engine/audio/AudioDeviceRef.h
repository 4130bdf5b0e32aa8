#pragma once
// A reference to the sound device that knows when the device has closed. Voices and clips keep one
// for the OpenAL ids the device gave them: once it has closed, those ids are gone with it and
// get() gives nullptr, so nothing is freed twice or on a device opened since.
#include <memory>

namespace zv {

class AudioDevice;

class AudioDeviceRef {
public:
    AudioDeviceRef() = default;
    explicit AudioDeviceRef(const std::shared_ptr<AudioDevice* const>& device) : device_(device) {}

    /// The device, or nullptr when there is none or it has closed.
    AudioDevice* get() const {
        auto held = device_.lock();
        return held ? *held : nullptr;
    }

private:
    std::weak_ptr<AudioDevice* const> device_;
};

}  // namespace zv
