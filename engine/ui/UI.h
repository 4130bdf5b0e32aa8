#pragma once
// The UI toolkit in one include: canvases, layout rectangles, images, text, buttons, toggles, the
// event system and the immediate-mode GUI.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/PointerState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"

namespace zv::ui {
/// Registers the UI component types (the UI module does it at start).
void registerUiTypes();
}  // namespace zv::ui
