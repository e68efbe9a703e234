/*
 * Looks templates up by id or at random and returns pointers into the list itself, so they hold
 * only while its entries stay in place.
 */
#include "game/pickups/TemplatesList.h"

#include "engine/core/Random.h"

namespace Talvik::PondRush {

const engine::ObjectTemplate* TemplatesList::GetTemplateWithId(int id) const {
    for (const TemplateWithId& entry : templates)
        if (entry.id == id) return &entry.objectTemplate;
    return nullptr;
}

const engine::ObjectTemplate* TemplatesList::GetRandomTemplate(engine::Random& random) const {
    if (templates.empty()) return nullptr;
    // The index is used unchecked, so Range must leave out its upper bound.
    const int index = random.Range(0, static_cast<int>(templates.size()));
    return &templates[static_cast<std::size_t>(index)].objectTemplate;
}

} // namespace Talvik::PondRush
