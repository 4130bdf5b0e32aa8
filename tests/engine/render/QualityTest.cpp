// Graphics quality presets and window settings.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/Quality.h"
#include "engine/render/Window.h"

namespace zv {
namespace {

TEST(Quality, SixPresetsFromLightToFine) {
    auto names = Quality::names();
    ASSERT_EQ(names.size(), 6u);
    EXPECT_FALSE(Quality::level(0).shadows);
    EXPECT_TRUE(Quality::level(5).shadows);
    for (int i = 1; i < Quality::kCount; ++i) {
        EXPECT_GE(Quality::level(i).drawDistance, Quality::level(i - 1).drawDistance);
        EXPECT_GE(Quality::level(i).msaa, Quality::level(i - 1).msaa);
    }
}

TEST(Quality, OutOfRangeIndicesAreClampedWithOneLogLine) {
    struct Case {
        int asked, used;
        int lines;
    };
    const Case cases[] = {{2, 2, 0}, {9, 5, 1}, {-3, 0, 1}, {5, 5, 0}};
    for (const auto& c : cases) {
        log::clearHistory();
        EXPECT_EQ(Quality::set(c.asked), c.used);
        EXPECT_EQ(Quality::current(), c.used);
        EXPECT_EQ(log::count("graphics quality"), c.lines) << c.asked;
    }
    Quality::set(3);
}

TEST(Quality, SwitchingChangesTheVersionRenderTargetsFollow) {
    Quality::set(1);
    uint64_t v = Quality::version();
    Quality::set(4);
    EXPECT_GT(Quality::version(), v);
    v = Quality::version();
    Quality::set(4);
    EXPECT_EQ(Quality::version(), v);
    Quality::set(3);
}

TEST(WindowSettings, SizeTextIsWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    const Case cases[] = {{"1280x720", true, 1280, 720}, {"800x600", true, 800, 600}, {"0x600", false, 0, 0},
                          {"-5x600", false, 0, 0},       {"1280", false, 0, 0},       {"1280x720x3", false, 0, 0},
                          {"big", false, 0, 0}};
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(parseWindowSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(glm::ivec2(w, h), glm::ivec2(c.w, c.h));
        }
    }
}

TEST(WindowSettings, FlagsMapToOptions) {
    Settings s;
    WindowOptions d = WindowOptions::fromSettings(s);
    EXPECT_TRUE(d.fullscreen) << "desktop fullscreen by default";
    EXPECT_TRUE(d.vsync);
    EXPECT_EQ(d.title, "Zelvora");
    s.set("windowed", true);
    s.set("size", "1024x576");
    s.set("vsync", false);
    WindowOptions o = WindowOptions::fromSettings(s);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_FALSE(o.vsync);
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 576);
    log::clearHistory();
    s.set("size", "huge");
    WindowOptions bad = WindowOptions::fromSettings(s);
    EXPECT_EQ(bad.width, 1280);
    EXPECT_TRUE(log::contains("window size \"huge\""));
}

}  // namespace
}  // namespace zv
