/*
 * Builds each UI tween from a getter and a setter lambda over one component and gives them to the
 * TweenManager of that component's world. The result passes through Bind, which sets the component
 * as target and ties the tween to its life token. That link matters because the lambdas hold raw
 * pointers to the component. KillTweens later finds the same tweens by the target address.
 */
#include "engine/tween/UiTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <memory>

namespace engine::tweens {
namespace {

TweenManager& ManagerOf(const Component& c) { return c.world().Get<TweenManager>(); }

// Takes a Component& just as KillTweens does, so both derive the same address whatever the
// concrete type; the search by target relies on that match.
Tween Bind(Tween tween, Component& target) { return tween.SetTarget(&target).SetLink(target.Life()); }

Tween AnchoredAxis(RectTransform& rect, int axis, float end, float duration) {
    RectTransform* r = &rect;
    return Bind(ManagerOf(rect).To([r, axis] { return r->anchoredPosition()[axis]; },
                                   [r, axis](float v) {
                                       // Reads the position afresh on every update and changes one
                                       // axis, so an X and a Y tween can run on the same rect
                                       // without undoing each other.
                                       glm::vec2 p = r->anchoredPosition();
                                       p[axis] = v;
                                       r->SetAnchoredPosition(p);
                                   },
                                   end, duration),
                rect);
}

} // namespace

Tween AnchoredPosition(RectTransform& rect, const glm::vec2& end, float duration) {
    RectTransform* r = &rect;
    return Bind(ManagerOf(rect).To([r] { return r->anchoredPosition(); },
                                   [r](const glm::vec2& v) { r->SetAnchoredPosition(v); }, end, duration),
                rect);
}
Tween AnchoredPositionX(RectTransform& rect, float end, float duration) { return AnchoredAxis(rect, 0, end, duration); }
Tween AnchoredPositionY(RectTransform& rect, float end, float duration) { return AnchoredAxis(rect, 1, end, duration); }

Tween SizeDelta(RectTransform& rect, const glm::vec2& end, float duration) {
    RectTransform* r = &rect;
    return Bind(ManagerOf(rect).To([r] { return r->sizeDelta(); }, [r](const glm::vec2& v) { r->SetSizeDelta(v); },
                                   end, duration),
                rect);
}

Tween Fade(CanvasGroup& group, float end, float duration) {
    CanvasGroup* g = &group;
    return Bind(ManagerOf(group).To([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, end, duration), group);
}

Tween Color(UiGraphic& graphic, const glm::vec4& end, float duration) {
    UiGraphic* g = &graphic;
    return Bind(ManagerOf(graphic).To([g] { return g->color; }, [g](const glm::vec4& v) { g->color = v; }, end,
                                      duration),
                graphic);
}

// Writes w alone and leaves the rgb as it is. A Color tween on the same graphic writes w too, so
// when both run the later write decides the alpha.
Tween Fade(UiGraphic& graphic, float end, float duration) {
    UiGraphic* g = &graphic;
    return Bind(ManagerOf(graphic).To([g] { return g->color.w; }, [g](float v) { g->color.w = v; }, end, duration),
                graphic);
}

Tween FillAmount(UiImage& image, float end, float duration) {
    UiImage* i = &image;
    return Bind(ManagerOf(image).To([i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, end,
                                    duration),
                image);
}

Tween Count(UiText& label, int from, int to, float duration, std::function<std::string(int)> format) {
    UiText* l = &label;
    // Calling an empty std::function throws, so the default is put in before the setter copies it.
    if (!format) format = [](int v) { return std::to_string(v); };
    // The count lives with the tween, so the label's text is only ever written, never parsed.
    auto value = std::make_shared<int>(from);
    // Shared because getter and setter are separate lambdas that get copied into std::function;
    // all copies must see one counter.
    return Bind(ManagerOf(label)
                    .To([value] { return *value; },
                        [l, value, format](int v) {
                            *value = v;
                            l->SetText(format(v));
                        },
                        to, duration)
                    .From(from),
                label);
}

int KillTweens(Component& target, bool complete) {
    // Find may give null, which counts as nothing killed.
    TweenManager* m = target.world().Find<TweenManager>();
    return m != nullptr ? m->KillTweensOf(&target, complete) : 0;
}

} // namespace engine::tweens
