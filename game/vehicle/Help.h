#pragma once
// `help`: the car family's help box in the top-left corner, hidden and shown again with H.
#include <string>

#include "engine/scene/Component.h"

namespace zv::game {

class help : public Component {
public:
    static const char* const kText;
    bool hidden() const { return hide; }

    void onPhysicsStep() override;
    void onGui() override;

private:
    bool hide = false;
};

}  // namespace zv::game
