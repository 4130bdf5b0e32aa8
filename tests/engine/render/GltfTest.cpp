// glTF models: a binary .glb built here byte by byte, read back, and broken in the ways that matter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/render/GltfLoader.h"

namespace zv {
namespace {

/// A .glb holding one triangle (positions, colours, 16-bit indices) with `indexValue` as its last index.
std::vector<uint8_t> triangleGlb(uint16_t lastIndex, bool withBuffer = true) {
    // The arrays land here in the order the JSON below spells out by hand: positions at byte 0 (36
    // bytes), colours at 36 (48 bytes), indices at 84. Changing an array's size or order means
    // changing the bufferViews and the accessor counts too.
    std::vector<uint8_t> bin;
    auto put = [&](const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bin.insert(bin.end(), b, b + n);
    };
    const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float col[12] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1};
    // The fourth value is only padding: it brings the buffer to 36 + 48 + 8 = 92 bytes, a multiple
    // of 4. The index view covers 6 bytes, so the accessor sees just the first three.
    const uint16_t idx[4] = {0, 1, lastIndex, 0};
    put(pos, sizeof pos);
    put(col, sizeof col);
    put(idx, sizeof idx);
    std::string json = R"({"asset":{"version":"2.0"},)";
    // Without this list the bufferViews still refer to buffer 0, which is how a test gets a
    // dangling reference.
    if (withBuffer) json += R"("buffers":[{"byteLength":)" + std::to_string(bin.size()) + "}],";
    json += R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":48},
        {"buffer":0,"byteOffset":84,"byteLength":6}],
      "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},
        {"bufferView":1,"componentType":5126,"count":3,"type":"VEC4"},
        {"bufferView":2,"componentType":5123,"count":3,"type":"SCALAR"}],
      "meshes":[{"primitives":[{"attributes":{"POSITION":0,"COLOR_0":1},"indices":2}]}]})";
    while (json.size() % 4) json += ' ';
    std::vector<uint8_t> out(12);
    std::memcpy(out.data(), "glTF", 4);
    // Taken after the JSON is padded, since the total counts the padding: 12 bytes of file header,
    // then 8 bytes of chunk header before each of the two parts.
    uint32_t version = 2, total = static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size());
    std::memcpy(&out[4], &version, 4);
    std::memcpy(&out[8], &total, 4);
    // Appends length, type, then data. The integers are copied in the host's byte order, so the
    // fixture relies on a little-endian machine.
    auto chunk = [&](uint32_t type, const uint8_t* data, size_t n) {
        uint32_t len = static_cast<uint32_t>(n);
        const uint8_t* l = reinterpret_cast<const uint8_t*>(&len);
        const uint8_t* t = reinterpret_cast<const uint8_t*>(&type);
        out.insert(out.end(), l, l + 4);
        out.insert(out.end(), t, t + 4);
        out.insert(out.end(), data, data + n);
    };
    // The JSON chunk has to come first: the tests that take this file apart read its length at
    // byte 12 and its text from byte 20.
    chunk(0x4E4F534A, reinterpret_cast<const uint8_t*>(json.data()), json.size());
    chunk(0x004E4942, bin.data(), bin.size());
    return out;
}

// Mirroring x alone would turn the triangle over: (0,0,0), (-1,0,0), (0,1,0) in file order has a
// cross product of z = -1. The checks go through the loaded index list, so they pass only if the
// winding was reversed along with the mirroring.
TEST(GltfLoader, ReadsABinaryTriangleMirroredLikeOtherModels) {
    std::string error;
    auto m = parseGltf(triangleGlb(2), {}, "tri.glb", error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->vertexCount(), 3u);
    EXPECT_EQ(m->vertices()[1], glm::vec3(-1, 0, 0)) << "x is mirrored from the right-handed file";
    EXPECT_EQ(m->colors()[2], glm::vec4(0, 0, 1, 1));
    ASSERT_EQ(m->triangles().size(), 3u);
    const auto& v = m->vertices();
    const auto& t = m->triangles();
    glm::vec3 face = glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
    EXPECT_GT(glm::dot(face, m->normals()[0]), 0.0f) << "winding and recalculated normals agree";
    EXPECT_GT(face.z, 0.0f) << "the triangle faced +z in the file and still does";
}

