/*
 * Keeps one choice by searching the world for toggles that point at this group, which holds no
 * list itself.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"

namespace zv::ui {

void ToggleGroup::turnedOn(Toggle& t) {
    // The others' onValueChanged runs before that of the toggle being turned on.
    for (Toggle* other : world().findObjectsOfType<Toggle>())
        if (other != &t && other->group.get() == this && other->isOn) other->setIsOn(false);
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : world().findObjectsOfType<Toggle>(false))
        if (t->group.get() == this && t->isOn) return t;
    return nullptr;
}

}  // namespace zv::ui
