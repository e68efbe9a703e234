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

} // namespace engine