TEST(GltfLoader, BrokenFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* expected;
    };
    std::vector<uint8_t> cut = triangleGlb(2);
    // Both the header's total and the BIN chunk's length keep their old values, so the chunk
    // claims 92 bytes where 72 remain.
    cut.resize(cut.size() - 20);
    const std::string notJson = "{ nope";
    // Each text is matched as a part of the error, so the loader may add context around it. Index
    // 7 is out of range because the triangle has only vertices 0 to 2.
    const Case cases[] = {
        {"index past the vertices", triangleGlb(7), "index is out of range"},
        {"no buffers listed", triangleGlb(2, false), "buffer 0 is missing"},
        {"cut short", cut, "runs past the end"},
        {"not glTF", std::vector<uint8_t>(notJson.begin(), notJson.end()), "not valid"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(parseGltf(c.bytes, {}, "m.glb", error), nullptr) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << " gave: " << error;
    }
}

TEST(GltfLoader, SideBuffersStayInsideTheContentFolder) {
    namespace fs = std::filesystem;
    // Split the binary triangle into its JSON and its buffer, as a .gltf with a .bin beside it.
    std::vector<uint8_t> glb = triangleGlb(2);
    uint32_t jsonLen = 0;
    std::memcpy(&jsonLen, &glb[12], 4);
    std::string json(glb.begin() + 20, glb.begin() + 20 + jsonLen);
    // The extra 8 skips the BIN chunk's own length and type, leaving the bare 92 bytes a side file
    // holds.
    std::vector<uint8_t> bin(glb.begin() + 20 + jsonLen + 8, glb.end());
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path top = fs::path(ZV_TEST_BINARY_DIR) / ("gltf_side_buffers-" + std::to_string(getpid()));
    fs::path content = top / "content";
    fs::remove_all(top);
    fs::create_directories(content / "models");
    fs::create_directories(content / "scenes");
    // The same valid bytes go inside and outside the content folder, so the outside cases are
    // refused for where the file lies and not because it is absent.
    for (const fs::path& p : {content / "models/tri.bin", top / "outside.bin"})
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bin.data()), static_cast<long>(bin.size()));
    struct Case {
        std::string uri;
        const char* expected;  // nullptr: loads
    };
    // Paths are relative to content/models. The second climbs out of models but ends up back
    // inside content, so ".." by itself must not be refused; the third climbs one level further,
    // to the real file in the top folder.
    const Case cases[] = {
        {"tri.bin", nullptr},
        {"../models/tri.bin", nullptr},
        {"../../outside.bin", "leaves the content folder"},
        {(top / "outside.bin").string(), "is not a path inside the content folder"},
        {"missing.bin", "no file \"missing.bin\""},
    };
    for (const auto& c : cases) {
        std::string text = json;
        // Only the opening brace is replaced, giving {"uri":"tri.bin","byteLength":92}. The search
        // finds the buffer entry because the bufferViews begin with "buffer" instead.
        text.replace(text.find(R"({"byteLength":)"), 1, "{\"uri\":\"" + c.uri + "\",");
        // The temporary stream closes at the end of this statement, so the text is fully on disk
        // before loadGltf opens it.
        std::ofstream(content / "models/tri.gltf") << text;
        std::string error;
        auto m = loadGltf(content / "models/tri.gltf", error);
        if (!c.expected) {
            ASSERT_TRUE(m) << c.uri << ": " << error;
            EXPECT_EQ(m->vertexCount(), 3u);
            continue;
        }
        EXPECT_EQ(m, nullptr) << c.uri;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.uri << " gave: " << error;
    }
}

/// The binary triangle with texts of its JSON part replaced (the chunk lengths follow).
std::vector<uint8_t> triangleEdited(const std::vector<std::pair<std::string, std::string>>& edits) {
    std::vector<uint8_t> glb = triangleGlb(2);
    uint32_t jsonLen = 0;
    std::memcpy(&jsonLen, &glb[12], 4);
    std::string json(glb.begin() + 20, glb.begin() + 20 + jsonLen);
    // Starts at the BIN chunk's header, not its data, so the chunk can be put back unchanged
    // behind the edited JSON.
    std::vector<uint8_t> chunkAndBin(glb.begin() + 20 + jsonLen, glb.end());
    for (const auto& [from, to] : edits) {
        // Edits apply in order, each to the first match in the text the earlier ones left. A text
        // that isn't found gives an empty result, which callers must check for, or a case could
        // pass without its edit.
        const auto at = json.find(from);
        if (at == std::string::npos) return {};
        json.replace(at, from.size(), to);
    }
    while (json.size() % 4) json += ' ';
    std::vector<uint8_t> out(glb.begin(), glb.begin() + 12);
    // The 20 is the 12-byte file header plus the JSON chunk's 8-byte header; the BIN chunk's
    // header is already counted in chunkAndBin.
    uint32_t len = static_cast<uint32_t>(json.size()), total = static_cast<uint32_t>(20 + json.size() + chunkAndBin.size());
    std::memcpy(&out[8], &total, 4);
    const uint8_t* l = reinterpret_cast<const uint8_t*>(&len);
    out.insert(out.end(), l, l + 4);
    out.insert(out.end(), {'J', 'S', 'O', 'N'});
    out.insert(out.end(), json.begin(), json.end());
    out.insert(out.end(), chunkAndBin.begin(), chunkAndBin.end());
    return out;
}

