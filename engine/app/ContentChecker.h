#pragma once
// `zelvora --check`: loads every scene and prefab of a content folder, resolves every reference and
// lists every problem (one line each) without running any game code.
#include <filesystem>
#include <string>
#include <vector>

namespace zv {

/// Returns the problems found ("scenes/MainMenu.json: /objects/2/...: expected ..., found ...").
std::vector<std::string> checkContent(const std::filesystem::path& contentRoot);

}  // namespace zv
