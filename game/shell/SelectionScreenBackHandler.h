#pragma once
// The back key in the selection screens (garage, level list): back to the main menu.
#include "engine/scene/Component.h"

namespace zv::game {

class SelectionScreenBackHandler : public Component {
public:
    void onUpdate() override;
};

}  // namespace zv::game
