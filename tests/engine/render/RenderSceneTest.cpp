// Draws a small lit scene on the real GL driver and checks what must be in the frame: the sky's
// gradient, a lit box, a textured ground with the box's shadow, a text label and a half-filled bar.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "engine/render/WindowSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UI.h"
#include "tests/engine/render/QualityTestSupport.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/render/TestDisplay.h"

namespace zv {
namespace {

using testing::Frame;
using testing::luminance;

class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why = testing::prepareDisplay();
        if (!why.empty()) GTEST_SKIP() << why;
        registerAllTypes();
        WindowOptions o;
        o.fullscreen = false;
        o.vsync = false;
        o.width = 960;
        o.height = 540;
        std::string error;
        window_ = Window::create(o, error);
        if (!window_) GTEST_SKIP() << "no GL window can be opened here: " << error;
        renderer_ = std::make_unique<Renderer>(*window_);
        ui_ = std::make_unique<ui::UiSystem>(true);
        present_ = std::make_unique<PresentSystem>(*window_);
        ui_->events().setPointerSource([] { return ui::PointerState{}; });
    }
    void TearDown() override {
        world_.reset();
        present_.reset();
        ui_.reset();
        renderer_.reset();
        window_.reset();
    }
    World& world() {
        if (!world_) {
            world_ = std::make_unique<World>();
            world_->addSystem(renderer_.get());
            world_->addSystem(ui_.get());
            world_->addSystem(present_.get());
            provideDrawing(*world_);
        }
        return *world_;
    }
    /// The window and the renderer as the world's services, as a windowed run provides them.
    void provideDrawing(World& w) {
        w.services().provide<Window>(window_.get());
        w.services().provide<Renderer>(renderer_.get());
        w.services().provide<ui::EventSystem>(&ui_->events());
        zv::test::useShippedQuality(w);
    }
    Quality& quality() { return world().services().get<Quality>(); }
    /// A plane `scale` times the built-in one under a dim sky, no fog, seen straight down from
    /// `height` metres at a light preset; returns the camera.
    Camera& darkGroundSeenFromAbove(float height, float scale) {
        quality().set(1);
        RenderSettings::of(world()).fog = false;
        RenderSettings::of(world()).ambientIntensity = 0.1f;
        World& w = world();
        auto& camObj = w.createObject("camera");
        auto& cam = camObj.addComponent<Camera>();
        camObj.transform().setPosition({0, height, 0});
        camObj.transform().setEulerAngles({90, 0, 0});  // straight down
        auto& ground = w.createObject("ground").addComponent<MeshRenderer>();
        ground.primitive = "plane";
        ground.transform().setLocalScale({scale, 1, scale});
        ground.setEnabled(false);
        ground.setEnabled(true);  // picks up the built-in shape
        return cam;
    }
    Frame draw(int frames = 2) {
        for (int i = 0; i < frames; ++i) world().frame(1.0 / 60.0);
        Frame f;
        EXPECT_TRUE(renderer_->readPixels(f.px, f.w, f.h));
        return f;
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<ui::UiSystem> ui_;
    std::unique_ptr<PresentSystem> present_;
    std::unique_ptr<World> world_;
};

TEST_F(RenderSceneTest, LitSceneWithShadowTextAndFilledBar) {
    quality().set(3);  // shadows and MSAA
    World& w = world();

    auto& camObj = w.createObject("camera");
    camObj.setTag("MainCamera");
    auto& cam = camObj.addComponent<Camera>();
    camObj.transform().setPosition({0, 5, -12});
    camObj.transform().lookAt({0, 0.5f, 0});

    auto& sunObj = w.createObject("sun");
    auto& sun = sunObj.addComponent<Light>();
    sun.type = Light::Type::Directional;
    sun.intensity = 1.0f;
    sun.color = glm::vec4(1.0f, 0.97f, 0.9f, 1.0f);
    glm::vec3 sunTravel = glm::normalize(glm::vec3(1.0f, -1.0f, 0.25f));
    sunObj.transform().lookAt(sunTravel);

    // A ground plane with a texture made in memory: pale green with a faint grain.
    auto groundTex = std::make_shared<Texture>(64, 64, glm::vec4(0.62f, 0.78f, 0.52f, 1.0f));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x * 7 + y * 13) % 5 == 0) groundTex->setPixel(x, y, glm::vec4(0.60f, 0.76f, 0.50f, 1.0f));
    auto groundMat = std::make_shared<Material>("Ground");
    groundMat->setMainTexture(groundTex);
    auto& ground = w.createObject("ground").addComponent<MeshRenderer>();
    ground.mesh = primitives::plane({60, 60}, 4);
    ground.setSharedMaterial(groundMat);

    auto boxMat = std::make_shared<Material>("Red");
    boxMat->setColor({0.9f, 0.15f, 0.1f, 1.0f});
    auto& box = w.createObject("box").addComponent<MeshRenderer>();
    box.mesh = primitives::box({2, 2, 2});
    box.setSharedMaterial(boxMat);
    box.transform().setPosition({0, 1, 0});

    // UI: a black label at the top left and a magenta bar half filled from the left.
    auto& canvasObj = w.createObject("Canvas");
    auto& canvas = canvasObj.addComponent<ui::Canvas>();
    auto& labelObj = w.createObject("Label", &canvasObj);
    auto& labelRt = labelObj.addComponent<ui::RectTransform>();
    labelRt.anchorMin = labelRt.anchorMax = {0, 1};
    labelRt.pivot = {0, 1};
    labelRt.anchoredPosition = {40, -40};
    labelRt.sizeDelta = {700, 120};
    auto& label = labelObj.addComponent<ui::Text>();
    label.text = "Zelvora 123";
    label.fontSize = 80;
    label.fontStyle = ui::Text::Style::Bold;
    label.color = {0, 0, 0, 1};
    auto& barObj = w.createObject("Bar", &canvasObj);
    auto& barRt = barObj.addComponent<ui::RectTransform>();
    barRt.anchorMin = {0.25f, 0};
    barRt.anchorMax = {0.75f, 0};
    barRt.pivot = {0.5f, 0};
    barRt.anchoredPosition = {0, 40};
    barRt.sizeDelta = {0, 60};
    auto& bar = barObj.addComponent<ui::Image>();
    bar.color = {1, 0, 1, 1};
    bar.type = ui::Image::Type::Filled;
    bar.fillMethod = ui::FillMethod::Horizontal;
    bar.fillAmount = 0.5f;

    Frame f = draw();
    std::string shot = std::string(ZV_TEST_BINARY_DIR) + "/render_scene_test.png";
    std::string error;
    EXPECT_TRUE(renderer_->savePng(shot, error)) << error;

    // Not blank: many different colours.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < f.px.size(); i += 4 * 97)
        colours.insert(static_cast<uint32_t>(f.px[i]) << 16 | static_cast<uint32_t>(f.px[i + 1]) << 8 | f.px[i + 2]);
    EXPECT_GT(colours.size(), 50u);

    // The sky at the top: blue, brighter blue towards the horizon than at the top.
    glm::vec3 skyTop = f.mean(f.w / 2, 5);
    EXPECT_GT(skyTop.b, skyTop.r + 0.2f);
    glm::vec2 screen(f.w, f.h);
    glm::vec3 horizonDir = camObj.transform().position() + glm::vec3(0, 0.3f, 500.0f);
    glm::vec3 horizonPx = cam.worldToScreenPoint(horizonDir, screen);
    glm::vec3 skyLow = f.mean(static_cast<int>(horizonPx.x), static_cast<int>(horizonPx.y) - 8);
    EXPECT_GT(luminance(skyLow), luminance(skyTop)) << "the sky should lighten towards the horizon";

    // The box: red where its centre is drawn (its lit or shaded side, both red).
    glm::vec3 boxPx = cam.worldToScreenPoint({0, 1, -1.0f}, screen);
    glm::vec3 boxColour = f.mean(static_cast<int>(boxPx.x), static_cast<int>(boxPx.y));
    EXPECT_GT(boxColour.r, boxColour.g + 0.25f);

    // The shadow: where the sun's ray over the box's top meets the ground, darker than the ground on the
    // other side of the box, which is lit.
    glm::vec3 top(0, 1.5f, 0);
    glm::vec3 shadowAt = top + sunTravel * (top.y / -sunTravel.y);
    glm::vec3 litAt(-shadowAt.x, 0, shadowAt.z);
    glm::vec3 sPx = cam.worldToScreenPoint(shadowAt, screen), lPx = cam.worldToScreenPoint(litAt, screen);
    float shade = luminance(f.mean(static_cast<int>(sPx.x), static_cast<int>(sPx.y)));
    float lit = luminance(f.mean(static_cast<int>(lPx.x), static_cast<int>(lPx.y)));
    EXPECT_LT(shade, lit * 0.8f) << "shadow " << shade << " vs lit ground " << lit;
    glm::vec3 ground3 = f.mean(static_cast<int>(lPx.x), static_cast<int>(lPx.y));
    EXPECT_GT(ground3.g, ground3.b) << "the ground shows its green texture";

    // Text: dark pixels inside the label's rectangle, none just below it.
    float scale = canvas.scaleFactor();
    ui::Rect lr = labelRt.rect();
    auto toPx = [&](glm::vec2 c) { return glm::ivec2(c.x * scale, static_cast<float>(f.h) - c.y * scale); };
    glm::ivec2 a = toPx({lr.min.x, lr.max.y}), b = toPx({lr.max.x, lr.min.y});
    int dark = 0;
    for (int y = a.y; y < b.y; ++y)
        for (int x = a.x; x < b.x; ++x) dark += luminance(f.at(x, y)) < 0.2f;
    EXPECT_GT(dark, 500) << "text pixels inside the label";
    int darkBelow = 0;
    for (int y = b.y + 5; y < b.y + 40; ++y)
        for (int x = a.x; x < b.x; ++x) darkBelow += luminance(f.at(x, y)) < 0.2f;
    EXPECT_EQ(darkBelow, 0);

    // The bar: magenta on its left half, not on its right half.
    ui::Rect br = barRt.rect();
    int barY = toPx({0, br.center().y}).y;
    glm::vec3 left = f.mean(toPx({br.min.x + br.width() * 0.25f, 0}).x, barY);
    glm::vec3 right = f.mean(toPx({br.min.x + br.width() * 0.75f, 0}).x, barY);
    EXPECT_GT(left.r, 0.9f);
    EXPECT_GT(left.b, 0.9f);
    EXPECT_LT(left.g, 0.1f);
    EXPECT_FALSE(right.r > 0.9f && right.b > 0.9f && right.g < 0.1f);
}

