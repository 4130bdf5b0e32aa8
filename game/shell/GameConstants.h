#pragma once
// Names shared across the game shell: preference keys (coins, progress, selections, audio and quality
// settings) and the names of the game's screens. Each value is exactly its own name, because these
// strings are the keys already written in players' saved preferences; renaming one loses that setting.
namespace zv::game {

class GameConstants {
public:
    // Progress and economy.
    static constexpr const char* TotalCoins = "TotalCoins";
    static constexpr const char* RateUsCount = "RateUsCount";
    static constexpr const char* TotalLevels = "TotalLevels";
    static constexpr const char* UnlockedLevels = "UnlockedLevels";

    // What the player picked last time.
    static constexpr const char* SelectedMode = "SelectedMode";
    static constexpr const char* SelectedSeason = "SelectedSeason";
    static constexpr const char* SelectedDayTime = "SelectedDayTime";
    static constexpr const char* SelectedVehicle = "SelectedVehicle";
    static constexpr const char* SelectedEnvironment = "SelectedEnvironment";
    // The missing "r" is in the key players already have saved; keep it.
    static constexpr const char* SelectedLevelCareeMode = "SelectedLevelCareeMode";
    static constexpr const char* SelectedLevelParkingMode = "SelectedLevelParkingMode";

    // Screens.
    static constexpr const char* Splash = "Splash";
    static constexpr const char* MainMenu = "MainMenu";
    static constexpr const char* VehicleSelection = "VehicleSelection";
    static constexpr const char* LevelSelection = "LevelSelection";
    static constexpr const char* Gameplay = "Gameplay";
    static constexpr const char* Driftplay = "Driftplay";

    // Settings.
    static constexpr const char* Music = "Music";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* QualityLevel = "QualityLevel";
};

}  // namespace zv::game
