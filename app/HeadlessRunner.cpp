#include "app/HeadlessRunner.h"

#include "app/Scenes.h"

#include "engine/scene/World.h"

#include <cstdio>

namespace pond {

int RunHeadless(const AppOptions& options) {
    engine::World world(options.seed, std::make_shared<engine::SystemClock>());
    world.MakeCurrent();
    RegisterScenes(world);
    world.LoadSceneNow("ApplicationLaunch");
    const int frames = options.frames > 0 ? options.frames : 60;
    const float delta = 1.0f / 60.0f;
    for (int i = 0; i < frames; ++i) world.Step(delta);
    std::printf("pondrush: ran %d frames headless (scene \"%s\", %d scene loads, %zu objects)\n", frames,
                world.currentScene().c_str(), world.sceneLoadCount(), world.objectCount());
    return 0;
}

} // namespace pond
