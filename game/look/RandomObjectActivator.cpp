/*
 * Draws one list index and sets each non-null object active only if it sits at that index.
 */
#include "game/look/RandomObjectActivator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Talvik::Animations {

void RandomObjectActivator::OnStart() {
    if (enableOnStart) EnableRandom();
}

void RandomObjectActivator::EnableRandom() {
    if (objects.empty()) return;
    // A null entry can be drawn as well; the other objects are then all hidden.
    const int k = world().random().Range(0, static_cast<int>(objects.size()));
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i] != nullptr) objects[i]->SetActive(static_cast<int>(i) == k);
}

} // namespace Talvik::Animations
