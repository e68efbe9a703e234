#pragma once
// Finds a scene's top-level object by name, as the session tests look up the screens they drive.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <string>

namespace apptest {

inline engine::GameObject* Root(engine::World& world, const std::string& name) {
    for (engine::Transform* t : world.Roots())
        if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
}

} // namespace apptest
