#pragma once
// The offer panel of a mission in the world: while the player's car is inside the offer's volume
// the panel shows a title, a description and an accept button whose run-time listener starts the
// mission. Every offer shares the one panel and button of the HUD, so each offer keeps the ids of
// the listeners it added: starting the mission removes them (a later offer's accept must not run a
// finished mission again), and a listener whose component is gone does nothing.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace zv::game::missions {

class MissionOffer {
public:
    /// Shows the offer: one more listener on `accept` that calls (owner->*start)(), the texts, the
    /// panel. A listener is added at every entry, as each collider of the car enters on its own.
    template <class T>
    void show(T& owner, void (T::*start)(), const Ref<ui::Button>& accept, const Ref<ui::Text>& title,
              const Ref<ui::Text>& description, const Ref<GameObject>& panel, const std::string& titleText,
              const std::string& descriptionText) {
        if (ui::Button* button = accept.get()) {
            listeners_.push_back(button->onClick.addListener([self = Ref<T>(&owner), start] {
                if (T* o = self.get()) (o->*start)();
            }));
        }
        setTexts(title, description, titleText, descriptionText);
        if (GameObject* p = panel.get()) p->setActive(true);
    }

    /// The car left the volume: every run-time listener of `accept` goes (those bound in the scene
    /// stay) and the panel hides.
    void withdraw(const Ref<ui::Button>& accept, const Ref<GameObject>& panel);

    /// The mission starts: this offer's own listeners go, so the shared button forgets it.
    void forget(const Ref<ui::Button>& accept);

    /// Listeners this offer has on the button now.
    size_t listeners() const { return listeners_.size(); }

private:
    static void setTexts(const Ref<ui::Text>& title, const Ref<ui::Text>& description, const std::string& titleText,
                         const std::string& descriptionText);

    std::vector<int> listeners_;
};

}  // namespace zv::game::missions
