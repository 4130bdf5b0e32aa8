// The shell's key and screen names are stored in players' preferences: each must stay exactly its name.
#include <gtest/gtest.h>

#include <string_view>

#include "game/shell/GameConstants.h"

namespace zv::game {
namespace {

// Compares the text held by each listed constant with the constant's own identifier, so changing
// one without the other fails.
TEST(GameConstantsTest, EveryNameIsItsOwnValue) {
// The name is used twice, once as the constant and once turned into a string by the preprocessor,
// so the expected text is never typed by hand. A new constant is checked only once it has a row
// here.
#define ZV_NAME_ROW(name) \
    { GameConstants::name, #name }
    const struct {
        std::string_view value;
        std::string_view name;
    } rows[] = {
        ZV_NAME_ROW(TotalCoins),
        ZV_NAME_ROW(RateUsCount),
        ZV_NAME_ROW(TotalLevels),
        ZV_NAME_ROW(SelectedMode),
        ZV_NAME_ROW(UnlockedLevels),
        ZV_NAME_ROW(SelectedSeason),
        ZV_NAME_ROW(SelectedDayTime),
        ZV_NAME_ROW(SelectedVehicle),
        ZV_NAME_ROW(SelectedEnvironment),
        ZV_NAME_ROW(SelectedLevelCareeMode),
        ZV_NAME_ROW(SelectedLevelParkingMode),
        ZV_NAME_ROW(Splash),
        ZV_NAME_ROW(MainMenu),
        ZV_NAME_ROW(VehicleSelection),
        ZV_NAME_ROW(LevelSelection),
        ZV_NAME_ROW(Gameplay),
        ZV_NAME_ROW(Driftplay),
        ZV_NAME_ROW(Music),
        ZV_NAME_ROW(Sound),
        ZV_NAME_ROW(QualityLevel),
    };
#undef ZV_NAME_ROW
    for (const auto& r : rows) EXPECT_EQ(r.value, r.name);
}

}  // namespace
}  // namespace zv::game
