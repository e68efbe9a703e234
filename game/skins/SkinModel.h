#pragma once
// Authored duck models for the skin catalogue: a model is a list of simple coloured parts
// (sphere, box, cone, cylinder, torus), read from content and built under a parent object.
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class JsonView;
class Material;
class Mesh;
class MeshRenderer;
} // namespace engine

namespace Talvik::PondRush {

class SkinsCollection;
class UnitSkinBody;

struct ModelPart {
    std::string name;
    std::shared_ptr<engine::Mesh> mesh;
    engine::Material* material = nullptr;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f}; // Euler degrees
};

// A body model: its parts (the first one is the body whose material skins change), where the ring
// hangs and where a hat goes.
struct BodyModel {
    std::vector<ModelPart> parts;
    glm::vec3 ringBone{0.0f};
    glm::vec3 hatBone{0.0f, 1.0f, 0.0f};
};

namespace SkinModel {

// [{"shape": "cone", "size": [0.2, 0.4], "position": [0, 0, 0], "rotation": [0, 0, 0],
//   "color": "#FF0000"}, ...]. Sizes: sphere [r], box [x, y, z], cone and cylinder [r, h],
// torus [major, minor]. A part may instead list "shapes" (each with shape, size, position, rotation),
// merged into one mesh. Materials are created in (and owned by) the catalogue. Throws engine::ContentError.
std::vector<ModelPart> ReadParts(const engine::JsonView& list, SkinsCollection& owner, const std::string& prefix);
BodyModel ReadBody(const engine::JsonView& body, SkinsCollection& owner, const std::string& prefix);

// Children of parent, one per part, each with a renderer; returns the renderers in part order.
std::vector<engine::MeshRenderer*> BuildParts(engine::GameObject& parent, const std::vector<ModelPart>& parts);
// The model's parts under root, plus a "HatBone" child and a "RingBone" child with a TorusBone, wired
// into a UnitSkinBody on root (its body renderer is the first part's, with that part's material as default).
UnitSkinBody& BuildBody(engine::GameObject& root, const BodyModel& model);

} // namespace SkinModel

} // namespace Talvik::PondRush
