// Materials: shared against own copies, properties by name, material files and their errors.
#include <gtest/gtest.h>
#include <unistd.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Module.h"
#include "engine/render/ContentPath.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/World.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Checks how renderers share or copy a Material, how its properties read by name, how material
// files load from JSON, and how Texture takes pixels and reports bad input. The first two tests
// work in memory; the fixture builds a content folder on disk around each file test. There write()
// stores a JSON body and loadMaterialFile() returns either a material or null with a reason in the
// error string. The tests match fragments of that reason, so the wording around them may change.
TEST(Material, OwnCopiesAreMadeOnFirstAccessAndSharedOnesStayShared) {
    registerAllTypes();
    World w;
    auto paint = std::make_shared<Material>("Paint");
    auto& a = w.createObject("a").addComponent<MeshRenderer>();
    auto& b = w.createObject("b").addComponent<MeshRenderer>();
    a.setSharedMaterial(paint);
    b.setSharedMaterial(paint);

    // Both renderers hold the same object, so a change made through the pointer shows in each.
    // Reading through sharedMaterial() makes no copy; only material() does.
    paint->setColor({0, 1, 0, 1});
    EXPECT_EQ(b.sharedMaterial()->color(), glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(a.hasOwnMaterials());

    Material* own = a.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, paint.get());
    EXPECT_EQ(own->name(), "Paint (Instance)");
    EXPECT_EQ(a.material(), own) << "the copy is made once";
    // Independence is checked both ways: red on the copy leaves the shared material green, and
    // then blue on the shared one leaves the copy red.
    own->setColor({1, 0, 0, 1});
    EXPECT_EQ(paint->color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(a.sharedMaterials()[0].get(), own) << "the renderer now draws its copy";
    paint->setColor({0, 0, 1, 1});
    EXPECT_EQ(own->color(), glm::vec4(1, 0, 0, 1)) << "later shared changes no longer reach the copy";
}

// A property that was never set still reads as something usable: white for the main colour, opaque
// black for emission, null for a texture, and the caller's own fallback for a float.
TEST(Material, PropertiesByNameWithDefaults) {
    Material m;
    EXPECT_EQ(m.getColor("_Color"), glm::vec4(1.0f));
    EXPECT_EQ(m.getColor("_EmissionColor"), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(m.getTexture("_MainTex"), nullptr);
    m.setColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(m.hasProperty("_TintColor"));
    EXPECT_FALSE(m.hasProperty("_Glossiness"));
    EXPECT_FLOAT_EQ(m.getFloat("_Glossiness", 0.3f), 0.3f);
}

class MaterialFileTest : public ::testing::Test {
protected:
    // The folder is emptied first because a run that ended early may have left files under a
    // process number that is now in use again. The picture in top_ really exists, so a test that
    // refuses it is testing the folder rule and not a missing file.
    void SetUp() override {
        // A content folder (it holds scenes/) inside a folder that also has a picture of its own.
        // One folder per process: the test cases run in parallel processes.
        top_ = fs::path(ZV_TEST_BINARY_DIR) / ("material_file_test-" + std::to_string(getpid()));
        dir_ = top_ / "content";
        fs::remove_all(top_);
        fs::create_directories(dir_ / "materials");
        fs::create_directories(dir_ / "textures");
        fs::create_directories(dir_ / "scenes");
        ASSERT_TRUE(writePng(dir_ / "textures/paint.png"));
        ASSERT_TRUE(writePng(top_ / "outside.png"));
    }
    void TearDown() override {
        // The overload with an error code keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(top_, ec);
    }
    static bool writePng(const fs::path& p) {
        // Four RGBA pixels, row by row: red and green, then blue and white. The last argument of
        // the write call is the row stride, 2 pixels of 4 bytes = 8.
        unsigned char px[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        return stbi_write_png(p.string().c_str(), 2, 2, 4, px, 8) != 0;
    }
    fs::path write(const std::string& body) {
        fs::path p = dir_ / "materials/m.json";
        // The temporary stream closes at the end of this statement, so the whole body is on disk
        // before the path is returned. Each call replaces the previous file.
        std::ofstream(p) << body;
        return p;
    }
    fs::path top_, dir_;
};

TEST_F(MaterialFileTest, ReadsColoursAndTexturesFromTheContentFolder) {
    std::string error;
    // The texture path counts from the content folder, not from materials/ where the file lies.
    // The colour has three numbers, so its alpha must come out as 1.
    auto m = loadMaterialFile(write(R"({"name": "Car Paint", "color": [0.2, 0.4, 0.6], "texture": "textures/paint.png",
        "emissionColor": [1, 0.5, 0, 1], "blend": "alpha"})"), error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->name(), "Car Paint");
    EXPECT_EQ(m->color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    ASSERT_TRUE(m->mainTexture());
    EXPECT_EQ(m->mainTexture()->width(), 2);
    // Column 1 of row 0 is green; a picture loaded upside down would give white here.
    EXPECT_EQ(m->mainTexture()->getPixel(1, 0), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(m->getColor("_EmissionColor"), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(m->blend, Material::Blend::Alpha);
}

TEST_F(MaterialFileTest, BadFilesSayWhatIsWrong) {
    struct Case {
        const char* body;
        const char* expected;
    };
    // A misspelt key is an error and is not skipped, so a typing mistake cannot quietly leave a
    // default in place. The last row is broken JSON, while the one before it is valid JSON of the
    // wrong kind.
    const Case cases[] = {
        {R"({"colour": [1, 1, 1]})", "unknown key \"colour\""},
        {R"({"color": [1, 1]})", "\"color\" must be an array of 3 or 4 numbers"},
        {R"({"color": "red"})", "\"color\" must be an array of 3 or 4 numbers"},
        {R"({"texture": "textures/missing.png"})", "\"texture\": no file \"textures/missing.png\""},
        {R"({"blend": "multiply"})", "\"blend\" must be"},
        {R"({"name": 3})", "\"name\" must be a text"},
        {R"([1, 2])", "must hold a JSON object"},
        {R"({"color": [1, 1, )", "is not valid JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(loadMaterialFile(write(c.body), error), nullptr) << c.body;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.body << " gave: " << error;
    }
}

TEST_F(MaterialFileTest, TexturePathsStayInsideTheContentFolder) {
    std::error_code ec;
    // The link leads from inside the content folder back to top_. A path through it contains no
    // "..", so only resolving the link shows that it ends outside.
    fs::create_directory_symlink(top_, dir_ / "textures/escape", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    struct Case {
        std::string texture;
        const char* expected;  // nullptr: loads
    };
    // Steps upwards are allowed as long as the path stays inside: "textures/../textures" does,
    // while "textures/../../" climbs one level above the content folder. Absolute paths are
    // refused with a message of their own, even when the file exists.
    const Case cases[] = {
        {"textures/paint.png", nullptr},
        {"textures/../textures/paint.png", nullptr},
        {"../outside.png", "leaves the content folder"},
        {"textures/../../outside.png", "leaves the content folder"},
        {"../../../../../../etc/passwd", "leaves the content folder"},
        {"/etc/passwd", "is not a path inside the content folder"},
        {(top_ / "outside.png").string(), "is not a path inside the content folder"},
        {"textures/escape/outside.png", "leads out of the content folder"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto m = loadMaterialFile(write(nlohmann::json{{"texture", c.texture}}.dump()), error);
        if (!c.expected) {
            ASSERT_TRUE(m) << c.texture << ": " << error;
            EXPECT_EQ(m->mainTexture()->width(), 2) << c.texture;
            continue;
        }
        EXPECT_EQ(m, nullptr) << c.texture;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.texture << " gave: " << error;
        EXPECT_NE(error.find("\"texture\""), std::string::npos) << "the message names the key: " << error;
    }
}

TEST_F(MaterialFileTest, TheContentFolderIsTheOneHoldingScenes) {
    // Both sides are made canonical so that links or dots in the build path cannot make one folder
    // look like two.
    EXPECT_EQ(fs::weakly_canonical(contentRootOf(dir_ / "materials/m.json")), fs::weakly_canonical(dir_));
    // A file in no content folder looks no further than its own folder.
    fs::path loose = fs::path(ZV_TEST_BINARY_DIR) / ("material_file_test_loose-" + std::to_string(getpid()));
    fs::remove_all(loose);
    fs::create_directories(loose);
    EXPECT_EQ(fs::weakly_canonical(contentRootOf(loose / "m.json")), fs::weakly_canonical(loose));
    std::string error;
    // The path names a picture that exists in the fixture's folder next door, so the refusal comes
    // from the folder rule and not from a failed lookup.
    std::ofstream(loose / "m.json") << nlohmann::json{{"texture", "../" + top_.filename().string() + "/content/textures/paint.png"}}.dump();
    EXPECT_EQ(loadMaterialFile(loose / "m.json", error), nullptr);
    EXPECT_NE(error.find("leaves the content folder"), std::string::npos) << error;
    fs::remove_all(loose);
}

TEST(Texture, PixelsInMemoryAndBadFiles) {
    std::string error;
    // A 2x2 picture needs 2 * 2 * 4 = 16 bytes; one byte less must be refused, with the size named
    // in the message.
    EXPECT_EQ(Texture::fromPixels(2, 2, std::vector<uint8_t>(15), error), nullptr);
    EXPECT_NE(error.find("2x2"), std::string::npos);
    auto t = Texture::fromPixels(1, 2, {10, 20, 30, 255, 40, 50, 60, 255}, error);
    ASSERT_TRUE(t);
    // With a width of 1 the second group of four bytes is row 1, and bytes are read back divided
    // by 255.
    EXPECT_EQ(t->getPixel(0, 1), glm::vec4(40, 50, 60, 255) / 255.0f);
    EXPECT_EQ(Texture::loadPng("/nonexistent/x.png", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/x.png"), std::string::npos);
}

}  // namespace
}  // namespace zv
