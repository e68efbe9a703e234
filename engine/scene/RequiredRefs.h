#pragma once
// Required references of a component, checked once when it is created: a missing one is logged with
// the component's type, object and field name, and the component is switched off for good (it refuses
// SetEnabled(true) and reports wired() false), so a mis-wired template never runs with behaviour
// silently missing. Entry points other components call return early when !wired(). Past the check the fields are used as references;
// null checks stay only for what is truly optional.
#include <initializer_list>
#include <string_view>

namespace engine {

class Component;

struct RequiredRef {
    std::string_view field;
    const void* value;
};

// True when every field is set; otherwise logs each missing one and switches the component off for good.
bool CheckRequired(Component& component, std::string_view type, std::initializer_list<RequiredRef> fields);

} // namespace engine
