#pragma once
// A surface look shared by many renderers: a shader kind and named colour and float properties
// (such as "_Color", "_BaseColor", "_WaterColor"). Materials are long-lived assets passed by pointer;
// changing one recolours every renderer that uses it.
#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace engine {

enum class ShaderKind {
    Lit,      // diffuse with a soft highlight, the default for props and units
    Unlit,    // flat colour (labels, foam, markings)
    Water,    // animated ripples between "_WaterColor" and "_FoamColor"
};

class Material {
public:
    Material() = default;
    explicit Material(std::string name, ShaderKind shader = ShaderKind::Lit) : _name(std::move(name)), _shader(shader) {}
    Material(std::string name, const glm::vec4& color, ShaderKind shader = ShaderKind::Lit);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    ShaderKind shader() const { return _shader; }
    void SetShader(ShaderKind shader) { _shader = shader; ++_revision; }

    bool HasProperty(const std::string& property) const;
    bool HasColor(const std::string& property) const { return _colors.count(property) != 0; }
    // White when the property is missing.
    glm::vec4 GetColor(const std::string& property) const;
    void SetColor(const std::string& property, const glm::vec4& value);
    float GetFloat(const std::string& property) const; // 0 when missing
    void SetFloat(const std::string& property, float value);

    // The main colour: "_BaseColor" if present, else "_Color", else white.
    glm::vec4 color() const;
    void SetMainColor(const glm::vec4& value);

    const std::map<std::string, glm::vec4>& colors() const { return _colors; }
    const std::map<std::string, float>& floats() const { return _floats; }
    // Bumped on every change, so caches know when to refresh.
    std::uint64_t revision() const { return _revision; }

private:
    std::string _name;
    ShaderKind _shader = ShaderKind::Lit;
    std::map<std::string, glm::vec4> _colors;
    std::map<std::string, float> _floats;
    std::uint64_t _revision = 0;
};

} // namespace engine
