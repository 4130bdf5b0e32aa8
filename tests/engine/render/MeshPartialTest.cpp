// Partial vertex updates: only the changed range waits for the GPU, a bad range changes nothing,
// and any whole-list setter falls back to a full upload.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace zv {
namespace {

// Gives a mesh full per-vertex lists, which the tests then overwrite in part through
// updateVertices(), checking the data, the version, the bounds and the range waiting to be sent.
// All four lists are filled because an update is refused when one of them does not match the
// vertex count. Filling leaves no range pending, so what the tests see pending comes from the
// update alone.
void fill(Mesh& m, size_t vertices) {
    m.setVertices(std::vector<glm::vec3>(vertices, glm::vec3(0.0f)));
    m.setNormals(std::vector<glm::vec3>(vertices, glm::vec3(0, 1, 0)));
    m.setUV(std::vector<glm::vec2>(vertices, glm::vec2(0.0f)));
    m.setColors(std::vector<glm::vec4>(vertices, glm::vec4(1.0f)));
}

TEST(MeshPartialUpdate, WritesTheRangeGrowsTheBoundsAndRecordsWhatToSend) {
    Mesh m("strip");
    fill(m, 16);
    const uint64_t version = m.version();
    const glm::vec3 p[4] = {{1, 0, 0}, {-1, 0, 0}, {-1, 0, 5}, {1, 0, 5}};
    const glm::vec3 n[4] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    const glm::vec2 uv[4] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    const glm::vec4 c[4] = {glm::vec4(0.5f), glm::vec4(0.5f), glm::vec4(0.5f), glm::vec4(0.5f)};
    ASSERT_TRUE(m.updateVertices(8, p, n, uv, c, 4));
    // Four vertices written from 8 fill slots 8 to 11, so slot 10 holds p[2], slot 11 holds uv[3],
    // and slot 7 just before them stays as it was.
    EXPECT_EQ(m.vertices()[10], p[2]);
    EXPECT_EQ(m.uv()[11], uv[3]);
    EXPECT_EQ(m.vertices()[7], glm::vec3(0.0f));
    EXPECT_GT(m.version(), version);
    EXPECT_EQ(m.pendingFirst(), 8u);
    EXPECT_EQ(m.pendingCount(), 4u);
    EXPECT_FLOAT_EQ(m.bounds().max().z, 5.0f);
    EXPECT_FLOAT_EQ(m.bounds().min().x, -1.0f);
    // A second range joins the first: one send covers both.
    ASSERT_TRUE(m.updateVertices(0, p, n, uv, c, 4));
    // Slots 0 to 3 and 8 to 11 merge into one run of 12 that also takes in the unchanged slots 4
    // to 7.
    EXPECT_EQ(m.pendingFirst(), 0u);
    EXPECT_EQ(m.pendingCount(), 12u);
}

TEST(MeshPartialUpdate, ARangeOrListThatDoesNotFitChangesNothing) {
    log::setEchoToStderr(false);
    const glm::vec3 p[4]{};
    const glm::vec3 n[4]{};
    const glm::vec2 uv[4]{};
    const glm::vec4 c[4]{};
    struct Case {
        size_t first, count;
        bool dropColours;
    };
    // 14 + 4 = 18 runs past 16 vertices; a start of 17 is refused even with nothing to write; the
    // last range fits, but the mesh has no colours to update.
    const Case cases[] = {{14, 4, false}, {17, 0, false}, {0, 4, true}};
    for (const Case& k : cases) {
        Mesh m("strip");
        fill(m, 16);
        if (k.dropColours) m.setColors({});
        const uint64_t version = m.version();
        EXPECT_FALSE(m.updateVertices(k.first, p, n, uv, c, k.count)) << k.first;
        EXPECT_EQ(m.version(), version);
        EXPECT_EQ(m.pendingCount(), 0u);
        ASSERT_FALSE(log::lines().empty());
        EXPECT_NE(log::lines().back().find("mesh \"strip\": cannot update vertices"), std::string::npos);
    }
    log::setEchoToStderr(true);
}

}  // namespace
}  // namespace zv
