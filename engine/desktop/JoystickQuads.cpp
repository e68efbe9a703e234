/*
 * Appends three quads for an active stick with a positive radius: a faint disc, its ring and the
 * knob, in that order. Colours and proportions are fixed here, not taken from the overlay.
 */
#include "engine/desktop/JoystickQuads.h"

#include <algorithm>

namespace engine {

void AddJoystickQuads(UiDrawList& list, const JoystickOverlay& stick) {
    if (!stick.active || !(stick.radius > 0.0f)) return;
    auto add = [&](UiQuadKind kind, glm::vec2 centre, float radius, glm::vec4 colour, float thickness) {
        UiQuad q;
        q.kind = kind;
        q.min = centre - glm::vec2(radius);
        q.max = centre + glm::vec2(radius);
        for (auto& c : q.colors) c = colour;
        q.params.x = thickness;
        list.quads.push_back(q);
    };
    add(UiQuadKind::Circle, stick.origin, stick.radius, {1.0f, 1.0f, 1.0f, 0.18f}, 0.0f);
    // Radius 90 gives a ring 4.5 pixels thick; below radius 40 the minimum of 2 applies.
    add(UiQuadKind::Ring, stick.origin, stick.radius, {1.0f, 1.0f, 1.0f, 0.55f}, std::max(2.0f, stick.radius * 0.05f));
    add(UiQuadKind::Circle, stick.knob, stick.radius * 0.42f, {1.0f, 1.0f, 1.0f, 0.8f}, 0.0f);
}

} // namespace engine
