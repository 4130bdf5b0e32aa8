// The mobile port's path, run on the desktop: with "gles" set the window asks for an OpenGL ES 3.0
// context and every shader is built as GLSL ES 3.00; the city at night must come out as it does
// through desktop OpenGL.
#include <stb_image.h>

#include <cmath>
#include <cstdlib>

#include "RunGame.h"

namespace zv::test {
namespace {

class GlesPathTest : public GameScriptTest {};

TEST_F(GlesPathTest, TheCityRendersThroughGlEsAsThroughDesktopGl) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the test command runs one)";
    WindowedRunLeakCheckOff windowed;
    std::string shots[2];
    for (int es = 0; es < 2; ++es) {
        shots[es] = (tmp_ / (es ? "es.png" : "desktop.png")).string();
        auto r = runGame("--scene CityPreviewNight --windowed --size 480x270 --frames 30 --data-dir " +
                         (tmp_ / "data").string() + " --set gles=" + (es ? "true" : "false") + " --screenshot " + shots[es]);
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_EQ(r.out.find("OpenGL ES") != std::string::npos, es == 1) << r.out;
    }
    int w[2], h[2], n;
    unsigned char* px[2];
    for (int i = 0; i < 2; ++i) {
        px[i] = stbi_load(shots[i].c_str(), &w[i], &h[i], &n, 3);
        ASSERT_NE(px[i], nullptr) << shots[i];
    }
    ASSERT_EQ(w[0], w[1]);
    ASSERT_EQ(h[0], h[1]);
    double diff = 0.0, light = 0.0;
    size_t count = static_cast<size_t>(w[0]) * static_cast<size_t>(h[0]) * 3;
    for (size_t i = 0; i < count; ++i) {
        diff += std::abs(static_cast<int>(px[0][i]) - static_cast<int>(px[1][i]));
        light += px[1][i];
    }
    stbi_image_free(px[0]);
    stbi_image_free(px[1]);
    EXPECT_GT(light / static_cast<double>(count), 10.0) << "the ES frame is not black";
    EXPECT_LT(diff / static_cast<double>(count), 2.0) << "mean difference per channel, of 255";
}

}  // namespace
}  // namespace zv::test
