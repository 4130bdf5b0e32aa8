#pragma once
// Shows its night-only objects (lamp lights, lit signs) while the sky says it is night, and its
// day-only objects otherwise. It follows its world's sky (the SkyCycle enabled last), so scenery
// made from a template at run time follows the scene's sky without a reference to it.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace zv {

class NightSwitch : public Component {
public:
    std::vector<Ref<GameObject>> nightOnly;
    std::vector<Ref<GameObject>> dayOnly;

    void onEnabled() override { refresh(); }
    void onUpdate() override { refresh(); }

private:
    void refresh();
};

}  // namespace zv
