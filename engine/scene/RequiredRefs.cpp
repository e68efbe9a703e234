/*
 * Goes through the whole list before deciding, so one check logs every unset field.
 */
#include "engine/scene/RequiredRefs.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace engine {

bool CheckRequired(Component& component, std::string_view type, std::initializer_list<RequiredRef> fields) {
    bool complete = true;
    for (const RequiredRef& f : fields) {
        if (f.value != nullptr) continue;
        complete = false;
        Log::Error(std::string(type) + " on '" + component.gameObject().name() + "': required field '" +
                   std::string(f.field) + "' is not set; switched off");
    }
    if (complete) return true;
    // SetEnabled does the normal switch-off through the world; _miswired then makes later
    // SetEnabled(true) calls return without effect.
    component.SetEnabled(false);
    component._miswired = true;
    return false;
}

} // namespace engine
