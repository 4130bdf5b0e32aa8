// A wheel's minGroundMass as a scene file gives it: a mass of 0 or more reaches the wheel, anything
// else refuses the scene with one line naming the value.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace zv::test {
namespace {

class WheelColliderLoadTest : public WorldTest {
protected:
    /// A scene of one wheel with this minGroundMass (JSON text); the wheel once loaded, or nullptr.
    WheelCollider* load(const std::string& name, const std::string& value) {
        writeScene(name, R"([{"name": "wheel", "components": [{"type": "WheelCollider", "fields": {"minGroundMass": )" +
                             value + "}}]}]");
        if (!world().loadSceneNow(name)) return nullptr;
        return world().find("wheel")->getComponent<WheelCollider>();
    }
};

TEST_F(WheelColliderLoadTest, MinGroundMassIsAMassOfZeroOrMore) {
    for (const auto& [text, value] : {std::pair{"0", 0.0f}, {"50", 50.0f}, {"1300.5", 1300.5f}}) {
        WheelCollider* w = load("Good", text);
        ASSERT_NE(w, nullptr) << text;
        EXPECT_EQ(w->minGroundMass, value);
    }
    const std::pair<const char*, const char*> bad[] = {
        {"-1", ": expected a mass in kg, 0 or more, found the number -1"},
        {"\"heavy\"", ": expected a number, found the text \"heavy\""},
    };
    for (const auto& [text, expect] : bad) {
        SCOPED_TRACE(text);
        log::clearHistory();
        EXPECT_EQ(load("Bad", text), nullptr);
        const auto lines = log::lines();
        ASSERT_EQ(lines.size(), 1u);
        const std::string want = std::string("/objects/0/components/0/fields/minGroundMass") + expect;
        EXPECT_NE(lines[0].find(want), std::string::npos) << lines[0] << "\nwanted: " << want;
        EXPECT_EQ(world().activeSceneName(), "Good");
    }
}

}  // namespace
}  // namespace zv::test
