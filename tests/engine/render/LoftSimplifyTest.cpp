// A loft's straight runs lose their rings and its curves keep them: a body sampled every 5 cm keeps
// the sections where its outline bends (a wheel arch, a rounded end) and drops those that lie on the
// straight skin between their kept neighbours, never moving the skin further than the tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Loft.h"

namespace zv {
namespace {

/// A rounded box section at z, `height` tall from the ground.
LoftSection section(float z, float height) {
    LoftSection s;
    s.z = z;
    s.outline = loft::roundedRect(1.8f, height, 0.2f, 4);
    s.offset = {0.0f, height * 0.5f};
    return s;
}

/// Sections every 5 cm from z0 to z1, their height given by `profile`.
template <class Profile>
std::vector<LoftSection> sampled(float z0, float z1, Profile profile) {
    std::vector<LoftSection> out;
    const int steps = static_cast<int>(std::lround((z1 - z0) / 0.05f));
    for (int i = 0; i <= steps; ++i) {
        const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(section(z, profile(z)));
    }
    return out;
}

/// The furthest any input section's outline lies from the skin between the kept ones.
float worstOffSkin(const std::vector<LoftSection>& input, const std::vector<LoftSection>& kept) {
    float worst = 0.0f;
    for (const LoftSection& s : input) {
        auto after = std::lower_bound(kept.begin(), kept.end(), s.z, [](const LoftSection& k, float z) { return k.z < z; });
        if (after == kept.end() || after == kept.begin()) continue;
        const LoftSection& a = *(after - 1);
        const LoftSection& b = *after;
        const float t = (s.z - a.z) / (b.z - a.z);
        for (size_t i = 0; i < s.outline.size(); ++i) {
            const glm::vec2 onSkin = glm::mix(a.outline[i] * a.scale + a.offset, b.outline[i] * b.scale + b.offset, t);
            worst = std::max(worst, glm::length(s.outline[i] * s.scale + s.offset - onSkin));
        }
    }
    return worst;
}

TEST(LoftSimplifyTest, StraightRunsLoseTheirRingsAndCurvesKeepThem) {
    struct Case {
        const char* name;
        float (*profile)(float z);
        size_t mostKept;  ///< of the 81 sections sampled from -2 to 2 m
        size_t fewestKept;
    };
    const Case cases[] = {
        {"a straight prism", [](float) { return 0.7f; }, 2, 2},
        {"a straight taper", [](float z) { return 0.7f + 0.05f * z; }, 2, 2},
        {"two straight slopes meeting at a ridge", [](float z) { return 0.9f - 0.1f * std::abs(z); }, 3, 3},
        // A round bump 0.4 m across in the middle of a flat run: its rings stay, the run's go.
        {"a round arch in a flat run",
         [](float z) { return std::abs(z) < 0.4f ? 0.7f - 0.3f * std::sqrt(1.0f - z * z / 0.16f) : 0.7f; }, 20, 6},
        {"a curve all along", [](float z) { return 0.7f + 0.1f * std::sin(z * 3.0f); }, 60, 10},
    };
    for (const Case& c : cases) {
        const std::vector<LoftSection> input = sampled(-2.0f, 2.0f, c.profile);
        ASSERT_EQ(input.size(), 81u);
        const std::vector<LoftSection> kept = loft::dropStraightSections(input, 0.002f);
        EXPECT_LE(kept.size(), c.mostKept) << c.name;
        EXPECT_GE(kept.size(), c.fewestKept) << c.name;
        EXPECT_FLOAT_EQ(kept.front().z, -2.0f) << c.name << ": the ends are always kept";
        EXPECT_FLOAT_EQ(kept.back().z, 2.0f) << c.name;
        EXPECT_LE(worstOffSkin(input, kept), 0.002f) << c.name;
        std::string error;
        EXPECT_NE(loft::build(kept, true, true, glm::vec4(1.0f), error), nullptr) << c.name << ": " << error;
    }
}

TEST(LoftSimplifyTest, SectionsGoInZOrderAndWhatCannotBeJoinedIsLeftAsItIs) {
    // Given out of order, the straight run between the ends still goes.
    std::vector<LoftSection> shuffled = {section(1.0f, 0.7f), section(-1.0f, 0.7f), section(0.0f, 0.7f)};
    std::vector<LoftSection> kept = loft::dropStraightSections(shuffled, 0.002f);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_FLOAT_EQ(kept[0].z, -1.0f);
    EXPECT_FLOAT_EQ(kept[1].z, 1.0f);
    // Two sections, or outlines that differ in point count, are handed back for build() to join or
    // to refuse with its own message.
    EXPECT_EQ(loft::dropStraightSections({section(0.0f, 0.7f), section(1.0f, 0.7f)}, 0.002f).size(), 2u);
    std::vector<LoftSection> mismatched = {section(0.0f, 0.7f), section(0.5f, 0.7f), section(1.0f, 0.7f)};
    mismatched[1].outline.pop_back();
    EXPECT_EQ(loft::dropStraightSections(mismatched, 0.002f).size(), 3u);
    std::string error;
    EXPECT_EQ(loft::build(loft::dropStraightSections(mismatched, 0.002f), true, true, glm::vec4(1.0f), error), nullptr);
    EXPECT_EQ(error, "every loft section needs the same number of outline points");
}

}  // namespace
}  // namespace zv
