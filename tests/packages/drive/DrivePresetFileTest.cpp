// The behaviour presets come from content/drive/presets.json: the shipped file gives the four
// presets in index order, a file's figures are the ones the cars use, and a bad file is refused
// with one line naming the place and what was wrong, the presets in use staying as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/World.h"
#include "packages/drive/DrivePreset.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Loads presets from the shipped file and from edited copies of it, and checks the figures, the
// error lines and what stays in use after a refusal. Tests change the parsed shipped JSON, write
// it to a temporary file and load that, so each edit is the one difference from a good file. The
// fixture loads the shipped presets before each test and deletes the temporary file after it.
const fs::path kShipped = fs::path(ZV_SOURCE_DIR) / "content";

// Parses the file afresh on each call, so a caller can edit its copy without touching another's.
json shipped() {
    std::ifstream in(DrivePreset::fileIn(kShipped));
    return json::parse(in);
}

struct PresetFileTest : ::testing::Test {
    // The test's name is part of the file name, which keeps tests of this fixture running side by
    // side from overwriting each other's file.
    fs::path file = fs::temp_directory_path() /
                    ("zv-presets-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
    DrivePresets presets;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(presets.loadFromContent(kShipped, error)) << error;
    }
    // Removing a file that does not exist is no error, so a test that wrote none passes through
    // here as well.
    void TearDown() override { fs::remove(file); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    void write(const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(PresetFileTest, TheShippedFileGivesTheFourPresetsInIndexOrder) {
    const char* names[] = {"simulator", "sport", "loose", "drift"};
    // The loop runs to kCount but the list has four names, so a higher count needs more names
    // here.
    for (int i = 0; i < DrivePreset::kCount; ++i) EXPECT_EQ(presets.forIndex(i).name, names[i]);
    // Out-of-range indices use the nearest preset.
    EXPECT_EQ(presets.forIndex(-1).name, "simulator");
    EXPECT_EQ(presets.forIndex(9).name, "drift");
    // The drift preset's tail lets go first: the lowest rear peak, and no stability help.
    const DrivePreset& drift = presets.forIndex(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(drift.rearSideways.extremumValue, presets.forIndex(i).rearSideways.extremumValue) << names[i];
    EXPECT_EQ(drift.stability, 0.0f);
    EXPECT_TRUE(presets.forIndex(0).antiLock);
}

TEST_F(PresetFileTest, TheCarsUseTheFiguresOfTheFileLoadedLast) {
    json j = shipped();
    j["presets"][1]["maxSteerAngle"] = 28.5;
    j["presets"][1]["rearSideways"]["extremumSlip"] = 6.25;
    j["presets"][1]["tractionControl"] = false;
    write(j.dump());
    std::string error;
    ASSERT_TRUE(presets.loadFile(file, error)) << error;
    EXPECT_FLOAT_EQ(presets.forIndex(1).maxSteerAngle, 28.5f);
    EXPECT_FLOAT_EQ(presets.forIndex(1).rearSideways.extremumSlip, 6.25f);
    EXPECT_FALSE(presets.forIndex(1).tractionControl);
}

TEST_F(PresetFileTest, ABadFileIsRefusedWithOneLineAndThePresetsInUseStay) {
    // Drops one field from the preset at index 2, which is why the expected place starts with
    // /presets/2.
    auto without = [](const char* key) {
        json j = shipped();
        j["presets"][2].erase(key);
        return j.dump();
    };
    // Assigning through a JSON pointer replaces a value or adds a missing key; the latter is how
    // the unknown "grip" field gets in.
    auto with = [](const std::string& pointer, json value) {
        json j = shipped();
        j[json::json_pointer(pointer)] = std::move(value);
        return j.dump();
    };
    json curveCut = shipped();
    curveCut["presets"][1]["rearSideways"].erase("stiffness");
    json three = shipped();
    three["presets"].erase(3);
    const std::string f = file.string();
    // Each line is the file, the JSON pointer to the place, then what was expected and found. The
    // pointer to the whole document is empty, hence the ": :" in the second case.
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"{\"presets\": [", f + ": is not valid JSON"},
        {"[]", f + ": : expected an object with a \"presets\" list, found a list of 0"},
        {"{\"presets\": {}}", f + ": /presets: expected a list of presets, found an object"},
        {three.dump(), f + ": /presets: expected 4 presets (simulator, sport, loose, drift), found a list of 3"},
        {without("torqueScale"), f + ": /presets/2/torqueScale: expected a number, found nothing"},
        {curveCut.dump(), f + ": /presets/1/rearSideways/stiffness: expected a number, found nothing"},
        {with("/presets/0/grip", 1.0), f + ": /presets/0/grip: expected a known field, found an unknown field \"grip\""},
        {with("/presets/3/maxSteerAngle", "wide"), f + ": /presets/3/maxSteerAngle: expected a number, found the text \"wide\""},
        {with("/presets/0/antiLock", 1), f + ": /presets/0/antiLock: expected true or false, found the number 1"},
    };
    // All cases share one set of presets, so a bad file that was partly taken over would also
    // upset the checks of later cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        write(c.text);
        std::string error;
        EXPECT_FALSE(presets.loadFile(file, error));
        // Compares the start of the message, which leaves room for further detail after it.
        EXPECT_EQ(error.substr(0, c.line.size()), c.line) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(presets.forIndex(3).name, "drift");
        EXPECT_FLOAT_EQ(presets.forIndex(3).maxSteerAngle, shipped()["presets"][3]["maxSteerAngle"].get<float>());
    }
    std::string error;
    EXPECT_FALSE(presets.loadFile(file.string() + ".missing", error));
    EXPECT_NE(error.find(".missing"), std::string::npos) << error;
}

TEST_F(PresetFileTest, EachWorldDrivesOnItsOwnPresets) {
    // One world's presets changed from a file; another world keeps the shipped ones.
    json j = shipped();
    j["presets"][1]["maxSteerAngle"] = 28.5;
    write(j.dump());
    // Nothing is loaded into the second world here; its presets have to come from the shipped file
    // by themselves.
    World changed, shippedWorld;
    std::string error;
    ASSERT_TRUE(DrivePresets::of(changed).loadFile(file, error)) << error;
    EXPECT_FLOAT_EQ(DrivePresets::of(changed).forIndex(1).maxSteerAngle, 28.5f);
    // The expected angle is read from the shipped file, so retuning the preset there does not
    // break this check.
    EXPECT_FLOAT_EQ(DrivePresets::of(shippedWorld).forIndex(1).maxSteerAngle,
                    shipped()["presets"][1]["maxSteerAngle"].get<float>());
    EXPECT_EQ(DrivePresets::of(shippedWorld).forIndex(3).name, "drift") << "read beside the program";
}

}  // namespace
}  // namespace zv
