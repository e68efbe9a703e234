#pragma once
// A shared list of object templates with integer ids.
#include "engine/scene/ObjectTemplate.h"

#include <vector>

namespace engine {
class Random;
}

namespace Talvik::PondRush {

class TemplatesList {
public:
    struct TemplateWithId {
        int id = 0;
        engine::ObjectTemplate objectTemplate;
    };

    std::vector<TemplateWithId> templates;

    // The first entry with that id, nullptr when there is none.
    const engine::ObjectTemplate* GetTemplateWithId(int id) const;
    // A uniformly chosen entry; nullptr when the list is empty.
    const engine::ObjectTemplate* GetRandomTemplate(engine::Random& random) const;
};

} // namespace Talvik::PondRush
