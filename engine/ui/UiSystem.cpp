#include "engine/ui/UiSystem.h"

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/MenuNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiPainter.h"

namespace zv::ui {

UiSystem::UiSystem(bool draw) {
    if (draw) painter_ = std::make_unique<UiPainter>();
}

UiSystem::~UiSystem() {
    if (overlayOf_ && Renderer::current() == overlayOf_) overlayOf_->removeOverlay(this);
}

void UiSystem::input(World& world) {
    events_.update();
    Selectable::active().forEach(world, [](Selectable& s) { s.applyTint(); });
}

void UiSystem::buildCanvases(UiGeometry& out) {
    for (Graphic* g : EventSystem::drawOrder()) {
        Canvas* c = g->gameObject().getComponentInParent<Canvas>();
        if (!c) continue;
        g->populate(out, RectTransform::rectOf(g->gameObject()), c->scaleFactor());
    }
}

void UiSystem::render(World&, float) {
    drawCalls_ = 0;
    Renderer* r = Renderer::current();
    if (!painter_ || !r) return;
    if (overlayOf_ != r) {
        r->addOverlay(this, [this] { redraw(); });
        overlayOf_ = r;
    }
    canvasGeometry_.clear();
    guiGeometry_.clear();
    buildCanvases(canvasGeometry_);
    glm::ivec2 size = r->bindFrameTarget();
    drawCalls_ += painter_->draw(canvasGeometry_, size);
}

void UiSystem::redraw() {
    Renderer* r = Renderer::current();
    if (!painter_ || !r) return;
    glm::ivec2 size = r->bindFrameTarget();
    painter_->draw(canvasGeometry_, size);
    painter_->draw(guiGeometry_, size);
}

void UiSystem::buildGui(UiGeometry& out, const glm::vec2& screen) {
    Font* regular = FontLibrary::regular();
    for (const Gui::Command& c : Gui::commands()) {
        // Commands use y from the top; the painter uses y up.
        Rect px{{c.rect.x, screen.y - c.rect.y - c.rect.height}, {c.rect.x + c.rect.width, screen.y - c.rect.y}};
        if (c.kind != Gui::Command::Kind::Label) {
            float shade = c.kind == Gui::Command::Kind::Button ? (c.hot ? 0.45f : 0.3f) : 0.0f;
            out.useTexture(nullptr);
            glm::vec2 w = Font::whiteUv();
            imagegeo::simple(out, px, UvRect{w, w}, glm::vec4(shade, shade, shade, 0.55f) * glm::vec4(1, 1, 1, c.color.a));
        }
        if (!regular || c.text.empty()) continue;
        TextAnchor anchor = c.kind == Gui::Command::Kind::Label  ? TextAnchor::UpperLeft
                            : c.kind == Gui::Command::Kind::Box ? TextAnchor::UpperCenter
                                                                : TextAnchor::MiddleCenter;
        Rect inner{px.min + glm::vec2(4.0f, 2.0f), px.max - glm::vec2(4.0f, 2.0f)};
        Text::emit(out, *regular, c.text, inner, TextStyle{c.fontSize, anchor, true, 1.0f}, 1.0f, c.color,
                   Text::Effect::None, glm::vec4(0.0f), glm::vec2(0.0f));
    }
}

void UiSystem::present(World&) {
    Renderer* r = Renderer::current();
    if (painter_ && r && !Gui::commands().empty()) {
        guiGeometry_.clear();
        glm::ivec2 size = r->bindFrameTarget();
        buildGui(guiGeometry_, glm::vec2(size));
        drawCalls_ += painter_->draw(guiGeometry_, size);
    }
    Gui::clear();
    events_.clearGuiRects();
}

void registerUiTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<Canvas>("Canvas", [](TypeBuilder<Canvas>& t) {
        t.field("scaleMode", &Canvas::scaleMode);
        t.field("referenceResolution", &Canvas::referenceResolution);
        t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        t.field("sortingOrder", &Canvas::sortingOrder);
    });
    reg.add<RectTransform>("RectTransform", [](TypeBuilder<RectTransform>& t) {
        t.field("anchorMin", &RectTransform::anchorMin);
        t.field("anchorMax", &RectTransform::anchorMax);
        t.field("pivot", &RectTransform::pivot);
        t.field("anchoredPosition", &RectTransform::anchoredPosition);
        t.field("sizeDelta", &RectTransform::sizeDelta);
    });
    reg.add<Image>("Image", [](TypeBuilder<Image>& t) {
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

std::unique_ptr<FrameSystem> createUiSystem(AppContext& ctx) {
    FontLibrary::configure(ctx.settings);
    bool draw = !ctx.headless && Renderer::current();
    try {
        return std::make_unique<UiSystem>(draw);
    } catch (const std::exception& e) {
        log::errorf("the UI cannot draw: {}", e.what());
        return std::make_unique<UiSystem>(false);
    }
}

const ModuleRegistration kUiModule{"ui", 85, &registerUiTypes, &createUiSystem};

}  // namespace
}  // namespace zv::ui
