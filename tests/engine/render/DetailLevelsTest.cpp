// Distance detail levels of a mesh renderer: which model a camera draws at a distance (around each
// switch, at a finer preset, through a narrow and a wide view), levels that stand in for their own
// mesh only, and content that is refused with one line naming the value at fault.
#include <gtest/gtest.h>

#include "engine/render/DetailLevels.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace zv::test {
namespace {

// Two parts (one material each) of 3 + 3 triangles; its levels 2 + 2 and 1 + 1; a one-part model.
constexpr const char* kFull = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nusemtl A\nf 1 2 3\nf 2 4 3\nf 1 3 4\nusemtl B\nf 1 3 2\nf 2 3 4\nf 1 4 3\n";
constexpr const char* kCoarse = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nusemtl A\nf 1 2 3\nf 2 4 3\nusemtl B\nf 1 3 2\nf 2 3 4\n";
constexpr const char* kCoarsest = "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl A\nf 1 2 3\nusemtl B\nf 1 3 2\n";
constexpr const char* kOnePart = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

class DetailLevelsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        write("models/full.obj", kFull);
        write("models/coarse.obj", kCoarse);
        write("models/coarsest.obj", kCoarsest);
        write("models/one_part.obj", kOnePart);
    }
    /// A scene of one renderer with these fields; its renderer once loaded (nullptr when refused).
    MeshRenderer* load(const std::string& name, const std::string& fields) {
        writeScene(name, R"([{"name": "lamp", "components": [{"type": "MeshRenderer", "fields": )" + fields + "}]}]");
        if (!world().loadSceneNow(name)) return nullptr;
        return world().find("lamp")->getComponent<MeshRenderer>();
    }
    static constexpr const char* kTwoLevels = R"({"mesh": "models/full.obj", "detailLevels": [
        {"mesh": "models/coarse.obj", "distance": 30}, {"mesh": "models/coarsest.obj", "distance": 70}]})";
};

