// The player car's interior is drawn in the cockpit view only: every part under the cockpit (shell,
// seats, dashboard and gauges, needle, steering wheel, the driver's body and hands) is on the
// interior layer and nothing outside it is; the chase and top-down views leave that layer out and
// keep the rest of the camera's own layers, the cockpit view adds it; a bad layer is named and the
// standard one stands in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/GameplayCameraSwitch.h"

namespace zv::game {
namespace {

class CarInteriorLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        log::setEchoToStderr(false);
        log::clearHistory();
        world_ = std::make_unique<World>(
            std::make_shared<SceneLibrary>(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content"));
        world_->services().provide<Input>(&input_);
        world_->services().provide<PreferencesStore>(&prefs_);  // the car's paint and wheels are read from it
    }
    void TearDown() override {
        world_.reset();
        log::setEchoToStderr(true);
        std::error_code ec;
        std::filesystem::remove(prefsFile_, ec);
    }
    GameObject* car() {
        GameObject* c = world_->instantiate("prefabs/vehicle/player_car.json", {0, 0.05f, 0}, glm::quat(1, 0, 0, 0));
        EXPECT_NE(c, nullptr) << (log::lines().empty() ? "" : log::lines().back());
        return c;
    }
    /// The driving camera with the view switch, its own culling mask `mask`.
    GameplayCameraSwitch& camera(GameObject* target, int mask, int interiorLayer = 9) {
        GameObject& o = world_->createObject("MainCamera");
        o.setTag("MainCamera");
        o.addComponent<Camera>().cullingMask = mask;
        auto& sw = o.addComponent<GameplayCameraSwitch>();
        sw.target = target;
        sw.interiorLayer = interiorLayer;
        world_->frame(1.0 / 60.0);
        return sw;
    }

    Input input_;
    std::filesystem::path prefsFile_ =
        std::filesystem::temp_directory_path() / ("zv-interior-layer-" + std::to_string(::getpid()) + ".bin");
    PreferencesStore prefs_{prefsFile_};
    std::unique_ptr<World> world_;
};

TEST_F(CarInteriorLayerTest, EveryInteriorPartAndNothingElseIsOnTheInteriorLayer) {
    GameObject* c = car();
    ASSERT_NE(c, nullptr);
    GameObject* cockpit = world_->findPath("/PlayerCar/Cockpit");
    ASSERT_NE(cockpit, nullptr);
    const int interior = GameplayCameraSwitch{}.interiorLayer;
    int inside = 0, outside = 0;
    std::function<void(GameObject&, bool)> walk = [&](GameObject& o, bool underCockpit) {
        underCockpit = underCockpit || &o == cockpit;
        if (o.getComponent<MeshRenderer>()) {
            if (underCockpit) {
                ++inside;
                EXPECT_EQ(o.layer(), interior) << o.name() << " is inside the car but drawn in every view";
            } else {
                ++outside;
                EXPECT_NE(o.layer(), interior) << o.name() << " is outside the car but drawn in the cockpit view only";
            }
        }
        for (Transform* t : o.transform().children()) walk(t->gameObject(), underCockpit);
    };
    walk(*c, false);
    // Shell, wheel rim, two seats, dashboard, needle; torso, head, two arms of four parts each.
    EXPECT_EQ(inside, 16);
    EXPECT_GE(outside, 6);  // body, four wheels, light bar...
}

TEST_F(CarInteriorLayerTest, OnlyTheCockpitViewDrawsTheInteriorAndTheCamerasOwnLayersStay) {
    GameObject* c = car();
    ASSERT_NE(c, nullptr);
    constexpr int kInterior = 1 << 9;
    constexpr int kHidden = 1 << 5;  // a layer the camera itself leaves out
    struct Case {
        int view;
        bool interiorDrawn;
    };
    const Case cases[] = {{GameplayCameraSwitch::Chase, false},
                          {GameplayCameraSwitch::Cockpit, true},
                          {GameplayCameraSwitch::TopDown, false},
                          {GameplayCameraSwitch::Cockpit, true},
                          {GameplayCameraSwitch::Chase, false}};
    for (int own : {-1, ~kHidden}) {
        GameplayCameraSwitch& sw = camera(c, own);
        const Camera& cam = *sw.gameObject().getComponent<Camera>();
        EXPECT_EQ(cam.cullingMask, own & ~kInterior) << "the chase view at start";
        for (const Case& k : cases) {
            sw.SetView(k.view);
            world_->frame(1.0 / 60.0);
            EXPECT_EQ((cam.cullingMask & kInterior) != 0, k.interiorDrawn) << "view " << k.view << ", own " << own;
            EXPECT_EQ(cam.cullingMask | kInterior, own | kInterior) << "view " << k.view << ", own " << own;
        }
        world_->destroy(sw.gameObject());
        world_->frame(1.0 / 60.0);
    }
}

TEST_F(CarInteriorLayerTest, ALayerOutsideOneTo31IsNamedAndTheStandardOneStandsIn) {
    GameObject* c = car();
    ASSERT_NE(c, nullptr);
    for (int bad : {0, -1, 32, 1000}) {
        log::clearHistory();
        GameplayCameraSwitch& sw = camera(c, -1, bad);
        EXPECT_EQ(sw.interiorLayer, 9) << bad;
        const auto lines = log::lines();
        const std::string said = "GameplayCameraSwitch on 'MainCamera': interiorLayer must be 1 to 31 "
                                 "(layer 0 is the world's); 9 is used";
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(said) != std::string::npos; }), 1)
            << bad;
        EXPECT_EQ(sw.gameObject().getComponent<Camera>()->cullingMask, ~(1 << 9)) << bad;
        world_->destroy(sw.gameObject());
        world_->frame(1.0 / 60.0);
    }
}

}  // namespace
}  // namespace zv::game
