#pragma once
// The level list: ten level buttons, open up to the number of levels the player has earned
// ("UnlockedLevels"), locked beyond. Picking a level stores it and shows Next; Next loads the scene
// the stored mode plays in and asks for the start video ad; Back returns to the main menu.
#include <algorithm>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
namespace ui {
class MenuNavigator;
class Text;
}  // namespace ui
}  // namespace zv

namespace zv::game {

class SelectionSceneButtons : public Component {
public:
    // ---- run-time ----
    /// The level buttons of the layout in use, index = level number.
    std::vector<Ref<GameObject>> LevelButtons;

    // ---- designer-set ----
    /// Alternative layouts of the grid, each the parent of a full set of buttons; element 0 is used.
    std::vector<Ref<GameObject>> LevelButtonStyleParents;
    /// Shown once a level is picked.
    Ref<GameObject> nextButton;
    /// Names the picked level ("LEVEL 3"); may be empty.
    Ref<ui::Text> pickedLevelText;
    /// The screen's key and pad navigation; its first selection becomes the newest open level, and
    /// a level picked with keys or the pad hands the selection to Next. May be empty.
    Ref<ui::MenuNavigator> navigator;

    // ---- run-time ----
    int sLevelNo = 0;
    int TotalLevels = 10;
    int UnlockedLevelsCount = 1;
    Ref<GameObject> LevelButtonsParent;

    static constexpr int kTotalLevels = 10;
    /// What Next loads for a mode: "Gameplay" for career, "Driftplay" for any other.
    static const char* nextSceneFor(int mode);
    /// The open-level count a stored value stands for: at least 1.
    static int openLevelCount(int stored) { return stored < 1 ? 1 : stored; }

    void onStart() override;

    void LevelDidSelected(int no);
    void NextButtonPressed();
    void BackButtonPress();

private:
    void collectButtons();
};

}  // namespace zv::game
