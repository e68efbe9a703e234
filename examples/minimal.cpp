// The runtime model in one screen: a world, its physics, one mover steered by a component, a wall,
// stepped by hand. Same seed and input, same run: nothing here reads the wall clock.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <cstdio>

// Swims along +x every physics tick; collaborators are wired by reference when the object is built.
class Swimmer final : public engine::Component {
public:
    engine::CharacterMover* mover = nullptr;
    float speed = 3.0f;

protected:
    void OnPhysics() override { mover->Move({speed * time().fixedDeltaTime, 0.0f, 0.0f}); }
};

int main() {
    engine::World world(/*seed=*/1);
    world.Get<engine::PhysicsWorld>(); // the world owns it; colliders find it as they are enabled
    engine::GameObject* duck = nullptr;
    {
        engine::World::BuildScope scope(world); // creation hooks run when the scope closes
        duck = &world.CreateObject("Duck");
        auto& swimmer = duck->AddComponent<Swimmer>();
        swimmer.mover = &duck->AddComponent<engine::CharacterMover>(0.5f, 1.5f);
        engine::GameObject& wall = world.CreateObject("Wall");
        wall.transform().SetPosition({5.0f, 0.0f, 0.0f});
        wall.AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 2.0f, 10.0f));
    }
    for (int frame = 0; frame < 180; ++frame) world.Step(1.0f / 60.0f); // three seconds
    std::printf("duck stopped at x = %.2f, before the wall at 4.5\n", duck->transform().position().x);
    return duck->transform().position().x < 4.5f ? 0 : 1;
}
