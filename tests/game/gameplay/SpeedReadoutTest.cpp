// The speed as the player reads it: one decimal, halves away from zero, on the HUD and in the
// speed trap's message alike.
#include <gtest/gtest.h>

#include "game/gameplay/GameplayController.h"
#include "game/gameplay/SpeedReadout.h"
#include "game/gameplay/speedCheck.h"

namespace zv::game::test {
namespace {

TEST(SpeedReadoutTest, OneDecimalWithHalvesRoundedAwayFromZero) {
    struct Case {
        float kmh;
        const char* shown;
    };
    const Case cases[] = {{0.0f, "0.0"},   {0.25f, "0.3"}, {0.24f, "0.2"},   {2.5f, "2.5"},
                          {45.45f, "45.5"}, {59.96f, "60.0"}, {-0.04f, "0.0"}, {-0.25f, "-0.3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kmh);
        EXPECT_EQ(speedReadout(c.kmh), c.shown);
        EXPECT_EQ(GameplayController::speedLabel(c.kmh), c.shown) << "the HUD";
        EXPECT_EQ(speedCheck::tooSlowMessage(60.0f, c.kmh), std::string("Required Speed: 60    Your Speed: ") + c.shown);
    }
}

}  // namespace
}  // namespace zv::game::test
