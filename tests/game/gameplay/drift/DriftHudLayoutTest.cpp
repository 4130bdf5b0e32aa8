// The HUD of the drift arena and the parking levels as shipped, on a wide, a small and a 4:3 window
// at the player's text sizes: the hint (the arena's with the longest best score it names, or a
// parking level's objective) and the drift run's result stay apart from the score panel, the coins,
// the minimap, the buttons, the clock, the hold ring and the touch controls and on screen, and
// their lines fit inside their boxes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/drift/DriftManager.h"
#include "game/gameplay/drift/DriftScore.h"
#include "game/shell/GameConstants.h"
#include "tests/game/ShippedLayoutSupport.h"

namespace zv::game::test {
namespace {

const LayoutWindow kWindows[] = {{{1920, 1080}, 0.75f}, {{1920, 1080}, 1.0f}, {{1920, 1080}, 2.0f}, {{1280, 720}, 1.0f},
                           {{1280, 720}, 1.5f},   {{1280, 720}, 2.0f},  {{800, 600}, 0.75f},  {{800, 600}, 1.0f},
                           {{800, 600}, 1.5f},    {{800, 600}, 2.0f}};

const char* const kHint = "/Canvas/Hud/Hint";
const char* const kResult = "/Canvas/Hud/DriftResult";
// What stands beside the hint and the result while the player drives the arena.
const char* const kNeighbours[] = {"/Canvas/Hud/Drift",   "/Canvas/Hud/Coins",  "/Canvas/Hud/Minimap",
                                   "/Canvas/Hud/Pause",   "/Canvas/Hud/Camera", "/Canvas/Hud/Controls",
                                   "/Canvas/Hud/Speed"};
// The touch controls, shown to a player who drives by touch.
const char* const kTouch[] = {"/Canvas/Hud/DrivingControls/Pedals/Accelerate", "/Canvas/Hud/DrivingControls/Pedals/Brake",
                              "/Canvas/Hud/DrivingControls/Pedals/Handbrake",
                              "/Canvas/Hud/DrivingControls/SteerButtons/Left", "/Canvas/Hud/DrivingControls/SteerButtons/Right",
                              "/Canvas/Hud/DrivingControls/SteeringWheel/Wheel"};

class DriftHudLayoutTest : public ShippedLayoutTest {
protected:
    GameObject& at(const std::string& path) {
        GameObject* o = world().findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    /// The ink of `label`'s lines with `text`, and the box they are laid out in.
    std::pair<ui::Rect, ui::Rect> linesOf(const std::string& path, const std::string& text) {
        auto* label = at(path).getComponent<ui::Text>();
        EXPECT_NE(label, nullptr) << path;
        if (!label) return {};
        label->text = text;
        const ui::Rect box = rectAt(path);
        return {label->layout(box).bounds, box};
    }
};

TEST_F(DriftHudLayoutTest, TheHintAndTheResultKeepClearOfTheRestOfTheHudAtEveryWindowAndTextSize) {
    // The drift arena (mode 1) with its score, and the parking levels (mode 2) with their clock,
    // its hurry line and the hold ring round the parking sign; the same hint box shows each level's
    // objective there.
    for (const int mode : {1, 2}) {
        for (const LayoutWindow& w : kWindows) {
            SCOPED_TRACE((mode == 1 ? "drift, " : "parking, ") + std::to_string(int(w.size.x)) + "x" +
                         std::to_string(int(w.size.y)) + " at " + std::to_string(w.textSize));
            ui::Canvas::setHeadlessScreenSize(w.size);
            ui::Canvas::setPlayerScale(world(), w.textSize);
            prefs().setInt(GameConstants::SelectedMode, mode);
            prefs().setInt(GameConstants::SelectedLevelCareeMode, 0);
            prefs().setInt(DriftScore::kBestKey, 999999);
            ASSERT_TRUE(world().loadSceneNow(GameConstants::Driftplay));
            frames(2);
            ASSERT_TRUE(at(kHint).activeInHierarchy()) << "the scene opens with its hint";
            std::vector<std::string> shown = {"/Canvas/Hud/DrivingControls", "/Canvas/Hud/DrivingControls/SteeringWheel",
                                              "/Canvas/Hud/Controls"};
            std::vector<std::string> neighbours(std::begin(kNeighbours), std::end(kNeighbours));
            neighbours.insert(neighbours.end(), std::begin(kTouch), std::end(kTouch));
            std::vector<std::pair<std::string, std::string>> texts;
            if (mode == 1) {
                texts = {{kHint + std::string("/Label"), DriftManager::Instance->driftHint + " Best drift: 999,999."},
                         {kResult, "SPUN OUT - 999,999 LOST"}, {kResult, "NEW BEST +999,999"}};
            } else {
                for (const char* p : {"/Canvas/Hud/TimeSlot", "/Canvas/Hud/Hurry", "/Canvas/Hud/ParkHold"}) {
                    shown.push_back(p);
                    neighbours.push_back(p);
                }
                for (const LevelInfo& level : DriftManager::Instance->parkingLevelsInfo)
                    texts.push_back({kHint + std::string("/Label"), level.levelObjective});
            }
            for (const std::string& p : shown) at(p).setActive(true);
            const ui::Rect screen = rectAt("/Canvas");
            for (const char* mine : {kHint, kResult}) {
                if (mode == 2 && mine == kResult) continue;  // the drift score's alone
                const ui::Rect r = rectAt(mine);
                EXPECT_TRUE(inside(r, screen)) << mine << " runs off the screen";
                for (const std::string& other : neighbours)
                    EXPECT_FALSE(overlap(r, rectAt(other))) << mine << " runs into " << other;
            }
            if (mode == 1) EXPECT_FALSE(overlap(rectAt(kHint), rectAt(kResult)));
            for (const auto& [path, text] : texts) {
                const auto [ink, box] = linesOf(path, text);
                EXPECT_TRUE(inside(ink, box)) << path << ": \"" << text << "\" needs " << ink.size().x << " x "
                                              << ink.size().y << " in " << box.size().x << " x " << box.size().y;
            }
        }
    }
}

}  // namespace
}  // namespace zv::game::test
