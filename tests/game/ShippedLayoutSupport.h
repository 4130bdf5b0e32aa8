#pragma once
// A world that loads the game's shipped scenes (from the build's content folder) to check their
// layouts: the shell's test world with a stand-in for the ad networks and the player's controls
// (the controls screens list the bindings), and the screen size put back afterwards.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/PlayerControls.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {

/// A window the layouts are checked in: its size in pixels and the player's text size.
struct LayoutWindow {
    glm::vec2 size;
    float textSize;
};

inline bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

inline bool inside(const ui::Rect& inner, const ui::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

class ShippedLayoutTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        makeWorld(std::make_shared<SceneLibrary>(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content"));
        world().services().provide<AdNetworkApi>(&networks);
        world().services().emplace<PlayerControls>().attach(input(), nullptr);
    }
    void TearDown() override {
        ui::Canvas::setHeadlessScreenSize({1280.0f, 720.0f});
        world().services().get<PlayerControls>().detach();
        world().services().provide<AdNetworkApi>(nullptr);
        ShellTest::TearDown();
    }
    ui::Rect rectAt(const std::string& path) {
        GameObject* o = world().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? ui::RectTransform::rectOf(*o) : ui::Rect{};
    }

    CountingNetworks networks;
};

}  // namespace zv::game::test
