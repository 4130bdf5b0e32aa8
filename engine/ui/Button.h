#pragma once
// A clickable element. onClick runs the calls bound in the scene file, then run-time listeners.
#include "engine/scene/EventList.h"
#include "engine/ui/Selectable.h"

namespace zv::ui {

class Button : public Selectable {
public:
    EventList onClick;

    /// A click or tap: runs onClick when the button accepts taps.
    void tap() override;
};

}  // namespace zv::ui
