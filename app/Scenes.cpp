#include "app/Scenes.h"

#include "engine/scene/World.h"

namespace pond {
namespace {

// Loads the game scene on its first frame.
class LaunchLoader final : public engine::Component {
protected:
    void OnStart() override { world().LoadScene("Main"); }
};

} // namespace

void RegisterScenes(engine::World& world) {
    world.RegisterScene("ApplicationLaunch", [](engine::World& w) {
        w.CreateObject("Launch").AddComponent<LaunchLoader>();
    });
    world.RegisterScene("Main", [](engine::World& w) { w.CreateObject("Game"); });
}

} // namespace pond
