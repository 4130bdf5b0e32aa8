// Graphics quality: the presets of content/render/quality.json (a bad file refused with one line
// naming the value), the world's choice among them, and window settings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/Quality.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "tests/engine/render/QualityTestSupport.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The shipped presets, read as a run reads them.
QualityPresets shipped() {
    // A file that fails to load is recorded as a failed check and the default presets are
    // returned, so the calling test still runs on. EXPECT is used because the ASSERT macros of
    // GoogleTest return without a value and so cannot stand in a function that returns one.
    std::string error;
    auto presets = readQualityPresets(qualityFileIn(test::shippedContent()), error);
    EXPECT_TRUE(presets) << error;
    return presets.value_or(QualityPresets{});
}

TEST(Quality, TheShippedFileGivesSixPresetsFromLightToFine) {
    const QualityPresets presets = shipped();
    const Quality q(presets);
    EXPECT_EQ(q.names(), (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
    EXPECT_FALSE(q.level(0).shadows);
    EXPECT_TRUE(q.level(5).shadows);
    EXPECT_LT(q.level(0).renderScale, 1.0f) << "the lightest draws the scene below the window's size";
    EXPECT_FALSE(q.level(0).trilinear);
    // Starts at 1 because each preset is compared with the one before it. Draw distance, samples
    // and render scale may stay equal from one step to the next; only the detail scale must
    // strictly grow.
    for (int i = 1; i < Quality::kCount; ++i) {
        SCOPED_TRACE(q.level(i).name);
        EXPECT_GE(q.level(i).drawDistance, q.level(i - 1).drawDistance);
        EXPECT_GE(q.level(i).msaa, q.level(i - 1).msaa);
        EXPECT_GE(q.level(i).renderScale, q.level(i - 1).renderScale);
        EXPECT_GT(q.level(i).detailScale, q.level(i - 1).detailScale) << "a finer preset keeps detail further out";
        // Shadow sizes are compared only once the lighter preset has shadows, as its values mean
        // nothing for the order while shadows are off. From the first preset with shadows on, the
        // finer ones must keep them.
        if (q.level(i - 1).shadows) {
            EXPECT_TRUE(q.level(i).shadows);
            EXPECT_GE(q.level(i).shadowResolution, q.level(i - 1).shadowResolution);
            EXPECT_GE(q.level(i).shadowDistance, q.level(i - 1).shadowDistance);
        }
    }
    // Until a setting or the player names one, a run draws at the start level.
    EXPECT_EQ(q.current(), Quality::kStartLevel);
    // Without an argument, level() gives the preset in use. This ties kStartLevel to index 3 of
    // the names above, so moving the start level or reordering the names fails here.
    EXPECT_EQ(q.level().name, "High");
}

TEST(Quality, OutOfRangeIndicesAreClampedWithOneLogLine) {
    Quality q(shipped());
    struct Case {
        int asked, used;
        int lines;
    };
    // Each row is the index asked for, the index used and the log lines expected: 9 drops to 5 and
    // -3 rises to 0 with one line each, while 5, the last valid index, passes silently.
    const Case cases[] = {{2, 2, 0}, {9, 5, 1}, {-3, 0, 1}, {5, 5, 0}};
    for (const auto& c : cases) {
        // Cleared for every row, so the count below belongs to this one call of set().
        log::clearHistory();
        EXPECT_EQ(q.set(c.asked), c.used);
        EXPECT_EQ(q.current(), c.used);
        EXPECT_EQ(log::count("graphics quality"), c.lines) << c.asked;
    }
    // Looking a preset up by index clamps the same way as set(): one step outside either end reads
    // the nearest preset.
    EXPECT_EQ(q.level(-1).name, "Very Low");
    EXPECT_EQ(q.level(6).name, "Ultra");
}

TEST(Quality, SwitchingChangesTheVersionRenderTargetsFollow) {
    Quality q(shipped());
    // Moves to a known level first, so that the change to 4 is a real one whatever the start level
    // is.
    q.set(1);
    uint64_t v = q.version();
    q.set(4);
    EXPECT_GT(q.version(), v);
    v = q.version();
    // Choosing the level already in use must leave the version alone, or whatever follows it would
    // rebuild for nothing.
    q.set(4);
    EXPECT_EQ(q.version(), v);
    // The player's scale changes the size drawn though the level stays 4, so it has to raise the
    // version too.
    q.setPlayerRenderScale(0.5f);
    EXPECT_GT(q.version(), v);
}

TEST(Quality, ThePlayersRenderScaleMultipliesThePresetsWithinAQuarterAndTwice) {
    Quality q(shipped());
    q.set(0);
    const float preset = q.level(0).renderScale;
    const struct {
        float player, drawn;
    } cases[] = {
        {1.0f, preset},
        {0.8f, preset * 0.8f},
        {0.1f, 0.25f},          // the product stops at a quarter of the window
        {3.0f, preset * 2.0f},  // the player's own scale stops at twice the preset's
    };
    // Two limits apply in turn. The player's scale is capped first: 3 counts as 2, giving twice
    // the preset's. The product is then held at 0.25 or more: this preset's scale is below 1, so a
    // tenth of it falls under that and is raised.
    for (const auto& c : cases) {
        q.setPlayerRenderScale(c.player);
        // level() includes the player's scale, while level(0) reads the same preset without it.
        // Mixing the two up would let the player's factor be applied twice.
        EXPECT_FLOAT_EQ(q.level().renderScale, c.drawn) << c.player;
        EXPECT_FLOAT_EQ(q.level(0).renderScale, preset) << "the preset itself stays as the file gives it";
    }
}

TEST(Quality, TheWorldOwnsItsQualityMadeFromItsContentFolder) {
    World world;
    std::string error;
    Quality* q = Quality::provideFromContent(world, test::shippedContent(), error);
    ASSERT_NE(q, nullptr) << error;
    EXPECT_EQ(world.service<Quality>(), q);
    // Level 1 differs from the start level, so the last check can tell a service left untouched
    // from one made afresh or reset by the failed call.
    q->set(1);
    // A folder without presets leaves the world's quality as it was.
    EXPECT_EQ(Quality::provideFromContent(world, fs::temp_directory_path() / "zv-no-such-content", error), nullptr);
    EXPECT_NE(error.find("render/quality.json: cannot open it"), std::string::npos) << error;
    EXPECT_EQ(world.service<Quality>(), q);
    EXPECT_EQ(world.service<Quality>()->current(), 1);
}

TEST(QualityFile, ABadFileIsRefusedWithOneLine) {
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    const fs::path file = fs::temp_directory_path() / ("zv-quality-" + std::to_string(::getpid()) + ".json");
    const json good = [] {
        std::ifstream in(qualityFileIn(test::shippedContent()));
        return json::parse(in);
    }();
    // Works on a fresh copy of the good file, so each text has a single fault. A pointer to an
    // existing key replaces its value; one to a missing key, such as /levels or /presets/0/bloom,
    // adds it.
    auto with = [&](const std::string& pointer, json value) {
        json j = good;
        j[json::json_pointer(pointer)] = std::move(value);
        return j.dump();
    };
    auto without = [&](int preset, const char* key) {
        json j = good;
        j["presets"][preset].erase(key);
        return j.dump();
    };
    json five = good;
    five["presets"].erase(5);
    json swapped = good;
    // Puts High before Medium; the first name out of place is then at index 2, which is where the
    // error must point.
    std::swap(swapped["presets"][2], swapped["presets"][3]);
    const std::string f = file.string();
    // Each line is the start of the expected error. The shadow rules depend on the preset: with
    // shadows on, 1000 fails as no power of two and 16384 as too large, while preset 0 is only
    // held to 0 to 8192. The value 1e39 is valid JSON but beyond a float's largest, about 3.4e38,
    // and twenty nested lists pass the limit of 16.
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"{\"presets\": [", f + ": is not valid JSON"},
        {"[]", f + ": expected an object with a \"presets\" list, found a list of 0"},
        {"{}", f + ": /presets: expected a list of presets, found nothing"},
        {"{\"presets\": {}}", f + ": /presets: expected a list of presets, found an object"},
        {with("/levels", json::array()), f + ": /levels: expected only the key presets, found \"levels\""},
        {five.dump(), f + ": /presets: expected 6 presets (\"Very Low\" to \"Ultra\"), found a list of 5"},
        {with("/presets/1", 3), f + ": /presets/1: expected an object of fields, found the number 3"},
        {without(4, "msaa"), f + ": /presets/4/msaa: expected an integer, found nothing"},
        {without(0, "trilinear"), f + ": /presets/0/trilinear: expected true or false, found nothing"},
        {without(2, "name"), f + ": /presets/2/name: expected a text, found nothing"},
        {with("/presets/0/bloom", true), f + ": /presets/0/bloom: expected a known field, found an unknown field \"bloom\""},
        {with("/presets/3/drawDistance", "far"), f + ": /presets/3/drawDistance: expected a number, found the text \"far\""},
        {with("/presets/3/msaa", 4.5), f + ": /presets/3/msaa: expected an integer, found the number 4.5"},
        {with("/presets/1/shadows", 0), f + ": /presets/1/shadows: expected true or false, found the number 0"},
        {swapped.dump(), f + ": /presets/2/name: expected \"Medium\" (the presets go from \"Very Low\" to \"Ultra\" in this order), found the text \"High\""},
        {with("/presets/5/name", "Ultra "), f + ": /presets/5/name: expected \"Ultra\" (the presets go from \"Very Low\" to \"Ultra\" in this order), found the text \"Ultra \""},
        {with("/presets/2/shadowResolution", 1000), f + ": /presets/2/shadowResolution: expected a power of two from 256 to 8192 (the preset has shadows), found the number 1000"},
        {with("/presets/5/shadowResolution", 16384), f + ": /presets/5/shadowResolution: expected a power of two from 256 to 8192 (the preset has shadows), found the number 16384"},
        {with("/presets/0/shadowResolution", -1), f + ": /presets/0/shadowResolution: expected 0 to 8192, found the number -1"},
        {with("/presets/3/shadowDistance", 0), f + ": /presets/3/shadowDistance: expected a distance above 0 m (the preset has shadows), found the number 0"},
        {with("/presets/1/shadowDistance", -5), f + ": /presets/1/shadowDistance: expected 0 m or more, found the number -5"},
        {with("/presets/4/msaa", 3), f + ": /presets/4/msaa: expected 0 (off), 2, 4 or 8 samples, found the number 3"},
        {with("/presets/4/msaa", 16), f + ": /presets/4/msaa: expected 0 (off), 2, 4 or 8 samples, found the number 16"},
        {with("/presets/0/renderScale", 0.1), f + ": /presets/0/renderScale: expected a scale from 0.25 to 2, found the number 0.1"},
        {with("/presets/0/renderScale", 2.5), f + ": /presets/0/renderScale: expected a scale from 0.25 to 2, found the number 2.5"},
        {with("/presets/1/drawDistance", 0), f + ": /presets/1/drawDistance: expected a distance above 0 m, found the number 0"},
        {with("/presets/1/drawDistance", 1e39), f + ": /presets/1/drawDistance: expected a number within the float range, found the number 1e+39"},
        {without(3, "detailScale"), f + ": /presets/3/detailScale: expected a number, found nothing"},
        {with("/presets/0/detailScale", 0.2), f + ": /presets/0/detailScale: expected a scale from 0.25 to 8, found the number 0.2"},
        {with("/presets/5/detailScale", 9), f + ": /presets/5/detailScale: expected a scale from 0.25 to 8, found the number 9"},
        {std::string(20, '[') + std::string(20, ']'), f + ": nests deeper than 16 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read below.
        std::ofstream(file, std::ios::trunc) << c.text;
        std::string error;
        EXPECT_FALSE(readQualityPresets(file, error));
        // Only the beginning is compared, so a message may go on after the expected text, as long
        // as it stays on one line.
        EXPECT_EQ(error.substr(0, c.line.size()), c.line) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // Not a file: a folder under its name is refused at once.
    fs::remove(file);
    // The file had to be removed first, since a folder cannot be created where a regular file has
    // the name.
    fs::create_directories(file);
    std::string error;
    EXPECT_FALSE(readQualityPresets(file, error));
    EXPECT_NE(error.find(f + ": is not a regular file"), std::string::npos) << error;
    // Also removes an empty folder, so nothing is left behind in the temporary directory.
    fs::remove(file);
}

TEST(WindowSettings, SizeTextIsWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // Refused are a zero or negative side, a missing height, text after the height and text
    // without numbers.
    const Case cases[] = {{"1280x720", true, 1280, 720}, {"800x600", true, 800, 600}, {"0x600", false, 0, 0},
                          {"-5x600", false, 0, 0},       {"1280", false, 0, 0},       {"1280x720x3", false, 0, 0},
                          {"big", false, 0, 0}};
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(parseWindowSize(c.text, w, h), c.ok) << c.text;
        // Sizes are compared only for accepted texts; the zeros in the refused rows are
        // placeholders, and what the outputs hold after a refusal is left open.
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
    // The setting is the inverse of the option: windowed on means fullscreen off.
    s.set("windowed", true);
    s.set("size", "1024x576");
    s.set("vsync", false);
    WindowOptions o = WindowOptions::fromSettings(s);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_FALSE(o.vsync);
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 576);
    // Drops earlier lines, so the warning found below must come from reading the bad size.
    log::clearHistory();
    s.set("size", "huge");
    WindowOptions bad = WindowOptions::fromSettings(s);
    // An unreadable size falls back to the default width of 1280, not to the 1024 that was set
    // before it.
    EXPECT_EQ(bad.width, 1280);
    EXPECT_TRUE(log::contains("window size \"huge\""));
}

}  // namespace
}  // namespace zv
