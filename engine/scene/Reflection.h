#pragma once
// One registration per component type: its designer-set fields (name, type, required or optional)
// and the methods that may be scheduled by name, bound to UI events or sent messages. The scene
// loader, event binding, scheduling by name and the content checker all read this table.
//
//   registry.add<SplashController>("SplashController", [](auto& t) {
//       t.field("videoTime", &SplashController::videoTime, Required);
//       t.method("LoadMainMenu", &SplashController::LoadMainMenu);
//   });
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

namespace zv {

enum FieldNeed { Optional = 0, Required = 1 };

/// The argument of a method called by name: none, or one int, float, bool or text.
using CallArg = std::variant<std::monostate, int, float, bool, std::string>;
enum class ArgKind { None, Int, Float, Bool, Text };
const char* argKindName(ArgKind k);
ArgKind argKindOf(const CallArg& a);

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages: "float", "object reference", ...
    bool required = false;
    bool sceneName = false;  // a text naming a scene that the component loads (checked by --check)
    /// Reads the JSON value into the field of `owner` (a Component or a reflected struct).
    std::function<void(void* owner, const nlohmann::json&, LoadContext&, const std::string& pointer)> read;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const CallArg&)> call;
    bool sceneNameArg = false;  // its text argument names a scene it loads (checked by --check)
};

class ComponentType {
public:
    const std::string& name() const { return name_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const FieldInfo* field(std::string_view name) const;
    const MethodInfo* method(std::string_view name) const;
    /// Scenes the type's code loads by name, as it declares them (checked by --check).
    const std::vector<std::string>& scenesLoaded() const { return scenesLoaded_; }
    std::unique_ptr<Component> create() const { return factory_(); }
    uint32_t hooks() const { return hooks_; }
    std::type_index cppType() const { return cppType_; }

private:
    ComponentType(std::string name, std::type_index t) : name_(std::move(name)), cppType_(t) {}
    std::string name_;
    std::type_index cppType_;
    std::function<std::unique_ptr<Component>()> factory_;
    uint32_t hooks_ = 0;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<std::string> scenesLoaded_;
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;
};

/// Builds the field list of a component type or of a reflected struct.
template <class Owner>
class FieldListBuilder {
public:
    explicit FieldListBuilder(std::vector<FieldInfo>& out) : out_(out) {}
    template <class V>
    FieldListBuilder& field(std::string name, V Owner::*member, FieldNeed need = Optional) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldCodec<V>::describe();
        f.required = need == Required;
        f.read = [member](void* owner, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
            FieldCodec<V>::read(static_cast<Owner*>(owner)->*member, j, ctx, ptr);
        };
        out_.push_back(std::move(f));
        return *this;
    }

private:
    std::vector<FieldInfo>& out_;
};

template <class T>
class TypeBuilder : public FieldListBuilder<T> {
public:
    explicit TypeBuilder(ComponentType& t) : FieldListBuilder<T>(t.fields_), type_(t) {}

    /// A text field that names a scene the component loads; --check reports one that does not exist.
    TypeBuilder& sceneField(std::string name, std::string T::*member, FieldNeed need = Optional) {
        this->field(std::move(name), member, need);
        type_.fields_.back().sceneName = true;
        return *this;
    }
    /// Checks the field added last against its whole component once a load has resolved every
    /// reference (the field's own and the earlier fields'), when a file set it: `check` throws
    /// LoadError, under the pointer it is given, for a value the component cannot use.
    TypeBuilder& checkAfterLoad(void (*check)(T& component, const std::string& pointer)) {
        FieldInfo& f = type_.fields_.back();
        f.read = [read = std::move(f.read), check](void* owner, const nlohmann::json& j, LoadContext& ctx,
                                                   const std::string& ptr) {
            read(owner, j, ctx, ptr);
            ctx.defer([owner, check, ptr] { check(*static_cast<T*>(static_cast<Component*>(owner)), ptr); });
        };
        return *this;
    }
    /// A scene the component's code loads by a name written in the code.
    TypeBuilder& loadsScene(std::string sceneName) {
        type_.scenesLoaded_.push_back(std::move(sceneName));
        return *this;
    }
    /// Marks the method added last: its text argument names a scene it loads (a scene-bound event
    /// call such as LoadScene "MainMenu" is then checked).
    TypeBuilder& takesSceneName() {
        if (!type_.methods_.empty()) type_.methods_.back().sceneNameArg = true;
        return *this;
    }

    TypeBuilder& method(std::string name, void (T::*fn)()) {
        return add(std::move(name), ArgKind::None, [fn](Component& c, const CallArg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& method(std::string name, void (T::*fn)(int)) {
        return add(std::move(name), ArgKind::Int,
                   [fn](Component& c, const CallArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); });
    }
    TypeBuilder& method(std::string name, void (T::*fn)(float)) {
        return add(std::move(name), ArgKind::Float,
                   [fn](Component& c, const CallArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
    }
    TypeBuilder& method(std::string name, void (T::*fn)(bool)) {
        return add(std::move(name), ArgKind::Bool,
                   [fn](Component& c, const CallArg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); });
    }
    TypeBuilder& method(std::string name, void (T::*fn)(const std::string&)) {
        return add(std::move(name), ArgKind::Text, [fn](Component& c, const CallArg& a) {
            (static_cast<T&>(c).*fn)(std::get<std::string>(a));
        });
    }
    TypeBuilder& method(std::string name, void (T::*fn)(std::string)) {
        return add(std::move(name), ArgKind::Text, [fn](Component& c, const CallArg& a) {
            (static_cast<T&>(c).*fn)(std::get<std::string>(a));
        });
    }

private:
    TypeBuilder& add(std::string name, ArgKind kind, std::function<void(Component&, const CallArg&)> call) {
        type_.methods_.push_back(MethodInfo{std::move(name), kind, std::move(call)});
        return *this;
    }
    ComponentType& type_;
};

/// Every registered component type. Filled at start-up on the main thread; read-only afterwards
/// (the background loader reads it without locks).
class TypeRegistry {
public:
    static TypeRegistry& global();

    template <class T>
    const ComponentType& add(std::string name, const std::function<void(TypeBuilder<T>&)>& describe = {}) {
        auto type = std::unique_ptr<ComponentType>(new ComponentType(name, std::type_index(typeid(T))));
        if constexpr (std::is_default_constructible_v<T>)
            type->factory_ = [] { return std::unique_ptr<Component>(new T()); };
        type->hooks_ = hookMaskOf<T>();
        TypeBuilder<T> builder(*type);
        if (describe) describe(builder);
        return insert(std::move(type));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index t) const;
    template <class T>
    const ComponentType* find() const {
        return find(std::type_index(typeid(T)));
    }
    std::vector<const ComponentType*> all() const;

private:
    const ComponentType& insert(std::unique_ptr<ComponentType> type);
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

template <ReflectedStruct S>
const std::vector<FieldInfo>& FieldCodec<S>::fields() {
    static const std::vector<FieldInfo> list = [] {
        std::vector<FieldInfo> v;
        FieldListBuilder<S> b(v);
        S::reflect(b);
        return v;
    }();
    return list;
}

/// Calls a registered method by name with its argument. Logs one line and returns false when the
/// component's type has no such method or the argument does not fit.
bool callMethod(Component& c, std::string_view name, const CallArg& arg);

}  // namespace zv
