/*
 * Splits the launch over two component hooks: OnStart records that the app has launched before
 * starting the optional services, and OnFrame reports the game start just ahead of the lobby
 * request.
 */
#include "game/ui/ApplicationLoader.h"

#include "engine/scene/World.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/EditorApplicationLoader.h"
#include "game/ui/SceneChanger.h"

namespace Talvik {

void ApplicationLoader::OnStart() {
    world().Get<EditorApplicationLoader::LaunchState>().AppLaunched = true;
    if (initializeAnalytics) initializeAnalytics();
    if (adsManager != nullptr) adsManager->Initialize();
}

void ApplicationLoader::OnFrame() {
    // Nothing here lowers the flag again, so later frames stop at this test.
    if (_busy) return;
    _busy = true;
    AnalyticsManager::OnGameStart();
    if (sceneChanger != nullptr) sceneChanger->GoToLobby();
}

} // namespace Talvik
