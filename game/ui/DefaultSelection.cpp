/*
 * Keeps a sensible object selected in the UI event system. Enabling forces the first shown entry
 * of the preferred list; later frames step in only when the selection is gone or was made here,
 * which _picked remembers. Any shown blocker suspends all of it.
 */
#include "game/ui/DefaultSelection.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiEventSystem.h"

namespace Talvik {

engine::GameObject* DefaultSelection::Preferred() const {
    for (engine::GameObject* o : preferred)
        if (o != nullptr && o->activeInHierarchy()) return o;
    return nullptr;
}

bool DefaultSelection::Blocked() const {
    for (const engine::GameObject* o : blockers)
        if (o != nullptr && o->activeInHierarchy()) return true;
    return false;
}

void DefaultSelection::OnEnable() { Apply(true); }

void DefaultSelection::OnFrame() { Apply(false); }

void DefaultSelection::Apply(bool force) {
    if (Blocked()) return;
    engine::UiEventSystem& events = world().Get<engine::UiEventSystem>();
    events.steeringKeysNavigate = steeringKeysNavigate;
    engine::GameObject* current = events.selected();
    const bool usable = current != nullptr && current->activeInHierarchy();
    // A button the player chose stays chosen while it is shown.
    if (!force && usable && current != _picked.Get()) return;
    engine::GameObject* want = Preferred();
    if (want == nullptr || want == current) {
        // Nothing better to select: the current object counts as picked here, so a preferred one
        // shown later can still replace it.
        _picked.Reset(current);
        return;
    }
    events.SetSelected(want);
    _picked.Reset(want);
}

} // namespace Talvik
