#include "game/units/LocalHeightTween.h"

namespace Talvik::PondRush {

void LocalHeightTween::Play(float goalHeight, float seconds) {
    goal = goalHeight;
    duration = seconds;
}
float LocalHeightTween::EaseOutBack(float t) { return t; }
void LocalHeightTween::OnFrame() {}

} // namespace Talvik::PondRush
