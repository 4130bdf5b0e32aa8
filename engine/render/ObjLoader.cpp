/*
 * Turns OBJ text into an indexed mesh in one pass over the lines. Positions, colours, texture
 * coordinates and normals collect in file order, and face corners pick from them by index, so a
 * face can refer only to data read before it. Corners with the same three indices become one
 * output vertex, shared across sub-meshes, and a face goes into the triangle list of the current
 * material. The mesh is built after the last line, so a parse failure gives nullptr and one error
 * line, with no partial mesh.
 */
#include "engine/render/ObjLoader.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/core/BoundedFile.h"

namespace zv {

namespace {

/// Resolves a 1-based (or negative, relative) OBJ index; -1 when out of range.
// Bounds of one model: a hostile file cannot ask for more, whatever its statements say.
constexpr size_t kMaxVertices = 1u << 22;
constexpr size_t kMaxCornersPerFace = 256;

// With count 5, index 5 gives 4, -1 also gives 4 (the latest entry), and 0, 6 or -6 give -1.
long resolveIndex(long i, size_t count) {
    if (i > 0 && static_cast<size_t>(i) <= count) return i - 1;
    if (i < 0 && static_cast<size_t>(-i) <= count) return static_cast<long>(count) + i;
    return -1;
}

}  // namespace

std::shared_ptr<Mesh> parseObj(const std::string& text, const std::string& sourceName, std::string& error) {
    std::vector<glm::vec3> pos, nrm;
    std::vector<glm::vec4> col;
    std::vector<glm::vec2> tex;
    std::vector<glm::vec3> outV, outN;
    std::vector<glm::vec2> outT;
    std::vector<glm::vec4> outC;
    std::vector<std::vector<uint32_t>> groups(1);
    std::map<std::string, int> groupOf;
    // Keyed by the resolved indices, not the written ones, so "-1" and "5" meet in one vertex when
    // they name the same entry.
    std::map<std::tuple<long, long, long>, uint32_t> unique;
    bool anyNormal = false, anyColor = false, groupUsed = false;
    int current = 0;

    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = sourceName + ":" + std::to_string(lineNo) + ": " + what;
        return nullptr;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        std::string kind;
        if (!(ls >> kind)) continue;
        if ((kind == "v" || kind == "vt" || kind == "vn") && std::max({pos.size(), tex.size(), nrm.size()}) >= kMaxVertices)
            return fail("more than " + std::to_string(kMaxVertices) + " vertices, texture coordinates or normals");
        if (kind == "v") {
            glm::vec3 p;
            if (!(ls >> p.x >> p.y >> p.z)) return fail("a vertex needs three numbers");
            p.x = -p.x;
            glm::vec3 c;
            if (ls >> c.r >> c.g >> c.b) {
                // All three colour numbers must be present; a lone fourth number on the line
                // leaves the vertex white.
                anyColor = true;
                col.push_back(glm::vec4(c, 1.0f));
            } else {
                // One colour is pushed per position even when none is written, because faces read
                // col with the position's index.
                col.push_back(glm::vec4(1.0f));
            }
            pos.push_back(p);
        } else if (kind == "vt") {
            glm::vec2 t;
            if (!(ls >> t.x >> t.y)) return fail("a texture coordinate needs two numbers");
            tex.push_back(t);
        } else if (kind == "vn") {
            glm::vec3 n;
            if (!(ls >> n.x >> n.y >> n.z)) return fail("a normal needs three numbers");
            n.x = -n.x;
            nrm.push_back(n);
        } else if (kind == "usemtl") {
            std::string name;
            ls >> name;
            auto it = groupOf.find(name);
            if (it == groupOf.end()) {
                // The first material takes sub-mesh 0 when no face came before it.
                int index = groupUsed || !groupOf.empty() ? static_cast<int>(groups.size()) : 0;
                // A new list is added unless the name takes over list 0. Faces before any usemtl
                // keep list 0, so the first name then gets 1; without such faces the first two
                // names get 0 and 1.
                if (index == static_cast<int>(groups.size())) groups.emplace_back();
                it = groupOf.emplace(name, index).first;
            }
            current = it->second;
        } else if (kind == "f") {
            std::vector<uint32_t> face;
            std::string corner;
            while (ls >> corner) {
                if (face.size() >= kMaxCornersPerFace)
                    return fail("a face has more than " + std::to_string(kMaxCornersPerFace) + " corners");
                long vi = 0, ti = 0, ni = 0;
                char* end = nullptr;
                vi = std::strtol(corner.c_str(), &end, 10);
                if (end == corner.c_str()) return fail("bad face corner \"" + corner + "\"");
                if (*end == '/') {
                    const char* p = end + 1;
                    // For "7//3" p stands on the second slash, so end moves there, ti stays 0 and
                    // the next test reads 3 as the normal.
                    if (*p != '/') ti = std::strtol(p, &end, 10);
                    else end = const_cast<char*>(p);
                    if (*end == '/') ni = std::strtol(end + 1, &end, 10);
                }
                long v = resolveIndex(vi, pos.size());
                // -2 marks an index that was not given, which is allowed; -1 marks one out of
                // range, which fails the file.
                long t = ti ? resolveIndex(ti, tex.size()) : -2;
                long n = ni ? resolveIndex(ni, nrm.size()) : -2;
                if (v < 0 || t == -1 || n == -1) return fail("face index out of range in \"" + corner + "\"");
                // At the limit a corner that repeats a known vertex is still accepted, since it
                // adds nothing to outV.
                if (outV.size() >= kMaxVertices && !unique.count(std::make_tuple(v, t, n)))
                    return fail("the faces make more than " + std::to_string(kMaxVertices) + " vertices");
                auto key = std::make_tuple(v, t, n);
                auto found = unique.find(key);
                if (found == unique.end()) {
                    outV.push_back(pos[static_cast<size_t>(v)]);
                    outC.push_back(col[static_cast<size_t>(v)]);
                    outT.push_back(t >= 0 ? tex[static_cast<size_t>(t)] : glm::vec2(0.0f));
                    outN.push_back(n >= 0 ? nrm[static_cast<size_t>(n)] : glm::vec3(0.0f));
                    anyNormal = anyNormal || n >= 0;
                    found = unique.emplace(key, static_cast<uint32_t>(outV.size() - 1)).first;
                }
                face.push_back(found->second);
            }
            if (face.size() < 3) return fail("a face needs at least three corners");
            // Corners 0 1 2 3 give the triangles (0, 2, 1) and (0, 3, 2). The swapped last two
            // corners undo the flip in facing that mirroring x causes.
            for (size_t i = 1; i + 1 < face.size(); ++i)
                groups[static_cast<size_t>(current)].insert(groups[static_cast<size_t>(current)].end(),
                                                            {face[0], face[i + 1], face[i]});
            groupUsed = true;
        }
        // Other statements (o, g, s, mtllib) do not change the geometry.
    }
    if (outV.empty()) {
        error = sourceName + ": no faces";
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>(sourceName);
    mesh->setVertices(std::move(outV));
    mesh->setUV(std::move(outT));
    if (anyColor) mesh->setColors(std::move(outC));
    // A material named without faces keeps its empty sub-mesh, so sub-mesh numbers follow the
    // order in which names first appear.
    mesh->setSubMeshCount(static_cast<int>(groups.size()));
    for (size_t g = 0; g < groups.size(); ++g) mesh->setTriangles(std::move(groups[g]), static_cast<int>(g));
    if (anyNormal) mesh->setNormals(std::move(outN));
    else mesh->recalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> loadObj(const std::filesystem::path& path, std::string& error) {
    std::string why;
    auto text = readFileText(path, file_limits::kModel, why);
    if (!text) {
        error = "the model " + path.string() + " " + why;
        return nullptr;
    }
    // Messages carry the file name with its extension, "wheel.obj:12: ...", while the finished
    // mesh is renamed to the stem, "wheel".
    auto m = parseObj(*text, path.filename().string(), error);
    if (m) m->setName(path.stem().string());
    return m;
}

}  // namespace zv
