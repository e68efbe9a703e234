#include "game/units/MovableUnitPath.h"

namespace Talvik::PondRush {

void MovableUnitPath::ResetPath() {}
void MovableUnitPath::InsertNode(const glm::vec3&) {}
void MovableUnitPath::Clone(const MovableUnitPath& other) { _nodes = other._nodes; }
void MovableUnitPath::OnUpdateFollowersStart() {}
glm::vec3 MovableUnitPath::GetPositionWithOffset(float) { return glm::vec3(0.0f); }
void MovableUnitPath::OnStart() {}
void MovableUnitPath::OnPhysics() {}
void MovableUnitPath::AddNode(const glm::vec3&) {}
glm::vec3 MovableUnitPath::HeadPosition() const { return glm::vec3(0.0f); }

} // namespace Talvik::PondRush
