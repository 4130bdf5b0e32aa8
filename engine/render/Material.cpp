/*
 * Stores a surface's values in three maps keyed by property name, one each for colours, numbers
 * and textures. Setters overwrite an existing entry or insert a new one, while getters leave the
 * maps alone and return a default for a missing name. A copy goes through the constructor first,
 * so it gets an id of its own before the values are carried over.
 */
#include "engine/render/Material.h"

namespace zv {

namespace {
uint64_t nextId = 1;
}

Material::Material(std::string name) : name_(std::move(name)), id_(nextId++) {}

std::shared_ptr<Material> Material::instance() const {
    // The suffix is added only when absent, so a copy of "Paint (Instance)" keeps that name
    // instead of growing a second suffix.
    auto m = std::make_shared<Material>(name_.find(" (Instance)") == std::string::npos ? name_ + " (Instance)" : name_);
    m->colors_ = colors_;
    m->floats_ = floats_;
    // Only the pointers are copied: both materials use the same Texture objects until setTexture
    // replaces one.
    m->textures_ = textures_;
    m->shading = shading;
    m->blend = blend;
    m->doubleSided = doubleSided;
    return m;
}

glm::vec4 Material::getColor(std::string_view property) const {
    if (auto it = colors_.find(property); it != colors_.end()) return it->second;
    if (property == "_EmissionColor") return glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return glm::vec4(1.0f);
}

void Material::setColor(std::string_view property, const glm::vec4& c) {
    if (auto it = colors_.find(property); it != colors_.end()) it->second = c;
    else colors_.emplace(std::string(property), c);
}

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view property, float v) {
    if (auto it = floats_.find(property); it != floats_.end()) it->second = v;
    else floats_.emplace(std::string(property), v);
}

std::shared_ptr<Texture> Material::getTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> t) {
    if (auto it = textures_.find(property); it != textures_.end()) it->second = std::move(t);
    else textures_.emplace(std::string(property), std::move(t));
}

bool Material::hasProperty(std::string_view property) const {
    return colors_.count(property) || floats_.count(property) || textures_.count(property);
}

}  // namespace zv