TEST_F(RenderSceneTest, ThousandSharedObjectsDrawInFewCalls) {
    quality().set(1);
    World& w = world();
    auto& camObj = w.createObject("camera");
    camObj.addComponent<Camera>();
    camObj.transform().setPosition({0, 30, -60});
    camObj.transform().lookAt({0, 0, 0});
    auto mat = std::make_shared<Material>("Shared");
    auto mesh = primitives::box();
    for (int i = 0; i < 1000; ++i) {
        auto& r = w.createObject("b").addComponent<MeshRenderer>();
        r.mesh = mesh;
        r.setSharedMaterial(mat);
        r.transform().setPosition({static_cast<float>(i % 40) * 2 - 40, 0, static_cast<float>(i / 40) * 2 - 25});
    }
    draw(1);
    EXPECT_GT(renderer_->stats().objectsDrawn, 500);
    EXPECT_LE(renderer_->stats().drawCalls, 3);
}

TEST_F(RenderSceneTest, SharedMaterialChangeShowsOnEveryRendererAndOwnCopiesStayApart) {
    quality().set(1);
    World& w = world();
    auto& camObj = w.createObject("camera");
    auto& cam = camObj.addComponent<Camera>();
    camObj.transform().setPosition({0, 0, -6});
    auto mat = std::make_shared<Material>("Paint");
    mat->shading = Material::Shading::Unlit;
    mat->setColor({0, 0, 1, 1});
    auto& a = w.createObject("a").addComponent<MeshRenderer>();
    auto& b = w.createObject("b").addComponent<MeshRenderer>();
    a.mesh = b.mesh = primitives::box();
    a.setSharedMaterial(mat);
    b.setSharedMaterial(mat);
    a.transform().setPosition({-1.5f, 0, 0});
    b.transform().setPosition({1.5f, 0, 0});
    RenderSettings::of(world()).fog = false;

    mat->setColor({0, 1, 0, 1});    // both turn green
    b.material()->setColor({1, 0, 0, 1});  // only b turns red
    Frame f = draw(1);
    glm::vec2 s(f.w, f.h);
    glm::vec3 pa = cam.worldToScreenPoint(a.transform().position(), s), pb = cam.worldToScreenPoint(b.transform().position(), s);
    glm::vec3 ca = f.mean(static_cast<int>(pa.x), static_cast<int>(pa.y)), cb = f.mean(static_cast<int>(pb.x), static_cast<int>(pb.y));
    EXPECT_GT(ca.g, 0.9f);
    EXPECT_LT(ca.r, 0.1f);
    EXPECT_GT(cb.r, 0.9f);
    EXPECT_LT(cb.g, 0.1f);
}

