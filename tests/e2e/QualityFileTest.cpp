// The graphics presets file from outside: a broken content/render/quality.json is one line from
// `--check` (exit 2), and the game refuses to start on it with the same line instead of drawing at
// figures nobody chose.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/RunGame.h"

namespace {

namespace fs = std::filesystem;

// Runs the built game against a private copy of the content tree, so a preset can be spoiled
// without touching the files other tests read. The test changes one value through the JSON parser,
// then expects the same message from a check run and a headless start, and last deletes the file.
class QualityFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp_ = fs::temp_directory_path() / ("zv-quality-file-" + std::to_string(getpid()));
        // A leftover folder from an earlier process with the same id would make the recursive copy
        // below throw on files that already exist.
        fs::remove_all(tmp_);
        fs::create_directories(tmp_);
        setenv("ALSOFT_DRIVERS", "null", 0);
        fs::copy(fs::path(ZV_TEST_BINARY_DIR) / "content", content(), fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(tmp_); }
    fs::path content() const { return tmp_ / "content"; }
    fs::path file() const { return content() / "render" / "quality.json"; }
    fs::path tmp_;
};

TEST_F(QualityFileTest, ABrokenFileIsNamedByTheCheckAndStopsTheGame) {
    nlohmann::json j;
    {
        std::ifstream in(file());
        j = nlohmann::json::parse(in);
    }
    // The file stays valid JSON, so only the check of the value itself can reject it; index 4 here
    // must match the /presets/4/msaa path expected below.
    j["presets"][4]["msaa"] = 3;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game reads it.
    std::ofstream(file(), std::ios::trunc) << j.dump(2);
    const std::string line = file().string() + ": /presets/4/msaa: expected 0 (off), 2, 4 or 8 samples, found the number 3";

    const zv::test::GameRun check = zv::test::runGame("--check --content " + content().string());
    EXPECT_EQ(check.code, 2) << check.out;
    EXPECT_NE(check.out.find(line), std::string::npos) << check.out;

    const zv::test::GameRun game = zv::test::runGame("--headless --frames 2 --content " + content().string() +
                                                     " --data-dir " + (tmp_ / "data").string());
    EXPECT_EQ(game.code, 2) << game.out;
    EXPECT_NE(game.out.find(line), std::string::npos) << game.out;

    fs::remove(file());
    const zv::test::GameRun missing = zv::test::runGame("--check --content " + content().string());
    EXPECT_EQ(missing.code, 2) << missing.out;
    EXPECT_NE(missing.out.find(file().string() + ": cannot open it"), std::string::npos) << missing.out;
}

}  // namespace
