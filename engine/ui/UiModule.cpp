// The UI module: its component types for the scene files, and the frame system that turns input
// into UI events and draws the canvases over the scene.
#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/MenuNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiSystem.h"

namespace zv::ui {

// Pairs string names with member pointers for the UI components in the global TypeRegistry. The
// strings are independent of the C++ identifiers, so renaming a member leaves the registered name
// alone, while editing a string changes the name that lookups have to use.
void registerUiTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<Canvas>("Canvas", [](TypeBuilder<Canvas>& t) {
        t.field("scaleMode", &Canvas::scaleMode);
        t.field("referenceResolution", &Canvas::referenceResolution);
        t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        t.field("sortingOrder", &Canvas::sortingOrder);
        t.field("minLayoutSize", &Canvas::minLayoutSize);
    });
    reg.add<RectTransform>("RectTransform", [](TypeBuilder<RectTransform>& t) {
        t.field("anchorMin", &RectTransform::anchorMin);
        t.field("anchorMax", &RectTransform::anchorMax);
        t.field("pivot", &RectTransform::pivot);
        t.field("anchoredPosition", &RectTransform::anchoredPosition);
        t.field("sizeDelta", &RectTransform::sizeDelta);
    });
    reg.add<Image>("Image", [](TypeBuilder<Image>& t) {
        // The pointer is taken through the base class Graphic, so the cast turns it into a member
        // pointer of Image, the type this builder describes. Text does the same below.
        t.field("color", static_cast<glm::vec4 Image::*>(&Graphic::color));
        t.field("raycastTarget", static_cast<bool Image::*>(&Graphic::raycastTarget));
        t.field("sprite", &Image::sprite);
        t.field("spriteBorder", &Image::spriteBorder);
        t.field("type", &Image::type);
        t.field("fillMethod", &Image::fillMethod);
        t.field("fillOrigin", &Image::fillOrigin);
        t.field("fillAmount", &Image::fillAmount);
        t.field("fillClockwise", &Image::fillClockwise);
        t.field("fillCenter", &Image::fillCenter);
    });
    reg.add<Text>("Text", [](TypeBuilder<Text>& t) {
        t.field("color", static_cast<glm::vec4 Text::*>(&Graphic::color));
        t.field("raycastTarget", static_cast<bool Text::*>(&Graphic::raycastTarget));
        t.field("text", &Text::text);
        t.field("fontSize", &Text::fontSize);
        t.field("alignment", &Text::alignment);
        t.field("fontStyle", &Text::fontStyle);
        t.field("wrap", &Text::wrap);
        t.field("lineSpacing", &Text::lineSpacing);
        t.field("effect", &Text::effect);
        t.field("effectColor", &Text::effectColor);
        t.field("effectDistance", &Text::effectDistance);
    });
    // Adds the fields that Button and Toggle inherit from Selectable, so both register them under
    // the same names. Only the type of tag matters: T is derived from it with decltype, and the
    // null pointer the callers pass is never dereferenced.
    auto selectable = [](auto& t, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        t.field("interactable", static_cast<bool T::*>(&Selectable::interactable));
        t.field("normalColor", static_cast<glm::vec4 T::*>(&Selectable::normalColor));
        t.field("highlightedColor", static_cast<glm::vec4 T::*>(&Selectable::highlightedColor));
        t.field("pressedColor", static_cast<glm::vec4 T::*>(&Selectable::pressedColor));
        t.field("disabledColor", static_cast<glm::vec4 T::*>(&Selectable::disabledColor));
        t.field("targetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::targetGraphic));
    };
    reg.add<Button>("Button", [&](TypeBuilder<Button>& t) {
        selectable(t, static_cast<Button*>(nullptr));
        t.field("onClick", &Button::onClick);
    });
    reg.add<Toggle>("Toggle", [&](TypeBuilder<Toggle>& t) {
        selectable(t, static_cast<Toggle*>(nullptr));
        t.field("isOn", &Toggle::isOn);
        t.field("onValueChanged", &Toggle::onValueChanged);
        t.field("group", &Toggle::group);
        t.field("graphic", &Toggle::graphic);
    });
    reg.add<ToggleGroup>("ToggleGroup", [](TypeBuilder<ToggleGroup>& t) {
        t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    });
    reg.add<MenuNavigator>("MenuNavigator", [](TypeBuilder<MenuNavigator>& t) {
        t.field("highlight", &MenuNavigator::highlight);
        t.field("firstSelected", &MenuNavigator::firstSelected);
        t.field("padding", &MenuNavigator::padding);
        t.field("stickThreshold", &MenuNavigator::stickThreshold);
    });
}

namespace {

// Decides once whether the UI draws. That takes both a run that is not headless and a Renderer
// service; with either missing, UiSystem gets false and makes no painter.
std::unique_ptr<FrameSystem> createUiSystem(AppContext& ctx) {
    // The faces take the glyphs the build baked into this content folder.
    if (ctx.world) FontLibrary::setGlyphFolder(FontLibrary::glyphFolderOf(ctx.world->library().contentRoot()));
    // Has to follow setGlyphFolder: configure may start a worker that copies the glyph folder as
    // it stands at that moment, so a folder set afterwards would not reach the faces being read.
    FontLibrary::configure(ctx.settings);
    bool draw = !ctx.headless && ctx.service<Renderer>();
    std::unique_ptr<UiSystem> system;
    try {
        // With draw true this constructs a UiPainter, which throws when its shader cannot be
        // built.
        system = std::make_unique<UiSystem>(draw);
    } catch (const std::exception& e) {
        log::errorf("the UI cannot draw: {}", e.what());
        // The replacement has no painter, so the same exception cannot come back here, and a
        // shader failure costs the picture but not the pointer routing.
        system = std::make_unique<UiSystem>(false);
    }
    // The service points into the system itself. Returning the unique_ptr moves ownership but not
    // the object, so the address holds until the system is destroyed.
    ctx.provide<EventSystem>(&system->events());
    return system;
}

// Only passes the addresses of the two functions; neither is called on this line.
const ModuleRegistration kUiModule{"ui", &registerUiTypes, &createUiSystem};

}  // namespace

}  // namespace zv::ui
