/*
 * Turns the JSON description of a duck or hat into meshes and materials, and later into scene
 * objects. Reading happens once per model and throws on bad content; building can be repeated for
 * any number of units, which then share the same meshes and materials. Materials belong to the
 * SkinsCollection passed in, so a model is usable only while that catalogue lives. Part order
 * matters throughout, because the first part becomes the body that skins recolour.
 */
#include "game/skins/SkinModel.h"

#include "engine/content/Content.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/look/UnitBodyMotion.h"
#include "game/skins/SkinsCollection.h"
#include "game/skins/TorusBone.h"
#include "game/skins/UnitSkinBody.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Talvik::PondRush::SkinModel {

namespace {

// Reads exactly count numbers, so a box given two sizes fails here and callers can index the
// result without checks.
std::vector<float> Sizes(const engine::JsonView& v, std::size_t count) {
    if (!v.isArray() || v.size() != count) v.Fail("expected " + std::to_string(count) + " size value(s)");
    std::vector<float> out;
    for (std::size_t i = 0; i < count; ++i) {
        const float f = v[i].AsFloat();
        // Written as a negated comparison so that NaN is refused too; f <= 0 would let it through.
        if (!(f > 0.0f)) v[i].Fail("sizes must be above 0");
        out.push_back(f);
    }
    return out;
}

std::shared_ptr<engine::Mesh> ReadShape(const engine::JsonView& part) {
    const std::string shape = part.String("shape");
    // The meaning of the size values depends on the shape, so each branch below asks for its own
    // count.
    const engine::JsonView size = part["size"];
    if (shape == "sphere") {
        auto s = Sizes(size, 1);
        return engine::Meshes::Sphere(s[0]);
    }
    if (shape == "box") {
        auto s = Sizes(size, 3);
        return engine::Meshes::Box({s[0], s[1], s[2]});
    }
    if (shape == "cone") {
        auto s = Sizes(size, 2);
        return engine::Meshes::Cone(s[0], s[1]);
    }
    if (shape == "cylinder") {
        auto s = Sizes(size, 2);
        return engine::Meshes::Cylinder(s[0], s[1]);
    }
    if (shape == "torus") {
        auto s = Sizes(size, 2);
        return engine::Meshes::Torus(s[0], s[1]);
    }
    // Fail throws, which is why no return follows it.
    part["shape"].Fail("unknown shape '" + shape + "' (sphere, box, cone, cylinder, torus)");
}

// One shape, or several merged into one mesh (so one renderer, and one material, covers them all).
std::shared_ptr<engine::Mesh> ReadMesh(const engine::JsonView& part) {
    // A part with "shapes" takes its geometry from that list alone; a "shape" or "size" beside it
    // is not read.
    if (!part.Has("shapes")) return ReadShape(part);
    const engine::JsonView shapes = part["shapes"];
    if (!shapes.isArray() || shapes.size() == 0) shapes.Fail("must be a non-empty array of shapes");
    auto mesh = std::make_shared<engine::Mesh>();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const engine::JsonView s = shapes[i];
        const glm::vec3 position = s.Has("position") ? s["position"].AsVec3() : glm::vec3(0.0f);
        const glm::vec3 rotation = s.Has("rotation") ? s["rotation"].AsVec3() : glm::vec3(0.0f);
        // Rotation is applied first, about the shape's own origin, then the offset. Turned 180
        // degrees about y and placed at x = 2, a point at x = 0.5 goes to -0.5 and ends at 1.5; in
        // the opposite order it would end at -2.5.
        const glm::mat4 matrix = glm::translate(glm::mat4(1.0f), position) *
                                 glm::mat4_cast(engine::Transform::FromEuler(rotation));
        // Placement is baked into the vertices here, within the part. The part's own position and
        // rotation are kept apart and set on its object by BuildParts.
        mesh->Append(*ReadShape(s), matrix);
    }
    return mesh;
}

} // namespace

std::vector<ModelPart> ReadParts(const engine::JsonView& list, SkinsCollection& owner, const std::string& prefix) {
    if (!list.isArray() || list.size() == 0) list.Fail("must be a non-empty array of parts");
    std::vector<ModelPart> parts;
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::JsonView p = list[i];
        ModelPart part;
        // An unnamed first part with prefix "Duck" becomes "Duck_part0". The name also serves as
        // the material's name and the scene object's name.
        part.name = p.String("name", prefix + "_part" + std::to_string(i));
        part.mesh = ReadMesh(p);
        part.position = p.Has("position") ? p["position"].AsVec3() : glm::vec3(0.0f);
        part.rotation = p.Has("rotation") ? p["rotation"].AsVec3() : glm::vec3(0.0f);
        // The catalogue takes ownership and hands back a plain pointer. If a later part fails, the
        // material simply goes away with the catalogue being read.
        part.material = owner.Own(std::make_unique<engine::Material>(part.name, p["color"].AsColor()));
        parts.push_back(std::move(part));
    }
    return parts;
}

BodyModel ReadBody(const engine::JsonView& body, SkinsCollection& owner, const std::string& prefix) {
    BodyModel model;
    model.parts = ReadParts(body["parts"], owner, prefix);
    model.ringBone = body.Has("ringBone") ? body["ringBone"].AsVec3() : glm::vec3(0.0f);
    // Without a "hatBone" the hat sits one unit above the root, while a missing "ringBone" leaves
    // the ring at the root itself.
    model.hatBone = body.Has("hatBone") ? body["hatBone"].AsVec3() : glm::vec3(0.0f, 1.0f, 0.0f);
    return model;
}

std::vector<engine::MeshRenderer*> BuildParts(engine::GameObject& parent, const std::vector<ModelPart>& parts) {
    std::vector<engine::MeshRenderer*> renderers;
    for (const ModelPart& part : parts) {
        engine::GameObject& object = parent.world().CreateObject(part.name, &parent.transform());
        object.transform().SetLocalPosition(part.position);
        object.transform().SetLocalEulerAngles(part.rotation);
        // Mesh and material are shared with the model and not copied, so changing either one in
        // place would show on every duck built from it.
        renderers.push_back(&object.AddComponent<engine::MeshRenderer>(part.mesh, part.material));
    }
    return renderers;
}

UnitSkinBody& BuildBody(engine::GameObject& root, const BodyModel& model) {
    engine::World& world = root.world();
    std::vector<engine::MeshRenderer*> renderers = BuildParts(root, model.parts);

    // Both bones are children of the root and not of a part, so their positions are in the root's
    // space.
    engine::GameObject& hatBone = world.CreateObject("HatBone", &root.transform());
    hatBone.transform().SetLocalPosition(model.hatBone);
    engine::GameObject& ringBone = world.CreateObject("RingBone", &root.transform());
    ringBone.transform().SetLocalPosition(model.ringBone);
    auto& torusBone = ringBone.AddComponent<TorusBone>();
    torusBone.bone = &ringBone.transform();

    // Win and lose motion for every body a unit may wear.
    root.AddComponent<Talvik::Animations::UnitBodyMotion>();
    auto& body = root.AddComponent<UnitSkinBody>();
    body.bones.push_back({UnitSkinData::UnitBone::Hat, &hatBone.transform()});
    body.torusBone = &torusBone;
    // ReadParts refuses an empty list, but a model put together in code may have no parts; the
    // body renderer and default material are then left unset.
    if (!renderers.empty()) {
        body.bodyRenderer = renderers.front();
        // Remembers the authored material, so it is still known after a skin has replaced it on
        // the renderer.
        body.defaultMaterial = renderers.front()->sharedMaterial();
    }
    return body;
}

} // namespace Talvik::PondRush::SkinModel
