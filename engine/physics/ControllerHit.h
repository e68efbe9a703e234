#pragma once
// What a character mover ran into during one Move call.
#include <glm/glm.hpp>

namespace engine {

class CharacterMover;
class Collider;
class GameObject;
class Transform;

struct ControllerHit {
    CharacterMover* controller = nullptr;  // the mover that moved
    Collider* collider = nullptr;          // what it ran into: a wall or another mover
    glm::vec3 point{0.0f};                 // contact point on the mover's rim, at the mover's centre height
    glm::vec3 normal{0.0f};                // horizontal, pointing from the obstacle towards the mover
    glm::vec3 moveDirection{0.0f};         // normalised horizontal motion of the Move call
    float moveLength = 0.0f;               // horizontal length of the Move call's motion

    GameObject& gameObject() const;
    Transform& transform() const;
    // The other mover when a mover was hit, else nullptr.
    CharacterMover* otherMover() const;
};

} // namespace engine
