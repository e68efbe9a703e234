#include "app/Look.h"

#include "engine/core/Log.h"

namespace pond {

engine::Material* Look::AddMat(const std::string& name, const glm::vec4& color, engine::ShaderKind shader) {
    if (engine::Material* found = FindMat(name)) return found;
    auto m = std::make_unique<engine::Material>(name, color, shader);
    // Taken before the move empties m; the pointer stays valid while the map keeps the entry.
    engine::Material* raw = m.get();
    materials.emplace(name, std::move(m));
    return raw;
}

engine::Material* Look::FindMat(const std::string& name) const {
    auto it = materials.find(name);
    return it != materials.end() ? it->second.get() : nullptr;
}

engine::Material* Look::Mat(const std::string& name) {
    if (engine::Material* found = FindMat(name)) return found;
    engine::Log::Error("Look: no material '" + name + "'; drawn in magenta");
    return AddMat(kMissingMaterial, kMissingColor, engine::ShaderKind::Unlit);
}

std::shared_ptr<engine::Mesh> Look::Mesh(const std::string& name) const {
    auto it = meshes.find(name);
    if (it != meshes.end()) return it->second;
    engine::Log::Error("Look: no mesh '" + name + "'");
    return nullptr;
}

} // namespace pond
