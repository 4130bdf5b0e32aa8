#pragma once
// The audio module's part of the frame. In the present phase, after game code and rendering, it
// moves the listener to the active AudioListener and pushes every active source's settings to its
// playing voices. It also pauses all sound while the window is minimised (the AudioPause service).
// On a loopback device it can mix a fixed number of frames each frame and keep them (tests).
#include <memory>
#include <vector>

#include "engine/app/Services.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/FrameSystem.h"

namespace zv {

class AudioSystem : public FrameSystem, public AudioPause {
public:
    /// Takes the device to play through; nullptr runs silent (sounds keep time but make no sound).
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Called at the end of each frame: listener, then sources, then (loopback) the frame's mixing.
    void present(World& world) override;
    /// The window was minimised (true) or restored (false).
    void setPausedByApp(bool paused) override;
    /// The game paused everything (a pause menu); sound resumes when neither pause holds.
    void setPausedByGame(bool paused);
    bool paused() const { return appPaused_ || gamePaused_; }

    /// The device, or nullptr when running silent.
    AudioDevice* device() const { return device_.get(); }
    /// Loopback only: mix this many frames at the end of every frame into capture() (0 stops it).
    void setFramesPerFrame(int frames) { framesPerFrame_ = frames; }
    /// Interleaved stereo samples mixed by present() so far.
    const std::vector<float>& capture() const { return capture_; }
    void clearCapture() { capture_.clear(); }
    /// Loopback only: mixes `frames` frames now and returns them (interleaved stereo).
    std::vector<float> mix(int frames);

private:
    void updatePause();
    std::unique_ptr<AudioDevice> device_;
    bool appPaused_ = false, gamePaused_ = false;
    int framesPerFrame_ = 0;
    std::vector<float> capture_;
};

}  // namespace zv
