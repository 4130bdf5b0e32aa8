/*
 * Plays one of two sounds when enabled, picked by one flag; with no sound controller it stays
 * silent.
 */
#include "game/gameplay/ResultJingle.h"

#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

void ResultJingle::onEnabled() {
    SoundAndMusicController* s = SoundAndMusicController::Instance.get();
    if (!s) return;
    if (completed) s->PlayMissionCompleteSound();
    else s->PlayMissionFailSound();
}

}  // namespace zv::game
