#pragma once
// Small steps the garage's panels share: showing and hiding scene objects that may be unset, and
// the button click.
#include <vector>

#include "engine/scene/GameObject.h"

namespace zv::game::garage {

/// Shows or hides an object; an unset reference is skipped.
void setShown(const Ref<GameObject>& object, bool shown);
void setShown(const std::vector<Ref<GameObject>>& objects, bool shown);

/// The garage's button click, when the sound controller is there.
void playClick();

}  // namespace zv::game::garage
