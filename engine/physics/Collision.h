#pragma once
// A touch between a mover and something solid (a wall or another mover), as one side sees it.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;  // the other side
    glm::vec3 point{0.0f};         // on the mover's rim, at its centre height
    glm::vec3 normal{0.0f};        // horizontal, pointing from the other side towards the receiver

    GameObject& gameObject() const;
};

} // namespace engine
