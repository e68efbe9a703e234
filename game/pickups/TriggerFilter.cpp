/*
 * Matches the entering object's tag exactly against the list, so an empty list lets nothing
 * through; without a callback the search is skipped.
 */
#include "game/pickups/TriggerFilter.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Talvik::PondRush {

void TriggerFilter::OnTriggerEnter(engine::Collider& other) {
    if (!onTrigger) return;
    const std::string& tag = other.gameObject().tag();
    if (std::find(tags.begin(), tags.end(), tag) != tags.end()) onTrigger(other);
}

} // namespace Talvik::PondRush
