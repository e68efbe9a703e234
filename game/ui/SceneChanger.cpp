/*
 * Sends both scene changes through Load, which logs an error and keeps the current scene when the
 * world or the named scene is missing. Without a world IsInLobby is false.
 */
#include "game/ui/SceneChanger.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Talvik {

engine::World* SceneChanger::Target() const { return world; }

bool SceneChanger::IsInLobby() const {
    engine::World* w = Target();
    return w != nullptr && w->currentScene() == sceneLobby;
}

void SceneChanger::Load(const std::string& scene) const {
    engine::World* w = Target();
    if (w == nullptr || !w->HasScene(scene)) {
        engine::Log::Error("SceneChanger: no scene '" + scene + "' to load");
        return;
    }
    w->LoadScene(scene);
}

} // namespace Talvik
