// The desktop keys in a real window (under the virtual display): F12 saves the shown frame in the
// pictures folder, F11 and Alt+Enter switch between fullscreen and a window. Scripted keys take
// the same path through the window's code as a keyboard's.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RunGame.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

class DesktopKeysTest : public GameScriptTest {};

TEST_F(DesktopKeysTest, ScreenshotAndFullscreenKeys) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the test command runs one)";
    const fs::path pictures = tmp_ / "Pictures";
    setenv("ZELVORA_PICTURES_DIR", pictures.c_str(), 1);
    const fs::path script = tmp_ / "keys.json";
    std::ofstream(script) << R"([
        {"wait": 0.3},
        {"key": "F12", "action": "press"}, {"wait": 0.3},
        {"expect_log": "screenshot saved to )" + pictures.string() + R"(/zelvora-"},
        {"key": "F11", "action": "press"}, {"wait": 0.3},
        {"expect_log": "window: fullscreen"},
        {"key": "Left Alt", "action": "hold"}, {"key": "Return", "action": "press"},
        {"key": "Left Alt", "action": "release"}, {"wait": 0.3},
        {"expect_log": "window: windowed"}])";
    WindowedRunLeakCheckOff windowed;
    auto r = runGame("--scene CityPreview --windowed --size 640x360 --data-dir " + (tmp_ / "data").string() +
                     " --script " + script.string());
    unsetenv("ZELVORA_PICTURES_DIR");
    ASSERT_EQ(r.code, 0) << r.out;
    std::vector<fs::path> shots;
    for (auto& e : fs::directory_iterator(pictures)) shots.push_back(e.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].extension(), ".png");
    // A PNG of the window's size: the signature, then the header's width and height.
    std::ifstream in(shots[0], std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    EXPECT_EQ(be32(16), 640);
    EXPECT_EQ(be32(20), 360);
}

}  // namespace
}  // namespace zv::test
