/*
 * Refuses asset and prefab paths in plain tables, and checks a row for left-out required fields
 * before the codec reads it.
 */
#include "engine/scene/PlainDataFile.h"

#include "engine/scene/LoadError.h"

namespace zv {

std::shared_ptr<void> NoReferencesContext::loadAsset(const std::type_info&, const std::string&, const std::string& pointer) {
    throw LoadError(pointer, "a number, a flag or a text (this file names no assets)", "an asset path");
}

std::string NoReferencesContext::checkPrefab(const std::string&, const std::string& pointer) {
    throw LoadError(pointer, "a number, a flag or a text (this file names no prefabs)", "a prefab path");
}

void requireFields(const nlohmann::json& j, const std::vector<FieldInfo>& fields, const std::string& ptr) {
    if (!j.is_object()) return;
    // contains() is true for a key written as null, so a null gets past this check and goes on to
    // the codec.
    for (const FieldInfo& f : fields)
        if (f.required && !j.contains(f.name)) throw LoadError(ptr + "/" + f.name, f.typeName, "nothing");
}

}  // namespace zv
