#pragma once
// Content tables read through the reflection tables (the graphics presets, the drive presets): files
// of numbers, flags and texts only, where every field a struct marks Required must be written out,
// so that a row left short is refused instead of running on a default nobody chose.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Reflection.h"

namespace zv {

/// The load context of a plain data file: it names no objects, and an asset or a prefab in it is refused.
class NoReferencesContext : public LoadContext {
public:
    GameObject* findObject(const std::string&, const std::string&) override { return nullptr; }
    std::shared_ptr<void> loadAsset(const std::type_info&, const std::string&, const std::string& pointer) override;
    std::string checkPrefab(const std::string&, const std::string& pointer) override;
};

/// Throws a LoadError at the first Required field of `fields` that the object `j` leaves out
/// ("PTR/NAME: expected a number, found nothing"). A value that is not an object is left to the codec.
void requireFields(const nlohmann::json& j, const std::vector<FieldInfo>& fields, const std::string& ptr);

/// Reads one row of a plain data file into `out`: unknown fields, wrong types and missing Required
/// fields throw a LoadError at their JSON pointer.
template <ReflectedStruct S>
void readPlainRow(S& out, const nlohmann::json& j, const std::string& ptr) {
    requireFields(j, FieldCodec<S>::fields(), ptr);
    NoReferencesContext ctx;
    FieldCodec<S>::read(out, j, ctx, ptr);
}

}  // namespace zv
