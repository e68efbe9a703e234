#pragma once
namespace engine {
class World;
}

namespace pond {

// Registers the scene builders: "ApplicationLaunch" hands over to "Main" in its first frame.
void RegisterScenes(engine::World& world);

} // namespace pond
