/*
 * Turns glTF bytes into one Mesh. loadGltf() reads the file and hands it to parseGltf(), which
 * separates the JSON from the binary chunk, gathers the buffers and lets Reader decode accessors
 * out of them. The primitives of the first mesh are appended to one shared set of vertex arrays,
 * each keeping its own triangle list. The helpers report bad input by throwing Fail, which
 * parseGltf() catches and turns into the error text and a null result.
 */
#include "engine/render/GltfLoader.h"

#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/render/ContentPath.h"

namespace zv {

namespace {

using nlohmann::json;

// Not derived from std::exception, so parseGltf() can tell a reason worded here from an exception
// thrown by a library.
struct Fail {
    std::string what;
};

// A model bigger than this is not one of ours; it also keeps a hostile file from asking for
// gigabytes of vertex data out of a small buffer.
constexpr size_t kMaxVertices = 1u << 22;
// Checked for each primitive, not for their sum. It equals the element limit in Reader::read(),
// kMaxVertices * 4 = 16,777,216.
constexpr size_t kMaxIndices = 1u << 24;

// `shown` names the file in the error, so the message can carry the model's own wording instead of
// the full path.
std::vector<uint8_t> readBounded(const std::filesystem::path& p, const std::string& shown) {
    std::string why;
    auto bytes = readFileBytes(p, file_limits::kModel, why);
    if (!bytes) throw Fail{shown + " " + why};
    return std::move(*bytes);
}

json parseDocument(std::string_view text) {
    std::string why;
    auto doc = parseJsonBounded(text, JsonLimits{file_limits::kModel, 32}, why);  // glTF is a few levels deep
    if (!doc) throw Fail{"the JSON part " + why};
    return std::move(*doc);
}

// Collects six bits per character and emits a byte whenever eight are there. Characters outside
// the alphabet, such as line breaks and the '=' padding, are skipped, and leftover bits are
// dropped: "TQ==" gives 19 and 16, so acc is 19 * 64 + 16 = 1232, and 1232 >> 4 = 77 is the single
// byte.
std::vector<uint8_t> base64(const std::string& s) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<uint8_t> out;
    int bits = 0, acc = 0;
    for (char c : s) {
        int v = value(c);
        if (v < 0) continue;
        acc = (acc << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

// Copies instead of casting, since the bytes may not be aligned for a uint32_t. The value is taken
// in the machine's byte order, which must be little-endian like the file's.
uint32_t u32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Decodes accessors into flat arrays. It owns the buffers but only refers to the document, which
// must outlive it.
class Reader {
public:
    Reader(const json& doc, std::vector<std::vector<uint8_t>> buffers) : doc_(doc), buffers_(std::move(buffers)) {}

    /// Reads accessor `index` as floats, `comps` per element (normalised integers become 0..1).
    std::vector<float> floats(int index, int comps) const {
        std::vector<float> out;
        read(index, comps, [&](double v) { out.push_back(static_cast<float>(v)); });
        return out;
    }
    // Passing through double loses nothing, as a double holds every 32-bit unsigned value exactly.
    std::vector<uint32_t> indices(int index) const {
        std::vector<uint32_t> out;
        read(index, 1, [&](double v) { out.push_back(static_cast<uint32_t>(v)); });
        return out;
    }

private:
    // Calls `emit` exactly `comps` times per element, in element order, whatever the accessor
    // holds. Surplus components are dropped and lacking ones become 0, or 1 for the fourth, so a
    // VEC3 colour read with four components gets alpha 1. The range checks all come before the
    // loop, which then reads without checking.
    template <class F>
    void read(int index, int comps, F&& emit) const {
        // at() throws when the array is absent, and parseGltf() reports that as malformed glTF.
        const json& accessors = doc_.at("accessors");
        if (index < 0 || static_cast<size_t>(index) >= accessors.size()) throw Fail{"accessor " + std::to_string(index) + " does not exist"};
        const json& a = accessors[static_cast<size_t>(index)];
        static const std::map<std::string, int> kinds = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}};
        auto kind = kinds.find(a.value("type", ""));
        if (kind == kinds.end()) throw Fail{"accessor " + std::to_string(index) + " has an unsupported type"};
        int have = kind->second;
        int type = a.value("componentType", 0);
        // Bytes per component; 0 marks a component type that the switch below cannot decode.
        int size = type == 5126 || type == 5125 ? 4 : type == 5123 || type == 5122 ? 2 : type == 5121 || type == 5120 ? 1 : 0;
        if (!size) throw Fail{"accessor " + std::to_string(index) + " has an unsupported component type"};
        bool normalized = a.value("normalized", false);
        const std::string name = "accessor " + std::to_string(index);
        size_t count = a.value("count", size_t{0});
        if (!a.contains("bufferView")) throw Fail{"sparse or empty accessors are not supported"};
        const json& view = doc_.at("bufferViews").at(a["bufferView"].get<size_t>());
        size_t buffer = view.value("buffer", size_t{0});
        if (buffer >= buffers_.size()) throw Fail{"buffer " + std::to_string(buffer) + " is missing"};
        const auto& data = buffers_[buffer];
        const size_t element = static_cast<size_t>(size * have);
        const size_t viewOffset = view.value("byteOffset", size_t{0}), accessorOffset = a.value("byteOffset", size_t{0});
        size_t stride = view.value("byteStride", size_t{0});
        // A view without a stride is tightly packed. This also keeps the stride above 0 for the
        // division below.
        if (!stride) stride = element;
        if (stride < element) throw Fail{name + " has a stride shorter than one element"};
        if (count > kMaxVertices * 4) throw Fail{name + " has more elements than a model may hold"};
        // In this order nothing can wrap: every term is checked against the buffer before it is added.
        if (viewOffset > data.size() || accessorOffset > data.size() - viewOffset)
            throw Fail{name + " starts past the end of its buffer"};
        const size_t offset = viewOffset + accessorOffset;
        // The last element needs only its own bytes, not a whole stride. Dividing first keeps the
        // product from wrapping. With 36 bytes left and stride and element both 12, three elements
        // end at 2 * 12 + 12 = 36 and pass, while four would need 48 and fail.
        if (count && ((count - 1) > (data.size() - offset) / stride || (count - 1) * stride + element > data.size() - offset))
            throw Fail{name + " reads past the end of its buffer"};
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = data.data() + offset + i * stride;
            for (int c = 0; c < comps; ++c) {
                double v = c < have ? 0.0 : (c == 3 ? 1.0 : 0.0);
                if (c < have) {
                    const uint8_t* q = p + c * size;
                    switch (type) {
                        case 5126: { float f; std::memcpy(&f, q, 4); v = f; break; }
                        case 5125: v = u32(q); break;
                        case 5123: { uint16_t s; std::memcpy(&s, q, 2); v = normalized ? s / 65535.0 : s; break; }
                        // The lowest value, -32768 / 32767, falls just below -1, hence the clamp;
                        // the signed byte case does the same for -128.
                        case 5122: { int16_t s; std::memcpy(&s, q, 2); v = normalized ? std::max(s / 32767.0, -1.0) : s; break; }
                        case 5121: v = normalized ? *q / 255.0 : *q; break;
                        case 5120: { int8_t s; std::memcpy(&s, q, 1); v = normalized ? std::max(s / 127.0, -1.0) : s; break; }
                        default: break;
                    }
                }
                emit(v);
            }
        }
    }
    const json& doc_;
    std::vector<std::vector<uint8_t>> buffers_;
};

}  // namespace

