#pragma once
// The menus module's type registrations, one file per screen family (MenusModule.cpp calls them).
namespace zv::game {

void registerMainMenuTypes();
void registerGarageTypes();
void registerShowroomTypes();
void registerControlsTypes();

}  // namespace zv::game
