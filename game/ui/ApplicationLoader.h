#pragma once
// The launch scene's one component: starts analytics and the ads on its first tick and requests the
// game scene on its first frame tick, exactly once however long the launch scene stays.
#include "engine/scene/Component.h"

#include <functional>

namespace Talvik {

class AdsManager;
class SceneChanger;

class ApplicationLoader : public engine::Component {
public:
    SceneChanger* sceneChanger = nullptr;
    AdsManager* adsManager = nullptr;
    // Starts the analytics back-ends; the session wires it (may be empty).
    std::function<void()> initializeAnalytics;

    bool busy() const { return _busy; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool _busy = false;
};

} // namespace Talvik
