#pragma once
// A restartable countdown living on a scene object of its own, created by code at the root of the
// world it is given. It fires once per CreateTimer, StartTimer or Restart and is never switched off.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace Talvik {

class SceneObjectTimer : public engine::Component {
public:
    // Creates "<objectName>_Timer" at the root of the world.
    static SceneObjectTimer& CreateTimer(engine::World& world, const std::string& objectName, float time,
                                         std::function<void()> endTimerCallback);
    // Fills an empty slot with a new timer, or restarts the one in the slot (keeping its time and callback).
    // A slot whose timer went away with its scene counts as empty.
    static SceneObjectTimer& RestartTimer(engine::World& world, engine::WeakRef<SceneObjectTimer>& timer,
                                          const std::string& objectName, float time,
                                          std::function<void()> endTimerCallback);

    void StartTimer(float time, std::function<void()> endTimerCallback);
    void Restart();

    float startTime() const { return _time; }
    float currentTime() const { return _currentTime; }

protected:
    void OnFrame() override;

private:
    std::function<void()> _endTimerCallback;
    float _time = 0.0f;
    float _currentTime = 0.0f;
    // Cleared when the timer fires, so that a countdown landing exactly on zero does not fire twice.
    bool _armed = false;
};

} // namespace Talvik