TEST_F(RenderSceneTest, EightLocalLightsLightTheirOwnPatches) {
    Camera& cam = darkGroundSeenFromAbove(30.0f, 8.0f);
    World& w = world();
    // Eight lights in a ring, every other one a spot light pointing down.
    std::vector<glm::vec3> spots;
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) / 8.0f * 6.2831853f;
        glm::vec3 p(12.0f * std::cos(a), 1.5f, 12.0f * std::sin(a));
        auto& l = w.createObject("lamp").addComponent<Light>();
        l.type = i % 2 ? Light::Type::Spot : Light::Type::Point;
        l.range = 5.0f;
        l.spotAngle = 90.0f;
        l.intensity = 2.0f;
        l.transform().setPosition(p);
        l.transform().lookAt(p - glm::vec3(0, 1, 0), {1, 0, 0});
        spots.push_back({p.x, 0, p.z});
    }
    Frame f = draw(1);
    glm::vec2 s(f.w, f.h);
    float dark = luminance(f.mean(static_cast<int>(cam.worldToScreenPoint({0, 0, 0}, s).x),
                                  static_cast<int>(cam.worldToScreenPoint({0, 0, 0}, s).y)));
    for (size_t i = 0; i < spots.size(); ++i) {
        glm::vec3 p = cam.worldToScreenPoint(spots[i], s);
        EXPECT_GT(luminance(f.mean(static_cast<int>(p.x), static_cast<int>(p.y))), dark + 0.3f) << "light " << i;
    }
}

