// The two sets of images the interface art tool draws.
#pragma once

#include <vector>

#include "Canvas.h"

namespace art {

/// The HUD's and menus' icons (written to <out>/hud/).
std::vector<Image> hudIcons();
/// The shell's panels, switch parts, splash backdrop and title glow (written to <out>/).
std::vector<Image> shellArt();

}  // namespace art
