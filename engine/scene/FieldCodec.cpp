/*
 * Converts JSON values into typed fields and throws a LoadError carrying the JSON path when a
 * value does not fit. Plain values are written at once. Object references are only checked for
 * being text, then queued on the context and resolved in the second phase, so the field must keep
 * its address until then. Struct reading hands each field it finds to that field's own reader,
 * with the name added to the path.
 */
#include "engine/scene/FieldCodec.h"

#include <cfloat>
#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace zv {

using nlohmann::json;

void FieldCodec<int>::read(int& out, const json& j, LoadContext&, const std::string& ptr) {
    if (j.is_number_integer()) {
        // Held in 64 bits so that the range test comes before narrowing: 3000000000 is refused
        // here instead of turning into a negative int.
        auto v = j.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) throw LoadError(ptr, "an integer from -2147483648 to 2147483647", describeJson(j));
        out = static_cast<int>(v);
        return;
    }
    if (j.is_number_unsigned()) throw LoadError(ptr, "an integer from -2147483648 to 2147483647", describeJson(j));
    throw LoadError(ptr, "an integer", describeJson(j));
}

void FieldCodec<double>::read(double& out, const json& j, LoadContext&, const std::string& ptr) {
    if (!j.is_number()) throw LoadError(ptr, "a number", describeJson(j));
    out = j.get<double>();
}

void FieldCodec<float>::read(float& out, const json& j, LoadContext&, const std::string& ptr) {
    if (!j.is_number()) throw LoadError(ptr, "a number", describeJson(j));
    double v = j.get<double>();
    // 1e39 is a finite double but lies above FLT_MAX (about 3.4e38), and converting such a value
    // to float is undefined.
    if (!std::isfinite(v) || v > FLT_MAX || v < -FLT_MAX) throw LoadError(ptr, "a number within the float range", describeJson(j));
    out = static_cast<float>(v);
}

void FieldCodec<bool>::read(bool& out, const json& j, LoadContext&, const std::string& ptr) {
    if (!j.is_boolean()) throw LoadError(ptr, "true or false", describeJson(j));
    out = j.get<bool>();
}

void FieldCodec<std::string>::read(std::string& out, const json& j, LoadContext&, const std::string& ptr) {
    if (!j.is_string()) throw LoadError(ptr, "a text", describeJson(j));
    out = j.get<std::string>();
}

// Writes n consecutive floats starting at out, so the caller must provide room for all of them.
// Elements stored before a bad one stay written.
void readFloats(float* out, int n, const json& j, const std::string& ptr) {
    std::string expected = "a list of " + std::to_string(n) + " numbers";
    if (!j.is_array() || j.size() != static_cast<size_t>(n)) throw LoadError(ptr, expected, describeJson(j));
    // The float codec ignores its context, but the parameter is a reference to an abstract class,
    // so this stub exists to satisfy it.
    struct None : LoadContext {
        GameObject* findObject(const std::string&, const std::string&) override { return nullptr; }
        std::shared_ptr<void> loadAsset(const std::type_info&, const std::string&, const std::string&) override { return nullptr; }
        std::string checkPrefab(const std::string& p, const std::string&) override { return p; }
    } none;
    for (int i = 0; i < n; ++i) FieldCodec<float>::read(out[i], j[static_cast<size_t>(i)], none, ptr + "/" + std::to_string(i));
}

void FieldCodec<glm::quat>::read(glm::quat& out, const json& j, LoadContext&, const std::string& ptr) {
    // Read into a local first, so a bad angle leaves out unchanged.
    glm::vec3 e;
    readFloats(&e.x, 3, j, ptr);
    out = quatFromEuler(e);
}

size_t listLength(const json& j, const std::string& ptr, const std::string& what) {
    if (!j.is_array()) throw LoadError(ptr, what, describeJson(j));
    return j.size();
}

const json& listElement(const json& j, size_t i) { return j[i]; }

std::optional<std::string> referenceText(const json& j, const std::string& ptr, const char* what) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) throw LoadError(ptr, what, describeJson(j));
    return j.get<std::string>();
}

GameObject* resolveObjectRef(const json& j, LoadContext& ctx, const std::string& ptr, const std::string& scope) {
    // Requires j to be text, which the callers here check first. The std::string argument selects
    // the overload below, so this does not recurse.
    return resolveObjectRef(j.get<std::string>(), ctx, ptr, scope);
}

GameObject* resolveObjectRef(const std::string& id, LoadContext& ctx, const std::string& ptr, const std::string& scope) {
    GameObject* o = ctx.findObject(scope, id);
    // Throwing here lets callers use the returned pointer without a null check.
    if (!o) throw LoadError(ptr, "the id of an object in this scene", "\"" + id + "\", which no object has");
    return o;
}

void FieldCodec<Ref<GameObject>>::read(Ref<GameObject>& out, const json& j, LoadContext& ctx, const std::string& ptr) {
    out.reset();
    if (j.is_null()) return;
    if (!j.is_string()) throw LoadError(ptr, describe(), describeJson(j));
    // Copies j, ptr and the scope, since the parsed value may be gone and ctx.scope() may have
    // changed when this runs.
    ctx.defer([&out, j, &ctx, ptr, scope = ctx.scope()] { out = resolveObjectRef(j, ctx, ptr, scope); });
}

Component* findComponentOf(GameObject& o, bool (*matches)(Component*)) {
    for (auto& c : o.components())
        if (c->alive() && matches(c.get())) return c.get();
    return nullptr;
}

void FieldCodec<PrefabRef>::read(PrefabRef& out, const json& j, LoadContext& ctx, const std::string& ptr) {
    out.path.clear();
    if (j.is_null()) return;
    if (!j.is_string()) throw LoadError(ptr, describe(), describeJson(j));
    // Checked at once rather than deferred, as a path depends on no scene object.
    out.path = ctx.checkPrefab(j.get<std::string>(), ptr);
}

void readStructFields(void* owner, const std::vector<FieldInfo>& fields, const json& j, LoadContext& ctx,
                      const std::string& ptr, const char* what) {
    if (!j.is_object()) throw LoadError(ptr, what, describeJson(j));
    // The keys are all checked before a field is written, so a misspelt name leaves the owner
    // untouched.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (auto& f : fields) known = known || f.name == it.key();
        if (!known) throw LoadError(ptr + "/" + it.key(), "a known field", "an unknown field \"" + it.key() + "\"");
    }
    // Fields are read in the order of the fields list, not the file's; one absent from the JSON
    // keeps the value it had.
    for (auto& f : fields) {
        auto v = j.find(f.name);
        if (v == j.end()) continue;
        f.read(owner, *v, ctx, ptr + "/" + f.name);
    }
}

}  // namespace zv
