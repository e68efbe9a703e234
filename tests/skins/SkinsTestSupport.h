/*
 * Builds the fixed catalogue and the duck that the skin tests share, without reading content
 * files. Catalogue creates its materials first, then the templates that use them, then the skin
 * entries that point at both. BuildDuck creates the objects and connects the skin behaviour to the
 * catalogue, the standard body, the ring and the animator; MakeDuck wraps it in a build scope for
 * callers with nothing to add. The raw pointers here own nothing: materials and templates belong
 * to the catalogue's collection, objects and components to the world.
 */
#pragma once
// A small catalogue and a duck built the way unit templates build it, for the skin tests.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgentAnimator.h"
#include "game/skins/SkinModel.h"
#include "game/skins/SkinsCollection.h"
#include "game/skins/TorusBone.h"
#include "game/skins/UnitSkinBehaviour.h"
#include "game/skins/UnitSkinBody.h"

#include <memory>
#include <string>

namespace SkinsTest {

using namespace Talvik::PondRush;

// Stands in for a body's animation controller so tests can see which body the animator drives.
class FakeAnimation : public engine::Component, public IAnimationParameters {
public:
    void SetTrigger(const std::string&) override {}
    void SetBool(const std::string&, bool) override {}
};

// A body with a single sphere part. ringBone is the only thing that differs in shape between the
// bodies built from it, so each has its ring at a height of its own.
inline BodyModel SimpleBody(engine::Material* material, const glm::vec3& ringBone) {
    BodyModel model;
    ModelPart part;
    part.name = "BodyMesh";
    part.mesh = engine::Meshes::Sphere(0.5f);
    part.material = material;
    model.parts.push_back(part);
    model.ringBone = ringBone;
    return model;
}

// 1 default material skin (no material), 2 red material, 3 hat, 4 hat + blue body, 5 and 6 bodies,
// 7..10 more material skins (ten in all).
struct Catalogue {
    Catalogue() {
        defaultMaterial = skins.Own(std::make_unique<engine::Material>("Yellow", glm::vec4(1, 1, 0, 1)));
        red = skins.Own(std::make_unique<engine::Material>("Red", glm::vec4(1, 0, 0, 1)));
        blue = skins.Own(std::make_unique<engine::Material>("Blue", glm::vec4(0, 0, 1, 1)));
        hatMaterial = skins.Own(std::make_unique<engine::Material>("Hat", glm::vec4(0, 0, 0, 1)));
        // The lambda captures this and reads hatMaterial when a hat is built, not now. The
        // Catalogue must therefore stay at the same address for as long as hats may be created
        // from it.
        auto hat = skins.Own(std::make_unique<engine::ObjectTemplate>("Hat", [this](engine::GameObject& root) {
            root.AddComponent<engine::MeshRenderer>(engine::Meshes::Cone(0.2f, 0.3f), hatMaterial);
            // The child object gives the hat some depth, so a test can check that the layer
            // reaches its children and not just its root.
            root.world().CreateObject("HatFeather", &root.transform());
        }));
        auto bodyTemplate = [this](const std::string& name, float ringHeight) {
            BodyModel model = SimpleBody(red, {0, ringHeight, 0});
            // The model is captured by value because the local one is gone once bodyTemplate
            // returns, long before the template is first built.
            return skins.Own(std::make_unique<engine::ObjectTemplate>(name, [model](engine::GameObject& root) {
                SkinModel::BuildBody(root, model);
                // Added to the same object that carries the body, which is what lets a test
                // compare the animator's target with a body's game object.
                root.AddComponent<FakeAnimation>();
            }));
        };
        skins.defaultSkinId = 1;
        Add(1, UnitSkinData::SkinType::Material, nullptr, nullptr);
        Add(2, UnitSkinData::SkinType::Material, nullptr, red);
        Add(3, UnitSkinData::SkinType::Hat, hat, nullptr);
        Add(4, UnitSkinData::SkinType::Hat, hat, blue);
        Add(5, UnitSkinData::SkinType::Body, bodyTemplate("Swan", 0.6f), nullptr);
        Add(6, UnitSkinData::SkinType::Body, bodyTemplate("Frog", 0.2f), nullptr);
        for (int id = 7; id <= 10; ++id) Add(id, UnitSkinData::SkinType::Material, nullptr, blue);
    }
    // A null template means nothing is built for the skin, and a null material means the body
    // shows its default one. Ids are not checked for duplicates, so callers must pass each id
    // once.
    void Add(int id, UnitSkinData::SkinType type, const engine::ObjectTemplate* t, engine::Material* m) {
        UnitSkinData s;
        s.id = id;
        s.skinType = type;
        s.objectTemplate = t;
        s.bodyMaterial = m;
        skins.skins.push_back(s);
    }

    // Owns the materials and templates; the pointers below are valid only while it lives.
    SkinsCollection skins;
    engine::Material* defaultMaterial = nullptr;
    engine::Material* red = nullptr;
    engine::Material* blue = nullptr;
    engine::Material* hatMaterial = nullptr;
};

// A duck: root with the skin behaviour and animator, the standard body, and the swim ring.
struct Duck {
    engine::GameObject* root = nullptr;
    UnitSkinBehaviour* skin = nullptr;
    UnitSkinBody* body = nullptr;
    engine::Transform* ring = nullptr;
    DeathMatchAgentAnimator* animator = nullptr;
};

// Not zero, so a ring whose local position is reset or recalculated on a change of parent is
// noticed.
inline const glm::vec3 kRingOffset{0.0f, 0.05f, 0.1f};

// Fills the caller's Duck and opens no build scope itself. Both callers open one first, so a
// caller can set further fields on the new behaviour before the scope closes.
inline void BuildDuck(engine::GameObject& root, Catalogue& catalogue, Duck& duck) {
    engine::World& world = root.world();
    engine::GameObject& bodyObject = world.CreateObject("StandardBody", &root.transform());
    // A hat is expected to take this number over from the body it sits on.
    bodyObject.SetLayer(5);
    duck.body = &SkinModel::BuildBody(bodyObject, SimpleBody(catalogue.defaultMaterial, {0, 0.35f, 0}));
    bodyObject.AddComponent<FakeAnimation>();
    engine::GameObject& ring = world.CreateObject("Ring", &root.transform());
    ring.transform().SetLocalPosition(kRingOffset);
    duck.ring = &ring.transform();
    duck.animator = &root.AddComponent<DeathMatchAgentAnimator>();
    duck.skin = &root.AddComponent<UnitSkinBehaviour>();
    duck.skin->skinsCollection = &catalogue.skins;
    duck.skin->defaultBody = duck.body;
    duck.skin->torusTransform = duck.ring;
    duck.skin->bodyAnimator = duck.animator;
    duck.root = &root;
}

// The scope closes on return, when the duck is already fully wired, and no tick has run yet: the
// ring is still a child of the root.
inline Duck MakeDuck(engine::World& world, Catalogue& catalogue, const std::string& name = "Duck") {
    Duck duck;
    engine::World::BuildScope scope(world);
    BuildDuck(world.CreateObject(name), catalogue, duck);
    return duck;
}

} // namespace SkinsTest
