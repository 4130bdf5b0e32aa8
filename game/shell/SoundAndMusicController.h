#pragma once
// The game's music and its four interface effects. One controller lives for the whole run on a
// persistent object of the "Splash" scene. Effects play only while "Sound" is 1 and music only while
// "Music" is 1; both are read at every play, so a switch takes effect at once.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class AudioClip;
class AudioSource;
}  // namespace zv

namespace zv::game {

class SoundAndMusicController : public Component {
public:
    static inline Ref<SoundAndMusicController> Instance;

    // ---- designer-set ----
    std::shared_ptr<AudioClip> mainMenuMusic;
    std::shared_ptr<AudioClip> gameplayMusic;
    Ref<AudioSource> Music;
    Ref<AudioSource> buttonClick;
    Ref<AudioSource> coinCollect;
    Ref<AudioSource> missionFailed;
    Ref<AudioSource> missionCompleted;

    void onStart() override;

    void SetMainMenuMusic();
    void SetGameplayMusic();
    /// Starts the selected track from its beginning when "Music" is 1.
    void PlayMusic();
    void MuteMusic();

    void PlayButtonPressedSound();
    void PlayCoinsCollectSound();
    void PlayMissionFailSound();
    void PlayMissionCompleteSound();

private:
    void playEffect(const Ref<AudioSource>& source);
};

}  // namespace zv::game
