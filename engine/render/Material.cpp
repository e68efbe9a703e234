/*
 * Keeps named colours and floats in two separate maps. Reading a missing property returns a
 * default without inserting it, while setting one inserts or overwrites it and bumps the revision,
 * even when the value is the same.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, const glm::vec4& color, ShaderKind shader) : _name(std::move(name)), _shader(shader) {
    // Written straight to the map, so a new material still has revision 0.
    _colors["_Color"] = color;
}

bool Material::HasProperty(const std::string& property) const {
    return _colors.count(property) != 0 || _floats.count(property) != 0;
}

glm::vec4 Material::GetColor(const std::string& property) const {
    auto it = _colors.find(property);
    return it != _colors.end() ? it->second : glm::vec4(1.0f);
}

void Material::SetColor(const std::string& property, const glm::vec4& value) {
    _colors[property] = value;
    ++_revision;
}

float Material::GetFloat(const std::string& property) const {
    auto it = _floats.find(property);
    return it != _floats.end() ? it->second : 0.0f;
}

void Material::SetFloat(const std::string& property, float value) {
    _floats[property] = value;
    ++_revision;
}

glm::vec4 Material::color() const {
    if (auto it = _colors.find("_BaseColor"); it != _colors.end()) return it->second;
    if (auto it = _colors.find("_Color"); it != _colors.end()) return it->second;
    return glm::vec4(1.0f);
}

void Material::SetMainColor(const glm::vec4& value) {
    // Picks the entry color() reads: a "_Color" value would stay hidden behind an existing
    // "_BaseColor".
    SetColor(_colors.count("_BaseColor") != 0 ? "_BaseColor" : "_Color", value);
}

} // namespace engine
