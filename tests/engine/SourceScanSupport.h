#pragma once
// For the tests that read the source tree as text (the layering and the static accessor scans):
// every line of every source and header under engine/, packages/ and game/, and a way to write a
// small fixture tree that shows what a scan catches.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zv::testing {

struct SourceFile {
    const char* path;  ///< from the tree's root
    const char* text;
};

/// Calls `visit(path from root, line number from 1, line)` for every line of every .h and .cpp
/// under `root`/engine, packages and game, folder by folder, files in path order.
inline void forEachSourceLine(const std::filesystem::path& root,
                              const std::function<void(const std::string&, int, const std::string&)>& visit) {
    namespace fs = std::filesystem;
    for (const char* top : {"engine", "packages", "game"}) {
        std::error_code ec;
        if (!fs::is_directory(root / top, ec)) continue;
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(root / top))
            if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string rel = fs::relative(file, root).generic_string();
            std::ifstream in(file);
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) visit(rel, n, line);
        }
    }
}

/// A fresh folder under the temporary folder holding `files`.
inline std::filesystem::path writeSourceTree(const std::string& name, const std::vector<SourceFile>& files) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() /
                          (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    for (const SourceFile& f : files) {
        fs::create_directories((root / f.path).parent_path());
        std::ofstream(root / f.path) << f.text;
    }
    return root;
}

}  // namespace zv::testing
