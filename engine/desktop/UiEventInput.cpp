/*
 * Forwards pointer, confirm and navigation input to the world's UiEventSystem, which is fetched on
 * each call rather than kept.
 */
#include "engine/desktop/UiEventInput.h"

#include "engine/scene/World.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

bool UiEventInput::PointerDown(int pointerId, glm::vec2 position) {
    return _world.Get<UiEventSystem>().PointerDown(pointerId, position);
}

void UiEventInput::PointerMove(int pointerId, glm::vec2 position) { _world.Get<UiEventSystem>().PointerMove(pointerId, position); }

void UiEventInput::PointerUp(int pointerId, glm::vec2 position) { _world.Get<UiEventSystem>().PointerUp(pointerId, position); }

void UiEventInput::Confirm(bool down) { _world.Get<UiEventSystem>().Confirm(down); }

bool UiEventInput::Navigate(glm::vec2 direction, bool steering) {
    UiEventSystem& events = _world.Get<UiEventSystem>();
    // False tells SdlInput to steer with the key. A d-pad press comes with steering false and
    // navigates regardless.
    if (steering && !events.steeringKeysNavigate) return false;
    events.Navigate(direction);
    // Reported as taken whatever Navigate does, so the key does not steer as well.
    return true;
}

void UiEventInput::NavigateNext(bool backwards) { _world.Get<UiEventSystem>().NavigateNext(backwards); }

} // namespace engine
