// The cut-scene mover: steady motion in game time (a fifth as far in slow motion), and every
// showing starts again from where it was first shown.
#include <gtest/gtest.h>

#include "game/gameplay/missions/CutSceneMover.h"
#include "tests/game/gameplay/missions/MissionsTestSupport.h"

namespace zv::game::test {
namespace {

class CutSceneMoverTest : public MissionsTest {};

TEST_F(CutSceneMoverTest, ItMovesInGameTimeAndStartsAgainFromItsFirstPoseWhenShownAgain) {
    GameObject& rig = world().createObject("Rig");
    GameObject& car = world().createObject("IntroCar", &rig);
    car.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    car.addComponent<CutSceneMover>().velocity = {0.0f, 0.0f, 12.0f};
    seconds(1.0);
    EXPECT_NEAR(car.transform().localPosition().z, 12.0f, 0.25f);
    world().time().setTimeScale(0.2f);
    seconds(1.0);
    EXPECT_NEAR(car.transform().localPosition().z, 14.4f, 0.25f) << "slow motion moves it a fifth as far";
    EXPECT_FLOAT_EQ(car.transform().localPosition().x, 10.0f);

    rig.setActive(false);
    rig.setActive(true);
    EXPECT_EQ(car.transform().localPosition(), glm::vec3(10.0f, 0.0f, 0.0f)) << "the intro plays from its start";
}

}  // namespace
}  // namespace zv::game::test
