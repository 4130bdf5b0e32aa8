#include "game/shell/LoadingBanneronLoadScene.h"

namespace zv::game {

// The loading screen shows no ad of its own; both hooks are deliberately empty.
void LoadingBanneronLoadScene::onEnabled() {}
void LoadingBanneronLoadScene::onDisabled() {}

}  // namespace zv::game
