/*
 * Shows or hides scene objects and plays the click through the shared sound controller; an unset
 * reference or an absent controller makes the call do nothing.
 */
#include "game/menus/GarageUi.h"

#include "game/shell/SoundAndMusicController.h"

namespace zv::game::garage {

void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

void setShown(const std::vector<Ref<GameObject>>& objects, bool shown) {
    for (const auto& o : objects) setShown(o, shown);
}

void playClick() {
    if (SoundAndMusicController* s = SoundAndMusicController::Instance.get()) s->PlayButtonPressedSound();
}

}  // namespace zv::game::garage