// The level drawn follows the size on screen: metres at the reference view (60 degrees, preset
// scale 1), further at a finer preset and through a narrower view, nearer through a wider one.
TEST_F(DetailLevelsTest, TheLevelDrawnFollowsDistanceViewAndPreset) {
    MeshRenderer* r = load("Good", kTwoLevels);
    ASSERT_NE(r, nullptr);
    Mesh* full = r->mesh.get();
    Mesh* coarse = r->detailLevels()[0].mesh.get();
    Mesh* coarsest = r->detailLevels()[1].mesh.get();
    struct Case {
        float fieldOfView, presetScale, metres;
        Mesh* drawn;
    };
    // tan(15)/tan(30) = 0.464: a 30 degree view switches at 64.6 m; tan(45)/tan(30) = 1.732: a 90
    // degree view at 17.3 m.
    const Case cases[] = {
        {60, 1, 0, full},        {60, 1, 29.9f, full},      {60, 1, 30, coarse},      {60, 1, 69.9f, coarse},
        {60, 1, 70, coarsest},   {60, 1, 5000, coarsest},   {60, 2, 59.9f, full},     {60, 2, 60, coarse},
        {60, 2, 139.9f, coarse}, {60, 2, 140, coarsest},    {60, 0.5f, 15, coarse},   {30, 1, 64, full},
        {30, 1, 65, coarse},     {30, 1, 150, coarse},      {30, 1, 151, coarsest},   {90, 1, 17, full},
        {90, 1, 17.5f, coarse},  {90, 1.5f, 25.9f, full},   {90, 1.5f, 26.1f, coarse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fieldOfView << " degrees, preset scale " << c.presetScale << ", "
                                        << c.metres << " m");
        const DetailView view(c.fieldOfView, c.presetScale);
        // A 2 m box whose near face is `metres` from the eye: the distance is to its nearest point.
        const Bounds box{{c.metres + 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
        EXPECT_EQ(r->meshAt(view.distanceTo(box, glm::vec3(0.0f))), c.drawn);
    }
    // A long part (a kerb) is judged by its near end: the eye over one end of a 100 m box.
    const Bounds kerb{{0.0f, 0.0f, 50.0f}, {0.2f, 0.1f, 50.0f}};
    EXPECT_EQ(r->meshAt(DetailView(60, 1).distanceTo(kerb, {0.0f, 1.1f, 0.0f})), full);
}

// The levels stand in for the mesh they came with: a renderer pointed at another mesh (a wheel
// design chosen in the garage) draws that one whole, until it is given levels of its own.
TEST_F(DetailLevelsTest, LevelsStandInOnlyForTheirOwnMesh) {
    MeshRenderer* r = load("Good", kTwoLevels);
    ASSERT_NE(r, nullptr);
    std::shared_ptr<Mesh> other = r->detailLevels()[0].mesh;  // any other mesh
    auto levels = r->detailLevels();
    r->mesh = levels[1].mesh;
    EXPECT_EQ(r->meshAt(500.0f), levels[1].mesh.get());
    r->mesh = other;
    std::string error;
    EXPECT_FALSE(r->setDetailLevels(levels, error)) << "the finer level cannot stand in for the coarser";
    EXPECT_EQ(error, "detailLevels/0/mesh: expected fewer triangles than the mesh (4), found a model of 4 triangles");
    EXPECT_EQ(r->meshAt(500.0f), other.get());
    ASSERT_TRUE(r->setDetailLevels({levels[1]}, error)) << error;
    EXPECT_EQ(r->meshAt(500.0f), levels[1].mesh.get());
    EXPECT_EQ(r->meshAt(10.0f), other.get());
}

// Levels that cannot be drawn are refused with the scene, in one line naming the value.
TEST_F(DetailLevelsTest, BadLevelsAreRefusedWithAClearLine) {
    struct Case {
        const char* name;
        const char* fields;
        const char* expect;  // after "/objects/0/components/0/fields/detailLevels"
    };
    const Case cases[] = {
        {"distance zero", R"({"mesh": "models/full.obj", "detailLevels": [{"mesh": "models/coarse.obj", "distance": 0}]})",
         "/0/distance: expected a distance above 0 m, found the number 0"},
        {"distance negative", R"({"mesh": "models/full.obj", "detailLevels": [{"mesh": "models/coarse.obj", "distance": -5}]})",
         "/0/distance: expected a distance above 0 m, found the number -5"},
        {"distances not rising", R"({"mesh": "models/full.obj", "detailLevels": [{"mesh": "models/coarse.obj", "distance": 30},
            {"mesh": "models/coarsest.obj", "distance": 30}]})",
         "/1/distance: expected a distance beyond the level before it (30 m), found the number 30"},
        {"distances falling", R"({"mesh": "models/full.obj", "detailLevels": [{"mesh": "models/coarse.obj", "distance": 70},
            {"mesh": "models/coarsest.obj", "distance": 30}]})",
         "/1/distance: expected a distance beyond the level before it (70 m), found the number 30"},
        {"distance missing", R"({"mesh": "models/full.obj", "detailLevels": [{"mesh": "models/coarse.obj"}]})",
         "/0/distance: expected a distance above 0 m, found nothing"},
        {"distance a text", R"({"mesh": "models/full.obj", "detailLevels": [{"mesh": "models/coarse.obj", "distance": "far"}]})",
         "/0/distance: expected a number, found the text \"far\""},
        {"mesh missing", R"({"mesh": "models/full.obj", "detailLevels": [{"distance": 30}]})",
         "/0/mesh: expected a coarser model of the mesh, found nothing"},
        {"mesh file missing", R"({"mesh": "models/full.obj", "detailLevels": [{"mesh": "models/gone.obj", "distance": 30}]})",
         "/0/mesh: expected an existing content file, found \"models/gone.obj\" (missing)"},
        {"other parts", R"({"mesh": "models/full.obj", "detailLevels": [{"mesh": "models/one_part.obj", "distance": 30}]})",
         "/0/mesh: expected a model of 2 parts as the mesh has (one a material), found a model of 1 part"},
        {"not coarser than the mesh", R"({"mesh": "models/full.obj", "detailLevels": [{"mesh": "models/full.obj", "distance": 30}]})",
         "/0/mesh: expected fewer triangles than the mesh (6), found a model of 6 triangles"},
        {"not coarser than the level before",
         R"({"mesh": "models/full.obj", "detailLevels": [{"mesh": "models/coarse.obj", "distance": 30},
            {"mesh": "models/coarse.obj", "distance": 70}]})",
         "/1/mesh: expected fewer triangles than the level before it (4), found a model of 4 triangles"},
        {"a primitive's one part", R"({"primitive": "box", "detailLevels": [{"mesh": "models/coarse.obj", "distance": 30}]})",
         "/0/mesh: expected a model of 1 part as the mesh has (one a material), found a model of 2 parts"},
        {"nothing to stand in for", R"({"detailLevels": [{"mesh": "models/coarse.obj", "distance": 30}]})",
         ": expected a mesh or a primitive for the detail levels to stand in for, found neither"},
        {"unknown field", R"({"mesh": "models/full.obj", "detailLevels": [{"mesh": "models/coarse.obj", "distance": 30, "far": 1}]})",
         "/0/far: expected a known field, found an unknown field \"far\""},
        {"not a list", R"({"mesh": "models/full.obj", "detailLevels": {"mesh": "models/coarse.obj"}})",
         ": expected a list of an object of fields, found an object"},
    };
    ASSERT_NE(load("Good", kTwoLevels), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log::clearHistory();
        EXPECT_EQ(load("Bad", c.fields), nullptr);
        auto lines = log::lines();
        ASSERT_EQ(lines.size(), 1u);
        const std::string want = std::string("/objects/0/components/0/fields/detailLevels") + c.expect;
        EXPECT_NE(lines[0].find(want), std::string::npos) << lines[0] << "\nwanted: " << want;
        EXPECT_NE(lines[0].find("scene \"Bad\" was not loaded: scenes/Bad.json: "), std::string::npos) << lines[0];
        EXPECT_EQ(world().activeSceneName(), "Good");
    }
}

}  // namespace
}  // namespace zv::test
