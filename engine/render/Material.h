#pragma once
// How a surface looks: a name, colours, numbers and textures looked up by property name
// ("_Color", "_MainTex", "_EmissionColor", "_EmissionMap", "_TintColor", "_Glossiness"), how it is lit
// and how it blends. Renderers share materials; a renderer's own instances are copies.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace zv {

class Material {
public:
    enum class Shading { Lit, Unlit };
    enum class Blend { Opaque, Alpha, Additive };

    explicit Material(std::string name = "Material");
    /// A copy with its own property values ("Name (Instance)").
    std::shared_ptr<Material> instance() const;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    /// Colour by property name (components 0..1; a missing property reads as white, emission black).
    glm::vec4 getColor(std::string_view property) const;
    void setColor(std::string_view property, const glm::vec4& c);
    float getFloat(std::string_view property, float fallback = 0.0f) const;
    void setFloat(std::string_view property, float v);
    std::shared_ptr<Texture> getTexture(std::string_view property) const;
    void setTexture(std::string_view property, std::shared_ptr<Texture> t);
    bool hasProperty(std::string_view property) const;

    /// "_Color" and "_MainTex", the ones game code uses most.
    glm::vec4 color() const { return getColor("_Color"); }
    void setColor(const glm::vec4& c) { setColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }

    Shading shading = Shading::Lit;
    Blend blend = Blend::Opaque;
    /// Drawn on both sides (foliage cards, thin signs).
    bool doubleSided = false;

    /// Unique per material object (batches group by it).
    uint64_t id() const { return id_; }

private:
    std::string name_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    uint64_t id_;
};

}  // namespace zv
