#pragma once
// Reading designer-set field values from scene files. Each codec checks the JSON value strictly
// (type and range: no silent 3.7 -> 3, no wrap-around) and reports what it expected and found.
// References to objects and assets are resolved after the whole scene exists (second phase).
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/LoadError.h"
#include "engine/scene/Ref.h"

namespace zv {

class GameObject;
class Component;
class EventList;

/// Lookups the second phase of a load needs. The scene builder provides them.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// The object with this id, looked up first in `scope` (a prefab instance, "car/"), then in the
    /// enclosing scopes, then in the file and the current scene; nullptr when there is none.
    virtual GameObject* findObject(const std::string& scope, const std::string& id) = 0;
    /// The scope of the component whose fields are being read now.
    const std::string& scope() const { return scope_; }
    void setScope(std::string s) { scope_ = std::move(s); }
    /// Loads (or takes from the cache) an asset of the given C++ type; throws LoadError.
    virtual std::shared_ptr<void> loadAsset(const std::type_info& type, const std::string& path,
                                            const std::string& pointer) = 0;
    /// Checks a prefab path (exists, parses); returns the normalised content-relative path.
    virtual std::string checkPrefab(const std::string& path, const std::string& pointer) = 0;
    /// Work for the second phase (reference resolution), run in order once every object exists.
    void defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    std::vector<std::function<void()>>& deferred() { return deferred_; }

private:
    std::vector<std::function<void()>> deferred_;
    std::string scope_;
};

template <class T, class = void>
struct FieldCodec;  // specialised below; a missing specialisation is a compile error

// ---- numbers and text ----
template <>
struct FieldCodec<int> {
    static const char* describe() { return "an integer"; }
    static void read(int& out, const nlohmann::json& j, LoadContext&, const std::string& ptr);
};
template <>
struct FieldCodec<float> {
    static const char* describe() { return "a number"; }
    static void read(float& out, const nlohmann::json& j, LoadContext&, const std::string& ptr);
};
template <>
struct FieldCodec<double> {
    static const char* describe() { return "a number"; }
    static void read(double& out, const nlohmann::json& j, LoadContext&, const std::string& ptr);
};
template <>
struct FieldCodec<bool> {
    static const char* describe() { return "true or false"; }
    static void read(bool& out, const nlohmann::json& j, LoadContext&, const std::string& ptr);
};
template <>
struct FieldCodec<std::string> {
    static const char* describe() { return "a text"; }
    static void read(std::string& out, const nlohmann::json& j, LoadContext&, const std::string& ptr);
};
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* describe() { return "an integer (enumeration)"; }
    static void read(E& out, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
        int v = 0;
        FieldCodec<int>::read(v, j, ctx, ptr);
        out = static_cast<E>(v);
    }
};

// ---- vectors ----
void readFloats(float* out, int n, const nlohmann::json& j, const std::string& ptr);
template <>
struct FieldCodec<glm::vec2> {
    static const char* describe() { return "an array of 2 numbers"; }
    static void read(glm::vec2& out, const nlohmann::json& j, LoadContext&, const std::string& ptr) {
        readFloats(&out.x, 2, j, ptr);
    }
};
template <>
struct FieldCodec<glm::vec3> {
    static const char* describe() { return "an array of 3 numbers"; }
    static void read(glm::vec3& out, const nlohmann::json& j, LoadContext&, const std::string& ptr) {
        readFloats(&out.x, 3, j, ptr);
    }
};
template <>
struct FieldCodec<glm::vec4> {
    static const char* describe() { return "an array of 4 numbers"; }
    static void read(glm::vec4& out, const nlohmann::json& j, LoadContext&, const std::string& ptr) {
        readFloats(&out.x, 4, j, ptr);
    }
};
/// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
    static const char* describe() { return "an array of 3 angles in degrees"; }
    static void read(glm::quat& out, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);
};

