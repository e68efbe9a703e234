#pragma once
// Names the two scenes and loads them: the launch scene that starts the services and hands over, and
// the game scene that holds the lobby, the match and every other screen.
#include <string>

namespace engine {
class World;
}

namespace Talvik {

class SceneChanger {
public:
    std::string sceneAppLaunch = "ApplicationLaunch";
    std::string sceneLobby = "Main";
    // The world whose scenes are loaded; without one nothing loads (logged).
    engine::World* world = nullptr;

    // Both replace the current scene at the end of the frame.
    void LaunchApp() const { Load(sceneAppLaunch); }
    void GoToLobby() const { Load(sceneLobby); }
    bool IsInLobby() const;

private:
    engine::World* Target() const;
    void Load(const std::string& scene) const;
};

} // namespace Talvik
