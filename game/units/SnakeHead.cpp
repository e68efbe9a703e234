#include "game/units/SnakeHead.h"

namespace Talvik::PondRush {

void SnakeHead::GrowTail(engine::Transform&) {}
void SnakeHead::InsertTail(engine::Transform&, const glm::vec3&) {}
void SnakeHead::ReleaseTail() {}
engine::Transform* SnakeHead::GetTail() const { return nullptr; }
void SnakeHead::OnScaleChange(float) {}
void SnakeHead::FollowTail(float) {}
void SnakeHead::OnStart() {}
void SnakeHead::OnPhysics() {}

} // namespace Talvik::PondRush
