// Scene and prefab files that would exhaust memory or escape the content folder are refused with
// one line: prefab bombs, deep prefab chains, FIFOs and links that lead out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/core/PrefsTestSupport.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneFile.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Parses scene files from a scratch content folder without building a world. A second scratch
// folder holds the files that links lead out to.
class SceneFileLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An output stream does not create missing folders, so both must exist before write is
        // called.
        fs::create_directories(content_ / "scenes");
        fs::create_directories(content_ / "prefabs");
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(content_ / rel) << text; }
    // Gives the text of the LoadError, or "(loaded)" when parsing succeeds, so that both results
    // can be compared as plain strings. Any other exception passes through and fails the test.
    std::string refusal(const std::string& scene) {
        SceneLibrary library(content_.path());
        try {
            library.parseScene(scene);
        } catch (const LoadError& e) {
            return e.what();
        }
        return "(loaded)";
    }
    prefs_test::ScratchDir content_, outside_;
};

TEST_F(SceneFileLimitsTest, APrefabBombIsRefusedBeforeItIsBuilt) {
    // Seven files under 1 KB, each instancing the one before ten times: 10^6 objects if expanded.
    write("prefabs/p0.json", R"({"prefab": {"name": "Leaf"}})");
    // Each file is one root with ten copies of the file before it: p1 makes 11 objects, p2 111, p3
    // 1,111, p4 11,111 and p5 111,111.
    for (int k = 1; k <= 6; ++k) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + R"({"instance": "prefabs/p)" + std::to_string(k - 1) + R"(.json"})";
        write("prefabs/p" + std::to_string(k) + ".json", R"({"prefab": {"children": [)" + children + "]}}");
    }
    write("scenes/Bomb.json", R"({"scene": "Bomb", "objects": [{"instance": "prefabs/p6.json"}]})");
    // The scene asks for p6, but the limit is already passed inside p5. Its root and nine copies
    // of p4 make 1 + 9 × 11,111 = 100,000, which is still allowed, so the tenth child, index 9, is
    // the one refused.
    EXPECT_EQ(refusal("Bomb"),
              "prefabs/p5.json: /prefab/children/9: makes more than 100000 objects once its prefab instances are expanded");

    // Four levels (11,111 objects) is a big scene, not a bomb.
    write("scenes/Big.json", R"({"scene": "Big", "objects": [{"instance": "prefabs/p4.json"}]})");
    SceneLibrary library(content_.path());
    EXPECT_EQ(library.parseScene("Big")->objectCount, 11111u);
}

TEST_F(SceneFileLimitsTest, PrefabChainsStopAtTheirNestingLimit) {
    // c0 ends the chain and each later file instances the one before it, so c17 opens a chain of
    // 18 files, past the limit of 16.
    for (int k = 0; k <= 17; ++k) {
        const std::string body = k == 0 ? R"({"name": "End"})"
                                        : R"({"children": [{"instance": "prefabs/c)" + std::to_string(k - 1) + R"(.json"}]})";
        write("prefabs/c" + std::to_string(k) + ".json", R"({"prefab": )" + body + "}");
    }
    write("scenes/Chain.json", R"({"scene": "Chain", "objects": [{"instance": "prefabs/c17.json"}]})");
    // Only the end of the message is compared, so the test does not fix which file of the chain is
    // named.
    EXPECT_NE(refusal("Chain").find("/prefab/children/0/instance: prefabs nest deeper than 16 files"), std::string::npos)
        << refusal("Chain");
}

TEST_F(SceneFileLimitsTest, FifosAndLinksOutOfTheContentFolderAreRefused) {
    // Opening a FIFO for reading blocks until a writer comes, and here none does. The kind of file
    // has to be checked before it is opened, or the test would hang.
    ASSERT_EQ(::mkfifo((content_ / "scenes/Pipe.json").c_str(), 0600), 0);
    std::ofstream(outside_ / "Foreign.json") << R"({"scene": "Foreign", "objects": []})";
    // The link itself lies inside the content folder; only its target is outside, so the name
    // alone does not show that it leads out.
    fs::create_symlink(outside_ / "Foreign.json", content_ / "scenes/Foreign.json");
    write("scenes/Real.json", R"({"scene": "Alias", "objects": []})");  // loaded under the link's name
    fs::create_symlink(content_ / "scenes/Real.json", content_ / "scenes/Alias.json");
    struct Case {
        const char* scene;
        const char* says;
    };
    const Case cases[] = {
        {"Pipe", "scenes/Pipe.json: is not a regular file (a FIFO)"},
        {"Foreign", "scenes/Foreign.json: leads out of the content folder (through a symbolic link)"},
        {"Alias", "(loaded)"},  // a link that stays inside is fine
        {"Missing", "scenes/Missing.json: there is no scene named \"Missing\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(refusal(c.scene), c.says);
    }

    // A scenes folder that is itself a link to elsewhere.
    prefs_test::ScratchDir linked;
    fs::create_directories(outside_ / "scenes");
    std::ofstream(outside_ / "scenes/Away.json") << R"({"scene": "Away", "objects": []})";
    // Here the file is a regular one and the link is a folder above it, so looking at the last
    // part of the path alone would miss it.
    fs::create_symlink(outside_ / "scenes", linked / "scenes");
    SceneLibrary library(linked.path());
    try {
        library.parseScene("Away");
        // Reached only when parseScene returns without throwing, which would otherwise let the
        // test pass unnoticed.
        ADD_FAILURE() << "a scene outside the content folder loaded";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "scenes/Away.json: leads out of the content folder (through a symbolic link)");
    }
}

}  // namespace
}  // namespace zv
