#pragma once
// A stand-in scene for the window until the match scene is wired in: a pool of water, walls, scenery,
// a player duck steered by the joystick, a few wandering ducks, and many toys that join a duck's tail.
// Built only from engine components, so it shows what the backend can draw.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class JoystickState;
class World;
} // namespace engine

namespace pond {

// Meshes and materials of the demo; they must outlive every scene that uses them.
struct DesktopDemoAssets {
    DesktopDemoAssets();

    std::shared_ptr<engine::Mesh> sphere, cone, torus, box, cylinder, water, ground, ring;
    engine::Material waterMaterial{"Water", engine::ShaderKind::Water};
    engine::Material groundMaterial, wallMaterial, pillarMaterial, beakMaterial, eyeMaterial, toyMaterial,
        toyBeakMaterial, shadowMaterial, gateMaterial;
    std::vector<engine::Material> unitMaterials; // one per duck colour
    std::vector<engine::Material> ringMaterials;
    glm::vec4 skyColor{0.55f, 0.82f, 0.98f, 1.0f};
};

// A duck model (body, head, beak, eyes, swim ring) under `parent`, in the given colours.
void BuildDuckModel(engine::GameObject& parent, DesktopDemoAssets& assets, engine::Material& body, engine::Material& ring);

// Registers "DesktopDemo". With `autoplay` the player duck steers itself.
void RegisterDesktopDemo(engine::World& world, DesktopDemoAssets& assets, engine::JoystickState& joystick);

} // namespace pond
