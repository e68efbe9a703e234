#pragma once
// Tweens of UI nodes: anchored position and size, group opacity, graphic colour and alpha, radial fill
// and counting text. Each has the component as its target and dies with it.
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {

class CanvasGroup;
class Component;
class RectTransform;
class UiGraphic;
class UiImage;
class UiText;

namespace tweens {

Tween AnchoredPosition(RectTransform& rect, const glm::vec2& end, float duration);
Tween AnchoredPositionX(RectTransform& rect, float end, float duration);
Tween AnchoredPositionY(RectTransform& rect, float end, float duration);
Tween SizeDelta(RectTransform& rect, const glm::vec2& end, float duration);
// The group's alpha (opacity of everything under it).
Tween Fade(CanvasGroup& group, float end, float duration);
Tween Color(UiGraphic& graphic, const glm::vec4& end, float duration);
// The graphic's colour alpha alone.
Tween Fade(UiGraphic& graphic, float end, float duration);
Tween FillAmount(UiImage& image, float end, float duration);
// Counts the label from `from` to `to`, writing each whole number through `format` (plain decimal by
// default); halves round to even.
Tween Count(UiText& label, int from, int to, float duration, std::function<std::string(int)> format = {});

// Every tween and sequence whose target is the component.
int KillTweens(Component& target, bool complete = false);

} // namespace tweens
} // namespace engine
