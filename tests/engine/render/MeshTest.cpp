// Meshes built at run time: normals, bounds, bad triangle lists, the primitive shapes and lofts.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Loft.h"
#include "engine/render/Mesh.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Primitives.h"

namespace zv {
namespace {

/// Every triangle's winding agrees with its vertices' normals, and those point away from `centre`.
void expectOutwardAndConsistent(const Mesh& m, const glm::vec3& centre, const std::string& what) {
    const auto& v = m.vertices();
    const auto& n = m.normals();
    // This check is fatal because the loops below index the normals with vertex indices.
    ASSERT_EQ(n.size(), v.size()) << what;
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const auto& t = m.triangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            // The cross product points to the side from which the corners run counter-clockwise,
            // and its length is twice the triangle's area. A triangle with almost no area has no
            // dependable direction, so it is skipped.
            glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (glm::length(face) < 1e-6f) continue;  // poles of round shapes
            glm::vec3 mid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            // Pointing away from the centre means pointing outwards only if the surface wraps
            // around that point without folding back, so callers should pass simple closed shapes
            // and a centre inside them.
            ASSERT_GT(glm::dot(face, mid - centre), 0.0f) << what << ": triangle " << i / 3 << " faces inwards";
            // Smooth normals may lean away from the face, but each must stay within 90 degrees of
            // it.
            for (int k = 0; k < 3; ++k)
                ASSERT_GT(glm::dot(face, n[t[i + static_cast<size_t>(k)]]), 0.0f) << what << ": normal disagrees with winding";
        }
    }
}

TEST(Mesh, RecalculatedNormalsAreFlatForSplitFacesAndAveragedWhereShared) {
    Mesh m;
    // A roof: two slopes of two triangles each, meeting at the ridge v1-v2.
    m.setVertices({{0, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}});
    // Vertices 1 and 2 are used by both slopes and the other four by one slope each. Triangle 0,
    // 2, 1 has the cross product (-1, 1, 0) and triangle 1, 2, 3 has (1, 1, 0); at vertex 1 they
    // add up to (0, 2, 0), which is straight up once normalised.
    ASSERT_TRUE(m.setTriangles({0, 2, 1, 0, 5, 2, 1, 2, 3, 2, 4, 3}));
    m.recalculateNormals();
    const auto& n = m.normals();
    // The outer edges belong to one slope each; the ridge's vertices average both slopes: straight up.
    EXPECT_NEAR(n[0].x, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(n[0].y, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(n[1].x, 0.0f, 1e-5f);
    EXPECT_NEAR(n[1].y, 1.0f, 1e-5f);
    EXPECT_NEAR(n[3].x, std::sqrt(0.5f), 1e-5f);
}

TEST(Mesh, BoundsFollowVertices) {
    Mesh m;
    m.setVertices({{-1, 2, 3}, {4, -5, 6}, {0, 0, -7}});
    EXPECT_EQ(m.bounds().min(), glm::vec3(-1, -5, -7));
    EXPECT_EQ(m.bounds().max(), glm::vec3(4, 2, 6));
    m.clear();
    // An empty mesh must report a box of size zero, not the previous box or an inverted one.
    EXPECT_EQ(m.bounds().size(), glm::vec3(0.0f));
}

TEST(Mesh, BadTriangleListsAreRefusedAndTheOldOneKept) {
    struct Case {
        const char* name;
        std::vector<uint32_t> indices;
        const char* logged;
    };
    // With three vertices the valid indices are 0 to 2, so 3 is the first one out of range.
    const Case cases[] = {
        {"not a multiple of three", {0, 1}, "not a multiple of 3"},
        {"index past the last vertex", {0, 1, 3}, "out of range"},
    };
    for (const auto& c : cases) {
        // The history is cleared for each case so that a message logged by the case before cannot
        // satisfy the check.
        log::clearHistory();
        Mesh m("quad");
        m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        ASSERT_TRUE(m.setTriangles({0, 1, 2}));
        EXPECT_FALSE(m.setTriangles(c.indices)) << c.name;
        EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 1, 2})) << c.name;
        EXPECT_TRUE(log::contains(c.logged)) << c.name;
    }
}

TEST(Mesh, ChangesBumpTheVersionTheGpuCopyFollows) {
    Mesh m;
    uint64_t v0 = m.version();
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    uint64_t v1 = m.version();
    m.setUV({{0, 0}, {1, 0}, {0, 1}});
    // Only a rise is required, not a step of one, so a setter is free to bump the version more
    // than once.
    EXPECT_GT(v1, v0);
    EXPECT_GT(m.version(), v1);
}