TEST(GltfLoader, EveryAttributeAndAccessorMustFitItsVertices) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edits;
        const char* expected;
    };
    // This and the attributes text must match the JSON in triangleGlb character for character.
    const std::string colours = R"({"bufferView":1,"componentType":5126,"count":3,"type":"VEC4"})";
    const std::string twoColours = R"({"bufferView":1,"componentType":5126,"count":2,"type":"VEC4"})";
    const std::string attributes = R"("attributes":{"POSITION":0,"COLOR_0":1})";
    // Points the named attribute at accessor 1 in place of COLOR_0, so the same shortened accessor
    // can serve as normals or texture coordinates.
    auto onlyAttribute = [&](const std::string& name) {
        return std::pair<std::string, std::string>{attributes, R"("attributes":{"POSITION":0,")" + name + R"(":1})"};
    };
    // Two numbers are picked to wrap in 64 bits. The offset is 2^64 - 16, so adding the view's 36
    // gives 20, which looks in range. The count is 2^62 + 1, and at 16 bytes an element the size
    // wraps to 16. In the short cases two elements take 32 of the view's 48 bytes, so only the
    // comparison with the 3 positions can catch them. A stride of 4 is below the 16 bytes of one
    // colour, and 40 nested lists pass the limit of 32.
    const Case cases[] = {
        // Attribute lists shorter than the positions once read past their ends.
        {"short colours", {{colours, twoColours}}, "a primitive's COLOR_0 has 2 elements for 3 positions"},
        {"short normals", {{colours, twoColours}, onlyAttribute("NORMAL")}, "a primitive's NORMAL has 2 elements for 3 positions"},
        {"short texture coordinates", {{colours, twoColours}, onlyAttribute("TEXCOORD_0")},
         "a primitive's TEXCOORD_0 has 2 elements for 3 positions"},
        {"offset past the buffer",
         {{colours, R"({"bufferView":1,"byteOffset":18446744073709551600,"componentType":5126,"count":3,"type":"VEC4"})"}},
         "accessor 1 starts past the end of its buffer"},
        {"count that wraps", {{colours, R"({"bufferView":1,"componentType":5126,"count":4611686018427387905,"type":"VEC4"})"}},
         "accessor 1 has more elements than a model may hold"},
        {"stride inside an element",
         {{R"({"buffer":0,"byteOffset":36,"byteLength":48})", R"({"buffer":0,"byteOffset":36,"byteLength":48,"byteStride":4})"}},
         "accessor 1 has a stride shorter than one element"},
        {"deep JSON", {{R"("asset":{"version":"2.0"})", R"("asset":)" + std::string(40, '[') + std::string(40, ']')}},
         "the JSON part nests deeper than 32 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = triangleEdited(c.edits);
        ASSERT_FALSE(bytes.empty()) << "the fixture no longer holds a text the case edits";
        std::string error;
        EXPECT_EQ(parseGltf(bytes, {}, "m.glb", error), nullptr);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    // The counterpart to the refusals: NORMAL shares accessor 0 with the positions, so the counts
    // agree at 3. It also shows that a file rebuilt by triangleEdited loads, so the errors above
    // come from the edits and not from the rebuilding.
    EXPECT_TRUE(parseGltf(triangleEdited({{attributes, R"("attributes":{"POSITION":0,"COLOR_0":1,"NORMAL":0})"}}), {}, "m.glb",
                          error))
        << "attributes of the same length load: " << error;
}

}  // namespace
}  // namespace zv
