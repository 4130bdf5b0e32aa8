#pragma once
// One level of a level table: where the player's car starts, whether the level has a countdown and
// from what count, whether it counts checkpoints and how many, the objective shown at its start and
// the root of its own content. The career table of the "Gameplay" scene and the parking table of
// "Driftplay" are lists of these.
#include <string>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

struct LevelInfo {
    /// Start position and rotation of the player vehicle (an object placed in the scene).
    Ref<GameObject> playerPos;
    bool isTimedLevel = false;
    /// Countdown start, sixtieths of a second (9000 is 2 min 30 s).
    float levelTime = 0.0f;
    bool isCheckpointLevel = false;
    /// Shown after the slash of the checkpoint readout.
    int totalCheckPoints = 0;
    std::string levelObjective;
    /// Root of the level's own content: its missions, pickups, hazards and props.
    Ref<GameObject> LevelObject;

    static void reflect(FieldListBuilder<LevelInfo>& b) {
        b.field("playerPos", &LevelInfo::playerPos, Required);
        b.field("isTimedLevel", &LevelInfo::isTimedLevel);
        b.field("levelTime", &LevelInfo::levelTime);
        b.field("isCheckpointLevel", &LevelInfo::isCheckpointLevel);
        b.field("totalCheckPoints", &LevelInfo::totalCheckPoints);
        b.field("levelObjective", &LevelInfo::levelObjective);
        b.field("LevelObject", &LevelInfo::LevelObject, Required);
    }
};

}  // namespace zv::game
