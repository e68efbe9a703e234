#pragma once
// The booster timer icons' authored look and layout: where the row of slots sits on the screen, the
// spacing of its slots, the icons' ring and text, and one icon per booster type in slot order. Loaded
// from content/booster_hud.json.
#include "game/pickups/PowerupType.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class JsonView;
}

namespace Talvik::PondRush {

struct BoosterIconSettings {
    PowerupType type = PowerupType::Speed;
    glm::vec4 color{1.0f};
    // The booster's picture, a glyph of the UI font shown before the seconds; empty: none.
    std::string glyph;
};

struct BoosterHudSettings {
    // The first slot: a point of the view (0..1 from the bottom-left) plus pixels.
    glm::vec2 viewportPoint{0.0f, 1.0f};
    glm::vec2 pixelOffset{56.0f, -120.0f};
    // Pixels from one slot to the next.
    glm::vec2 slotSpacing{76.0f, 0.0f};

    float appearTime = 0.25f;
    float bounceScale = 1.15f;
    float bounceTime = 0.125f;

    // Ring radii in pixels, segments of a full circle, distance in front of the camera.
    float innerRadius = 22.0f;
    float outerRadius = 30.0f;
    int segments = 48;
    float distance = 1.0f;

    float labelSize = 22.0f;
    glm::vec4 labelColor{1.0f};
    glm::vec4 labelBackColor{0.0f, 0.0f, 0.0f, 0.55f};
    glm::vec2 labelBackSize{30.0f, 30.0f};
    std::string secondsFormat = "{0}";

    std::vector<BoosterIconSettings> icons{{PowerupType::Speed, {1.0f, 0.78f, 0.1f, 1.0f}, ""},
                                           {PowerupType::Magnet, {0.3f, 0.6f, 1.0f, 1.0f}, ""}};

    // Throws engine::ContentError naming the field for a missing or bad value.
    static BoosterHudSettings FromJson(const engine::JsonView& root);
    // On any error logs it and returns the built-in layout.
    static BoosterHudSettings Load(const std::string& relativePath = "booster_hud.json");
};

} // namespace Talvik::PondRush
