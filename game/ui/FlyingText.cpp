/*
 * Shows a text on the label's object and lets a timer switch that object off.
 */
#include "game/ui/FlyingText.h"

#include "engine/core/WeakRef.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "game/core/TimerBehaviour.h"

namespace Talvik {

void FlyingText::ShowText(const std::string& text) {
    if (label == nullptr) return;
    label->text = text;
    engine::GameObject& object = label->gameObject();
    object.SetActive(true);
    // The label's object may be gone when the timer fires, so the callback holds it weakly.
    engine::WeakRef<engine::GameObject> shown(&object);
    if (timerBehaviour != nullptr)
        timerBehaviour->StartTimer(hideTime, [shown] {
            if (shown) shown->SetActive(false);
        });
}

} // namespace Talvik
