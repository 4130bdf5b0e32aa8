/*
 * Keeps one controller alive across scene loads and plays music and effects through it. onStart
 * claims the shared Instance and sets the volumes; after that, music goes through one source whose
 * clip is swapped, and effects through a source each. Every play first checks its preference,
 * where a missing key counts as 1.
 */
#include "game/shell/SoundAndMusicController.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/shell/AppSettings.h"
#include "game/shell/GameConstants.h"

namespace zv::game {

void SoundAndMusicController::onStart() {
    // A second copy, as when its scene is loaded again, removes itself and returns before it can
    // touch the live controller's group or volumes.
    if (SoundAndMusicController* live = Instance.get(); live && live != this) {
        world().destroy(gameObject(), true);
        return;
    }
    Instance = this;
    world().keepAcrossLoads(gameObject());
    AudioSource::setUnroutedGroup(world(), unroutedGroup);
    const PlayerSettings& p = AppSettings::of(world()).player();
    // The settings hold percentages, the groups take 0..1: 80 becomes 0.8.
    SetVolumes(static_cast<float>(p.musicVolume) / 100.0f, static_cast<float>(p.effectsVolume) / 100.0f);
}

void SoundAndMusicController::onDestroyed() {
    // A duplicate that is being destroyed must not withdraw the group the live controller has set.
    if (Instance.get() == this) AudioSource::setUnroutedGroup(world(), nullptr);
}

void SoundAndMusicController::SetVolumes(float music, float effects) {
    for (auto& g : musicGroups)
        if (g) g->setVolume(music);
    for (auto& g : effectGroups)
        if (g) g->setVolume(effects);
}

void SoundAndMusicController::SetMainMenuMusic() {
    // Swaps the clip only; PlayMusic starts it.
    if (AudioSource* s = Music.get()) s->clip = mainMenuMusic;
}

void SoundAndMusicController::SetGameplayMusic() {
    if (AudioSource* s = Music.get()) s->clip = gameplayMusic;
}

void SoundAndMusicController::PlayMusic() {
    if (Prefs(world()).getInt(GameConstants::Music, 1) != 1) return;
    if (AudioSource* s = Music.get()) s->play();
}

void SoundAndMusicController::MuteMusic() {
    if (AudioSource* s = Music.get()) s->stop();
}

void SoundAndMusicController::playEffect(const Ref<AudioSource>& source) {
    if (Prefs(world()).getInt(GameConstants::Sound, 1) != 1) return;
    // A one-shot, so that two quick clicks overlap instead of cutting each other off.
    if (AudioSource* s = source.get()) s->playOneShot(s->clip);
}

void SoundAndMusicController::PlayButtonPressedSound() { playEffect(buttonClick); }
void SoundAndMusicController::PlayCoinsCollectSound() { playEffect(coinCollect); }
void SoundAndMusicController::PlayMissionFailSound() { playEffect(missionFailed); }
void SoundAndMusicController::PlayMissionCompleteSound() { playEffect(missionCompleted); }

void SoundAndMusicController::playButtonClick() {
    if (SoundAndMusicController* s = Instance.get()) s->PlayButtonPressedSound();
}

}  // namespace zv::game
