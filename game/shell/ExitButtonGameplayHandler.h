#pragma once
// The leave-level dialog: yes returns to the main menu, no closes the dialog. Both restore normal
// speed (a chase may have slowed time down).
#include "engine/scene/Component.h"

namespace zv::game {

class ExitButtonGameplayHandler : public Component {
public:
    void ExitGameplayYesPressed();
    void ExitGameplayNoPressed();
};

}  // namespace zv::game