// The templates below reach the JSON value through these, so that a header declaring fields needs
// only the JSON types' names (json_fwd.hpp), not the whole library.
/// The length of a list; throws LoadError (`what` expected) for any other value.
size_t listLength(const nlohmann::json& j, const std::string& ptr, const std::string& what);
/// Element `i` of a list.
const nlohmann::json& listElement(const nlohmann::json& j, size_t i);
/// The text of a reference (an id or a path): nothing for null; throws LoadError (`what` expected)
/// for a value that is not a text.
std::optional<std::string> referenceText(const nlohmann::json& j, const std::string& ptr, const char* what);

// ---- lists ----
template <class V>
struct FieldCodec<std::vector<V>> {
    static std::string describe() { return std::string("a list of ") + FieldCodec<V>::describe(); }
    static void read(std::vector<V>& out, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
        const size_t n = listLength(j, ptr, describe());
        out.clear();
        out.resize(n);  // sized once: deferred reference writes keep stable addresses
        for (size_t i = 0; i < n; ++i) FieldCodec<V>::read(out[i], listElement(j, i), ctx, ptr + "/" + std::to_string(i));
    }
};

// ---- references to objects and components (resolved in the second phase) ----
GameObject* resolveObjectRef(const nlohmann::json& j, LoadContext& ctx, const std::string& ptr, const std::string& scope);
GameObject* resolveObjectRef(const std::string& id, LoadContext& ctx, const std::string& ptr, const std::string& scope);
/// The first live component of `o` for which `matches` holds (a dynamic_cast test of the field's type).
Component* findComponentOf(GameObject& o, bool (*matches)(Component*));

template <>
struct FieldCodec<Ref<GameObject>> {
    static const char* describe() { return "an object id"; }
    static void read(Ref<GameObject>& out, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);
};
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static const char* describe() { return "the id of an object with the component"; }
    static void read(Ref<C>& out, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
        out.reset();
        std::optional<std::string> id = referenceText(j, ptr, describe());
        if (!id) return;
        ctx.defer([&out, id = std::move(*id), &ctx, ptr, scope = ctx.scope()] {
            GameObject* o = resolveObjectRef(id, ctx, ptr, scope);
            auto* c = dynamic_cast<C*>(findComponentOf(*o, [](Component* x) { return dynamic_cast<C*>(x) != nullptr; }));
            if (!c) throw LoadError::message(ptr, "object \"" + id + "\" has no component of the expected type");
            out = c;
        });
    }
};

// ---- assets: a content-relative path, loaded through the loader registered for the type ----
template <class A>
struct FieldCodec<std::shared_ptr<A>> {
    static const char* describe() { return "an asset path"; }
    static void read(std::shared_ptr<A>& out, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
        out.reset();
        std::optional<std::string> path = referenceText(j, ptr, describe());
        if (!path) return;
        ctx.defer([&out, path = std::move(*path), &ctx, ptr] {
            out = std::static_pointer_cast<A>(ctx.loadAsset(typeid(A), path, ptr));
        });
    }
};

/// A template to instantiate: a prefab file under content/.
struct PrefabRef {
    std::string path;  // content-relative, normalised; empty when unset
    explicit operator bool() const { return !path.empty(); }
};
template <>
struct FieldCodec<PrefabRef> {
    static const char* describe() { return "a prefab path"; }
    static void read(PrefabRef& out, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);
};

// ---- reflected plain structs (a table row such as a level record) ----
struct FieldInfo;
template <class S>
class FieldListBuilder;
template <class S>
concept ReflectedStruct = requires(FieldListBuilder<S>& b) { S::reflect(b); };

void readStructFields(void* owner, const std::vector<FieldInfo>& fields, const nlohmann::json& j, LoadContext& ctx,
                      const std::string& ptr, const char* what);

template <ReflectedStruct S>
struct FieldCodec<S> {
    static const char* describe() { return "an object of fields"; }
    static const std::vector<FieldInfo>& fields();
    static void read(S& out, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
        readStructFields(&out, fields(), j, ctx, ptr, describe());
    }
};

}  // namespace zv

