/*
 * Sends a scene that was started on its own through the launch scene, using the world's
 * LaunchState to tell.
 */
#include "game/ui/EditorApplicationLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/ui/SceneChanger.h"

namespace Talvik {

void EditorApplicationLoader::OnStart() {
    // A world without a LaunchState counts as not launched.
    const LaunchState* launch = world().Find<LaunchState>();
    if ((launch != nullptr && launch->AppLaunched) || !redirectToLaunch || sceneChanger == nullptr) return;
    engine::Log::Info("EditorApplicationLoader: the launch scene has not run; starting from it");
    sceneChanger->LaunchApp();
}

} // namespace Talvik