// Far more lamps than a fixed list of lights would take: every one lights the ground under it and
// the ground between them stays dark.
TEST_F(RenderSceneTest, EveryLampInViewLightsTheGroundUnderIt) {
    Camera& cam = darkGroundSeenFromAbove(80.0f, 12.0f);
    World& w = world();
    constexpr int kSide = 6;
    constexpr float kSpacing = 14.0f;
    std::vector<glm::vec3> under;
    for (int i = 0; i < kSide * kSide; ++i) {
        glm::vec3 p((static_cast<float>(i % kSide) - 2.5f) * kSpacing, 2.0f, (static_cast<float>(i / kSide) - 2.5f) * kSpacing);
        auto& l = w.createObject("lamp").addComponent<Light>();
        l.type = Light::Type::Point;
        l.range = 6.0f;
        l.intensity = 2.0f;
        l.transform().setPosition(p);
        under.push_back({p.x, 0, p.z});
    }
    Frame f = draw(1);
    EXPECT_EQ(renderer_->stats().lights, kSide * kSide);
    glm::vec2 s(f.w, f.h);
    // The centre, between four lamps: 9.9 m from each, beyond their reach.
    float dark = luminance(f.mean(cam.worldToScreenPoint({0, 0, 0}, s)));
    for (size_t i = 0; i < under.size(); ++i)
        EXPECT_GT(luminance(f.mean(cam.worldToScreenPoint(under[i], s))), dark + 0.2f) << "lamp " << i;
}

