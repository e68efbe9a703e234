#pragma once
// Remembers whether the launch scene has run. A game scene started directly (a development run)
// can send itself through the launch scene first, so the services are always started.
#include "engine/scene/Component.h"

namespace Talvik {

class SceneChanger;

class EditorApplicationLoader : public engine::Component {
public:
    // Whether the launch scene has run, kept by the world (world.Get<LaunchState>()), so two worlds
    // never share it.
    struct LaunchState {
        bool AppLaunched = false;
    };

    SceneChanger* sceneChanger = nullptr;
    // Redirect to the launch scene on the first tick when it has not run.
    bool redirectToLaunch = true;

protected:
    void OnStart() override;
};

} // namespace Talvik
