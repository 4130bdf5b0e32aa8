#pragma once
// A sound emitter on a scene object: one clip played, looped, paused and stopped, plus one-shots
// that overlap each other. Heard flat (spatialBlend 0: menus, music) or placed in the world
// (spatialBlend 1: the car's engine, collisions), or anything between. Only mono clips are placed;
// stereo clips (music) are always heard flat.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/ActiveRegistry.h"
#include "engine/scene/Component.h"

namespace zv {

class AudioSource : public Component {
    size_t activeSlot_ = static_cast<size_t>(-1);  // place among the active sources

public:
    using Active = ActiveRegistry<AudioSource, &AudioSource::activeSlot_>;
    ~AudioSource() override;
    /// Every enabled and active source of `world`, for the audio system's walk each frame.
    static Active& active(World& world);

    // ---- designer-set fields ----
    std::shared_ptr<AudioClip> clip;
    bool playOnAwake = true;   ///< plays the clip each time the component becomes active
    bool loop = false;
    float volume = 1.0f;       ///< linear 0..1
    float pitch = 1.0f;        ///< playback speed; the car's engine runs it from 0.5 to 2.5
    float spatialBlend = 0.0f; ///< 0 flat .. 1 positional
    float minDistance = 1.0f;  ///< metres: full volume inside, then minDistance / distance
    float maxDistance = 500.0f;///< metres: no quieter beyond
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  ///< its volume applies; may be empty

    /// The group a source of `world` without one of its own plays through (sources made in code:
    /// the car's engine, its impacts), so that the player's effects volume reaches them too. May be
    /// empty.
    static void setUnroutedGroup(World& world, std::shared_ptr<AudioMixerGroup> group);
    bool mute = false;

    /// Plays the clip from its start (stopping one-shots is not part of it).
    void play();
    /// Stops the clip and every one-shot.
    void stop();
    /// Pauses the clip and one-shots; unPause() continues them.
    void pause();
    void unPause();
    /// The clip or any one-shot is sounding (false while paused by pause()).
    bool isPlaying() const;
    /// Plays `oneShot` once over whatever else this source plays, at volume x volumeScale.
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    /// Called by the audio system every frame: pushes volume, pitch and position to the playing voices
    /// and frees finished one-shots.
    void syncVoices();
    /// The settings the voices get now (volume, group, mute, pitch, blend, position).
    VoiceSettings voiceSettings(float volumeScale = 1.0f) const;

    // Scene-file method names.
    void Play() { play(); }
    void Stop() { stop(); }
    void Pause() { pause(); }

    void onEnabled() override;
    void onDisabled() override;

private:
    struct OneShot {
        std::unique_ptr<AudioVoice> voice;
        float volumeScale;
    };
    struct Unrouted;
    /// The world's group for sources without one (kept from the enable hook: voices read it every frame).
    const std::shared_ptr<AudioMixerGroup>& unroutedGroup() const;

    AudioVoice main_;
    std::vector<OneShot> oneShots_;
    Active* active_ = nullptr;      // the registry of the world this source joined
    Unrouted* unrouted_ = nullptr;  // and that world's group for sources without one
};

}  // namespace zv
