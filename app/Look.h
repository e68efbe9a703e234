#pragma once
// The shared materials and meshes of the procedural look, by name. Creating and finding are apart:
// a template that names a material nobody made gets a logged error and a loud magenta stand-in, never
// a silently transparent one.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>

namespace pond {

struct Look {
    std::map<std::string, std::unique_ptr<engine::Material>> materials;
    std::map<std::string, std::shared_ptr<engine::Mesh>> meshes;

    // Makes the material, or returns the one already made under that name (unchanged).
    engine::Material* AddMat(const std::string& name, const glm::vec4& color,
                             engine::ShaderKind shader = engine::ShaderKind::Lit);
    // The material made under `name`; an unknown name is logged and answered with the stand-in.
    engine::Material* Mat(const std::string& name);
    // As Mat, but nullptr for an unknown name, without a log line.
    engine::Material* FindMat(const std::string& name) const;
    // nullptr (logged) for an unknown name.
    std::shared_ptr<engine::Mesh> Mesh(const std::string& name) const;
    bool HasMesh(const std::string& name) const { return meshes.count(name) != 0; }

    // What Mat hands out for a name nobody made.
    static constexpr const char* kMissingMaterial = "<missing>";
    static constexpr glm::vec4 kMissingColor{1.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace pond
