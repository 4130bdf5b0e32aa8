// The menus module: the main menu and level list, the garage and the showroom, as scene files name
// their components.
#include "engine/app/Module.h"
#include "game/menus/MenusTypes.h"

namespace zv::game {
namespace {

void registerMenusTypes() {
    registerShowroomTypes();
    registerGarageTypes();
    registerMainMenuTypes();
    registerControlsTypes();
}

const ModuleRegistration kModule{"menus", &registerMenusTypes};

}  // namespace
}  // namespace zv::game
