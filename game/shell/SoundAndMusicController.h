#pragma once
// The game's music and its four interface effects. One controller lives for the whole run on a
// persistent object of the "Splash" scene. Effects play only while "Sound" is 1 and music only while
// "Music" is 1; both are read at every play, so a switch takes effect at once. The player's music
// and effects volumes are the volumes of its mixer groups; it holds the mixer for the whole run, so
// every scene's sources play through the same groups at the volumes set.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace zv

namespace zv::game {

class SoundAndMusicController : public Component {
public:
    static inline Ref<SoundAndMusicController> Instance;
    /// The button sound through the running controller, if there is one (menus call it on every press).
    static void playButtonClick();

    // ---- designer-set ----
    std::shared_ptr<AudioClip> mainMenuMusic;
    std::shared_ptr<AudioClip> gameplayMusic;
    Ref<AudioSource> Music;
    Ref<AudioSource> buttonClick;
    Ref<AudioSource> coinCollect;
    Ref<AudioSource> missionFailed;
    Ref<AudioSource> missionCompleted;
    /// The mixer the scenes route their sources to, and the groups each volume setting moves.
    std::shared_ptr<AudioMixer> mixer;
    std::vector<std::shared_ptr<AudioMixerGroup>> musicGroups;
    std::vector<std::shared_ptr<AudioMixerGroup>> effectGroups;
    /// Where sources that name no group play (the car's engine and impacts, made in code).
    std::shared_ptr<AudioMixerGroup> unroutedGroup;

    void onStart() override;
    void onDestroyed() override;

    void SetMainMenuMusic();
    void SetGameplayMusic();
    /// Starts the selected track from its beginning when "Music" is 1.
    void PlayMusic();
    void MuteMusic();
    /// Sets the music and the effects groups to these volumes (linear, 0..1).
    void SetVolumes(float music, float effects);

    void PlayButtonPressedSound();
    void PlayCoinsCollectSound();
    void PlayMissionFailSound();
    void PlayMissionCompleteSound();

private:
    void playEffect(const Ref<AudioSource>& source);
};

}  // namespace zv::game
