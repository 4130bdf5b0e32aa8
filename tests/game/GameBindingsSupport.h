#pragma once
// The game's own bindings file (content/input/bindings.json) in the input, as the input module
// loads it in a real run: game tests press the keys a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/ActionMap.h"
#include "engine/input/Input.h"

namespace zv::game::test {

inline ActionMap gameBindings() {
    const std::filesystem::path file = std::filesystem::path(ZV_SOURCE_DIR) / "content" / "input" / "bindings.json";
    std::ifstream in(file);
    ActionMap map;
    std::string error;
    if (!map.load(nlohmann::json::parse(in), file.string(), error)) ADD_FAILURE() << error;
    return map;
}

inline void useGameBindings(Input& input) { input.setActions(gameBindings()); }

}  // namespace zv::game::test