// `sourceName` starts every error, becomes the mesh's name and, joined to `baseDir`, gives the
// path from which the content root for side buffers is found.
std::shared_ptr<Mesh> parseGltf(const std::vector<uint8_t>& bytes, const std::filesystem::path& baseDir,
                                const std::string& sourceName, std::string& error) {
    try {
        json doc;
        std::vector<uint8_t> glbBin;
        // A binary file starts with a 12 byte header; anything without its magic is parsed as JSON
        // text.
        bool glb = bytes.size() >= 12 && std::memcmp(bytes.data(), "glTF", 4) == 0;
        if (glb) {
            if (u32(&bytes[4]) != 2) throw Fail{"only glTF version 2 is read"};
            size_t pos = 12;
            // Each chunk is an 8 byte header, length then type, followed by its data. The loop
            // condition guarantees the header is there, so the subtraction in the length check
            // cannot go below 0. Chunks of other types are stepped over.
            while (pos + 8 <= bytes.size()) {
                uint32_t len = u32(&bytes[pos]), type = u32(&bytes[pos + 4]);
                if (len > bytes.size() - pos - 8) throw Fail{"a chunk runs past the end of the file"};
                if (type == 0x4E4F534A)
                    doc = parseDocument(std::string_view(reinterpret_cast<const char*>(bytes.data() + pos + 8), len));
                else if (type == 0x004E4942) glbBin.assign(bytes.begin() + static_cast<long>(pos + 8), bytes.begin() + static_cast<long>(pos + 8 + len));
                pos += 8 + len;
            }
        } else {
            doc = parseDocument(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        // Also catches a binary file without a JSON chunk, which leaves `doc` null.
        if (!doc.is_object()) throw Fail{"the JSON part is not an object"};
        std::vector<std::vector<uint8_t>> buffers;
        for (const json& b : doc.value("buffers", json::array())) {
            // A buffer without a uri means the binary chunk. In a text file that is empty, so an
            // accessor with any elements fails the range check in Reader.
            if (!b.contains("uri")) {
                buffers.push_back(glbBin);
                continue;
            }
            std::string uri = b["uri"].get<std::string>();
            if (uri.rfind("data:", 0) == 0) {
                auto comma = uri.find(',');
                // When ";base64" is absent, find() gives npos, which is greater than any comma
                // position, so one comparison rejects both a missing marker and one that stands
                // after the comma.
                if (comma == std::string::npos || uri.find(";base64") > comma) throw Fail{"a data URI buffer is not base64"};
                buffers.push_back(base64(uri.substr(comma + 1)));
            } else {
                // Side buffers sit in the content folder like the model itself.
                std::filesystem::path file;
                std::string why;
                if (!resolveBeside(contentRootOf(baseDir / sourceName), baseDir, uri, file, why))
                    throw Fail{"buffer file: " + why};
                buffers.push_back(readBounded(file, "the buffer file " + uri));
            }
        }
        if (!doc.contains("meshes") || doc["meshes"].empty()) throw Fail{"no meshes"};
        Reader reader(doc, std::move(buffers));
        // Shared by all primitives. Each one must bring all four arrays to the same length before
        // the next starts, or later attributes would slide onto the wrong vertices.
        std::vector<glm::vec3> pos, nrm;
        std::vector<glm::vec2> uv;
        std::vector<glm::vec4> col;
        std::vector<std::vector<uint32_t>> subs;
        // anyNormals stays true only while every primitive has normals; a single one without them
        // makes the whole mesh recalculate. For colours one primitive is enough, and those without
        // any are white.
        bool anyNormals = true, anyColors = false;
        // Node transforms are not applied, so the vertices stay in the mesh's own space.
        for (const json& prim : doc["meshes"][0].value("primitives", json::array())) {
            if (prim.value("mode", 4) != 4) throw Fail{"only triangle lists are read"};
            const json& attrs = prim.at("attributes");
            if (!attrs.contains("POSITION")) throw Fail{"a primitive has no positions"};
            // Vertices already stored by earlier primitives. Indices in the file count from 0 in
            // each primitive, so after one of 24 vertices the next one's index 5 becomes 29.
            uint32_t base = static_cast<uint32_t>(pos.size());
            auto p = reader.floats(attrs["POSITION"].get<int>(), 3);
            size_t n = p.size() / 3;
            if (pos.size() + n > kMaxVertices) throw Fail{"the model has more than " + std::to_string(kMaxVertices) + " vertices"};
            // Every other attribute must give one element per position, or reading it runs past its end.
            auto perVertex = [&](const char* attr, int comps) {
                auto v = reader.floats(attrs[attr].get<int>(), comps);
                if (v.size() != n * static_cast<size_t>(comps))
                    throw Fail{std::string("a primitive's ") + attr + " has " + std::to_string(v.size() / static_cast<size_t>(comps)) +
                               " elements for " + std::to_string(n) + " positions"};
                return v;
            };
            for (size_t i = 0; i < n; ++i) pos.push_back({-p[i * 3], p[i * 3 + 1], p[i * 3 + 2]});
            if (attrs.contains("NORMAL")) {
                auto q = perVertex("NORMAL", 3);
                for (size_t i = 0; i < n; ++i) nrm.push_back({-q[i * 3], q[i * 3 + 1], q[i * 3 + 2]});
            } else {
                anyNormals = false;
                // resize() fills only this primitive's new entries. The upward normal is just a
                // placeholder, since clearing anyNormals discards the array.
                nrm.resize(pos.size(), glm::vec3(0, 1, 0));
            }
            if (attrs.contains("TEXCOORD_0")) {
                auto t = perVertex("TEXCOORD_0", 2);
                for (size_t i = 0; i < n; ++i) uv.push_back({t[i * 2], 1.0f - t[i * 2 + 1]});
            } else {
                uv.resize(pos.size(), glm::vec2(0.0f));
            }
            if (attrs.contains("COLOR_0")) {
                anyColors = true;
                auto c = perVertex("COLOR_0", 4);
                for (size_t i = 0; i < n; ++i) col.push_back({c[i * 4], c[i * 4 + 1], c[i * 4 + 2], c[i * 4 + 3]});
            } else {
                col.resize(pos.size(), glm::vec4(1.0f));
            }
            std::vector<uint32_t> idx;
            if (prim.contains("indices")) {
                idx = reader.indices(prim["indices"].get<int>());
            } else {
                // Without indices, each three vertices in a row form a triangle.
                for (uint32_t i = 0; i < n; ++i) idx.push_back(i);
            }
            if (idx.size() > kMaxIndices) throw Fail{"a primitive has more than " + std::to_string(kMaxIndices) + " indices"};
            if (idx.size() % 3) throw Fail{"a primitive's index count is not a multiple of 3"};
            for (size_t i = 0; i < idx.size(); i += 3) {
                // Checked before `base` is added, because `n` counts this primitive's vertices
                // alone. With a base of 24, the triangle 0, 1, 2 is stored as 24, 26, 25.
                if (idx[i] >= n || idx[i + 1] >= n || idx[i + 2] >= n) throw Fail{"an index is out of range"};
                // Mirrored x: reverse each triangle so it still faces outwards.
                idx[i] += base;
                std::swap(idx[i + 1], idx[i + 2]);
                idx[i + 1] += base;
                idx[i + 2] += base;
            }
            subs.push_back(std::move(idx));
        }
        if (subs.empty()) throw Fail{"the first mesh has no primitives"};
        if (pos.empty()) throw Fail{"the first mesh has no vertices"};
        auto mesh = std::make_shared<Mesh>(sourceName);
        mesh->setVertices(std::move(pos));
        mesh->setUV(std::move(uv));
        if (anyColors) mesh->setColors(std::move(col));
        mesh->setSubMeshCount(static_cast<int>(subs.size()));
        for (size_t i = 0; i < subs.size(); ++i) mesh->setTriangles(std::move(subs[i]), static_cast<int>(i));
        // Comes after the triangles are set, because recalculated normals are derived from them.
        if (anyNormals) mesh->setNormals(std::move(nrm));
        else mesh->recalculateNormals();
        return mesh;
    } catch (const Fail& f) {
        error = sourceName + ": " + f.what;
    } catch (const std::exception& e) {
        // JSON library exceptions end up here, such as a required key that is missing or a value
        // of the wrong type.
        error = sourceName + ": malformed glTF (" + e.what() + ")";
    }
    return nullptr;
}

// Errors from parsing use the file name with its extension, while the mesh is named without it:
// "car.glb" gives a mesh called "car".
std::shared_ptr<Mesh> loadGltf(const std::filesystem::path& path, std::string& error) {
    std::string why;
    auto bytes = readFileBytes(path, file_limits::kModel, why);
    if (!bytes) {
        error = "the model " + path.string() + " " + why;
        return nullptr;
    }
    auto m = parseGltf(*bytes, path.parent_path(), path.filename().string(), error);
    if (m) m->setName(path.stem().string());
    return m;
}

}  // namespace zv
