/*
 * Fills the shared offer panel with one offer's texts, and takes accept listeners off the shared
 * button: either every run-time one, or just those whose ids this offer recorded.
 */
#include "game/gameplay/missions/MissionOffer.h"

namespace zv::game::missions {

void MissionOffer::setTexts(const Ref<ui::Text>& title, const Ref<ui::Text>& description, const std::string& titleText,
                            const std::string& descriptionText) {
    if (ui::Text* t = title.get()) t->text = titleText;
    if (ui::Text* d = description.get()) d->text = descriptionText;
}

void MissionOffer::withdraw(const Ref<ui::Button>& accept, const Ref<GameObject>& panel) {
    if (ui::Button* button = accept.get()) button->onClick.removeAllListeners();
    listeners_.clear();
    if (GameObject* p = panel.get()) p->setActive(false);
}

void MissionOffer::forget(const Ref<ui::Button>& accept) {
    if (ui::Button* button = accept.get())
        for (int id : listeners_) button->onClick.removeListener(id);
    // The ids are dropped even when the button is gone, so a later call has nothing stale to
    // remove.
    listeners_.clear();
}

}  // namespace zv::game::missions
