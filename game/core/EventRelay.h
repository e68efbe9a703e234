#pragma once
// Raises one event channel whenever another is raised, while enabled (a kill that shakes the camera).
#include "engine/scene/Component.h"
#include "game/core/ScriptableEvent.h"

namespace Talvik {

class EventRelay : public engine::Cloneable<EventRelay>, public ScriptableEvent::IListener {
public:
    ScriptableEvent* from = nullptr;
    ScriptableEvent* to = nullptr;

    void OnEvent(ScriptableEvent& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Talvik