/// Draws an immediate-mode box in every onGui pass.
struct GuiBoxDrawer : Component {
    void onGui() override { ui::Gui::of(world()).box({400, 40, 300, 150}); }
};

/// Reads the frame in the present phase, after the UI and before the swap.
struct CaptureBeforeSwap : FrameSystem {
    Renderer* renderer = nullptr;
    Frame frame;
    void present(World&) override { EXPECT_TRUE(renderer->readPixels(frame.px, frame.w, frame.h)); }
};

TEST_F(RenderSceneTest, ScreenshotsHoldTheSceneAndUiBeforeAndAfterTheSwap) {
    struct Case {
        int preset;
        bool straightToWindow;
    };
    // Straight into the window; at 0.75 scale; multisampled with shadows.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{3, false}}) {
        SCOPED_TRACE("preset " + std::to_string(c.preset));
        CaptureBeforeSwap capture;
        capture.renderer = renderer_.get();
        world_ = std::make_unique<World>();
        for (FrameSystem* s : std::initializer_list<FrameSystem*>{renderer_.get(), ui_.get(), &capture, present_.get()})
            world_->addSystem(s);
        provideDrawing(*world_);
        World& w = *world_;
        quality().set(c.preset);
        RenderSettings::of(w).fog = false;
        auto& camObj = w.createObject("camera");
        auto& cam = camObj.addComponent<Camera>();
        cam.clearFlags = Camera::Clear::SolidColor;
        cam.backgroundColor = {1, 1, 1, 1};
        camObj.transform().setPosition({0, 0, -6});
        auto mat = std::make_shared<Material>("Green");
        mat->shading = Material::Shading::Unlit;
        mat->setColor({0, 1, 0, 1});
        auto& box = w.createObject("box").addComponent<MeshRenderer>();
        box.mesh = primitives::box();
        box.setSharedMaterial(mat);
        auto& canvasObj = w.createObject("Canvas");
        auto& canvas = canvasObj.addComponent<ui::Canvas>();
        auto& imageObj = w.createObject("Badge", &canvasObj);
        auto& rt = imageObj.addComponent<ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {20, 20};
        rt.sizeDelta = {120, 120};
        imageObj.addComponent<ui::Image>().color = {1, 0, 1, 1};
        w.createObject("gui").addComponent<GuiBoxDrawer>();

        for (int i = 0; i < 2; ++i) w.frame(1.0 / 60.0);
        EXPECT_EQ(renderer_->drawsToWindow(), c.straightToWindow);
        // After the swap the back buffer's contents are undefined: some drivers keep them, others
        // do not. Wipe them, as the latter would.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        Frame after;
        ASSERT_TRUE(renderer_->readPixels(after.px, after.w, after.h));
        const Frame& before = capture.frame;
        ASSERT_EQ(before.px.size(), after.px.size());
        glm::vec2 screen(after.w, after.h);
        glm::vec3 boxPx = cam.worldToScreenPoint({0, 0, 0}, screen);
        int badge = static_cast<int>(80 * canvas.scaleFactor());
        for (const Frame* f : {&before, static_cast<const Frame*>(&after)}) {
            SCOPED_TRACE(f == &before ? "read before the swap" : "read after the swap");
            glm::vec3 green = f->mean(static_cast<int>(boxPx.x), static_cast<int>(boxPx.y));
            EXPECT_GT(green.g, 0.9f);
            EXPECT_LT(green.r, 0.1f);
            glm::vec3 magenta = f->mean(badge, f->h - badge);
            EXPECT_GT(magenta.r, 0.9f);
            EXPECT_GT(magenta.b, 0.9f);
            EXPECT_LT(magenta.g, 0.1f);
            float shaded = luminance(f->mean(550, 115)), open = luminance(f->mean(550, 300));
            EXPECT_LT(shaded, open - 0.3f) << "the GUI box darkens what is under it";
        }
        size_t differing = 0;
        for (size_t i = 0; i < after.px.size(); ++i) differing += before.px[i] != after.px[i];
        EXPECT_LE(differing, after.px.size() / 1000) << "drawing again after the swap gives the same frame";
        world_.reset();
    }
}