TEST(Primitives, ShapesFaceOutwardWithTheirSize) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        glm::vec3 size;
    };
    // The capsule's second argument is its full height with the round ends included: radius 0.5
    // and height 3 give a box of 1 x 3 x 1, the same as the cylinder.
    const Case cases[] = {
        {"box", primitives::box({2, 3, 4}), {2, 3, 4}},
        {"sphere", primitives::sphere(1.5f), {3, 3, 3}},
        {"cylinder", primitives::cylinder(0.5f, 3.0f), {1, 3, 1}},
        {"capsule", primitives::capsule(0.5f, 3.0f), {1, 3, 1}},
    };
    for (const auto& c : cases) {
        expectOutwardAndConsistent(*c.mesh, glm::vec3(0.0f), c.name);
        glm::vec3 s = c.mesh->bounds().size();
        EXPECT_NEAR(s.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(s.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(s.z, c.size.z, 1e-3f) << c.name;
    }
    // A plane has no inside, so the outward check does not apply; its normals and the winding of
    // its first triangle are checked against +y instead.
    auto plane = primitives::plane({4, 6}, 3);
    for (auto& n : plane->normals()) EXPECT_EQ(n, glm::vec3(0, 1, 0));
    const auto& v = plane->vertices();
    const auto& t = plane->triangles();
    EXPECT_GT(glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).y, 0.0f) << "the plane faces up";
}

TEST(Loft, RoundedBodyIsClosedAndFacesOutward) {
    auto outline = loft::roundedRect(1.8f, 1.2f, 0.3f, 4);
    std::vector<LoftSection> sections(3);
    sections[0].z = -2.0f;
    sections[1].z = 0.0f;
    sections[2].z = 2.0f;
    for (auto& s : sections) s.outline = outline;
    // The ends are narrower than the middle, so the sides slope in both directions. The middle
    // section keeps its full scale and sets the width of 1.8, and the sections from -2 to 2 give
    // the length of 4.
    sections[0].scale = sections[2].scale = {0.9f, 0.8f};
    // Both shading modes are built from the same sections, since each has to give normals that
    // agree with the winding.
    for (bool smooth : {false, true}) {
        std::string error;
        auto body = loft::build(sections, true, smooth, glm::vec4(1.0f), error);
        ASSERT_TRUE(body) << error;
        expectOutwardAndConsistent(*body, glm::vec3(0.0f), smooth ? "smooth loft" : "flat loft");
        EXPECT_NEAR(body->bounds().size().x, 1.8f, 1e-4f);
        EXPECT_NEAR(body->bounds().size().z, 4.0f, 1e-4f);
    }
}

TEST(Loft, MismatchedSectionsAreRefused) {
    std::string error;
    std::vector<LoftSection> s(2);
    // The last argument changes how many points the outline has, so these two sections cannot be
    // joined point to point.
    s[0].outline = loft::roundedRect(1, 1, 0.2f, 2);
    s[1].outline = loft::roundedRect(1, 1, 0.2f, 3);
    EXPECT_EQ(loft::build(s, true, false, glm::vec4(1.0f), error), nullptr);
    EXPECT_NE(error.find("same number"), std::string::npos);
    // A single section has nothing to span to, and this is reported separately from mismatched
    // outlines.
    EXPECT_EQ(loft::build({s[0]}, true, false, glm::vec4(1.0f), error), nullptr);
    EXPECT_NE(error.find("two sections"), std::string::npos);
}

TEST(ObjLoader, ReadsGroupsColoursAndMirrorsX) {
    // The three numbers after each position are the vertex colour, and face indices count from 1.
    // Each usemtl line starts a new submesh, so the quad's two triangles land in submeshes 0 and
    // 1.
    const char* text =
        "# a quad in two materials\n"
        "v 0 0 0 1 0 0\nv 1 0 0 1 0 0\nv 1 1 0 0 1 0\nv 0 1 0 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "usemtl Paint\nf 1/1 2/2 3/3\nusemtl Glass\nf 1/1 3/3 4/4\n";
    std::string error;
    auto m = parseObj(text, "quad.obj", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->subMeshCount(), 2);
    EXPECT_EQ(m->triangles(0).size(), 3u);
    EXPECT_EQ(m->triangles(1).size(), 3u);
    // The file's x runs from 0 to 1 and becomes -1 to 0. Mirroring one axis also turns every
    // triangle's winding round, so the corner order has to be swapped along with it.
    EXPECT_FLOAT_EQ(m->bounds().min().x, -1.0f);  // x mirrored from the modelling tool
    EXPECT_EQ(m->colors()[0], glm::vec4(1, 0, 0, 1));
    // Mirrored and re-wound, the winding still agrees with the recalculated normals.
    const auto& v = m->vertices();
    const auto& t = m->triangles(0);
    glm::vec3 face = glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
    EXPECT_GT(glm::dot(face, m->normals()[t[0]]), 0.0f);
}

TEST(ObjLoader, MalformedFilesNameTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "quad.obj:3: face index out of range in \"3\""},
        {"v 0 0\n", "quad.obj:1: a vertex needs three numbers"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", "quad.obj:4: a face needs at least three corners"},
        {"v 0 0 0\n", "quad.obj: no faces"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(parseObj(c.text, "quad.obj", error), nullptr) << c.text;
        // The whole message is compared here, so a change of wording in the loader has to be made
        // in this table too.
        EXPECT_EQ(error, c.expected);
    }
}

}  // namespace
}  // namespace zv