TEST_F(RenderSceneTest, UnchangedPartsAreUploadedOnceAndMovedOnesFollow) {
    quality().set(1);
    RenderSettings::of(world()).fog = false;
    World& w = world();
    auto& camObj = w.createObject("camera");
    auto& cam = camObj.addComponent<Camera>();
    cam.clearFlags = Camera::Clear::SolidColor;
    cam.backgroundColor = {0, 0, 0, 1};
    camObj.transform().setPosition({0, 0, -20});
    auto mat = std::make_shared<Material>("White");
    mat->shading = Material::Shading::Unlit;
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 20; ++i) {
        auto& r = w.createObject("box").addComponent<MeshRenderer>();
        r.mesh = primitives::box();
        r.setSharedMaterial(mat);
        r.transform().setPosition({static_cast<float>(i % 5) * 2.0f - 4.0f, static_cast<float>(i / 5) * 2.0f - 3.0f, 0});
        boxes.push_back(&r);
    }
    draw(1);
    EXPECT_EQ(renderer_->stats().instancesUploaded, 20);
    draw(1);
    EXPECT_EQ(renderer_->stats().instancesUploaded, 0) << "nothing moved: nothing is sent again";

    // One box moves to where there was nothing: only it is sent, and it is drawn there.
    glm::vec3 to(7, 5, 0);
    glm::vec3 from = boxes[7]->transform().position();
    boxes[7]->transform().setPosition(to);
    Frame f = draw(1);
    EXPECT_EQ(renderer_->stats().instancesUploaded, 1);
    glm::vec2 screen(f.w, f.h);
    glm::vec3 pTo = cam.worldToScreenPoint(to, screen), pFrom = cam.worldToScreenPoint(from, screen);
    EXPECT_GT(luminance(f.mean(static_cast<int>(pTo.x), static_cast<int>(pTo.y))), 0.9f);
    EXPECT_LT(luminance(f.mean(static_cast<int>(pFrom.x), static_cast<int>(pFrom.y))), 0.1f);

    // A part that comes or goes regroups everything; a destroyed part's slot is not reused stale.
    w.destroy(boxes[3]->gameObject());
    auto& extra = w.createObject("box").addComponent<MeshRenderer>();
    extra.mesh = primitives::box();
    extra.setSharedMaterial(mat);
    extra.transform().setPosition({-7, 5, 0});
    f = draw(1);
    EXPECT_EQ(renderer_->stats().instancesUploaded, 20);
    glm::vec3 pExtra = cam.worldToScreenPoint({-7, 5, 0}, screen);
    EXPECT_GT(luminance(f.mean(static_cast<int>(pExtra.x), static_cast<int>(pExtra.y))), 0.9f);
}

// A frame without a camera is black. That is said once in the log where the world has 3D content
// that no one sees, and not at all where the scene is only UI over black, as the splash is.
TEST_F(RenderSceneTest, OnlyAWorldWithThingsToSeeWarnsThatItHasNoCamera) {
    const char* warning = "no enabled camera: the frame is black";
    log::clearHistory();
    world().createObject("Canvas").addComponent<ui::Canvas>();
    draw(3);
    EXPECT_FALSE(log::contains(warning)) << "a scene of UI alone is black under it on purpose";
    auto& box = world().createObject("box").addComponent<MeshRenderer>();
    box.primitive = "cube";
    box.setEnabled(false);
    box.setEnabled(true);
    draw(3);
    EXPECT_TRUE(log::contains(warning));
}

}  // namespace
}  // namespace zv
