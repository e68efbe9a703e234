#pragma once
// The authored layout and timings of the game scene's screens around the match: the results screen,
// the coins display, the scene cover. Loaded from content/screens.json; texts are localization keys.
#include "game/ui/MatchScreenSettings.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class JsonView;
}

namespace Talvik::PondRush {

// A text with a plate behind it that takes presses (plate size in pixels, 0: the text's own).
struct ScreenButtonSettings {
    ScreenTextSettings text; // text holds the localization key
    glm::vec4 backColor{0.0f, 0.0f, 0.0f, 0.6f};
    glm::vec2 backSize{0.0f};
};

struct ResultsScreenSettings {
    float hideDelay = 0.0f;
    glm::vec4 backdropColor{0.0f, 0.0f, 0.0f, 0.55f};
    ScreenTextSettings winTitle;  // text: key
    ScreenTextSettings loseTitle; // text: key
    ScreenTextSettings place;     // text: key of the place format ("{0}" is the place)
    // Place colours by place, 1-based; the last serves every place beyond.
    std::vector<glm::vec4> rankColors;
    ScreenTextSettings coinsLine; // text: key of the coins format
    ScreenButtonSettings claimButton;
    ScreenButtonSettings nextButton;
    float onLoseHideDelay = 1.75f;
    float starDelay = 0.25f;
    // Seconds from the panel's exit to its close (its disappear animation).
    float exitDelay = 0.3f;
    float nextAppearDelay = 0.0f;
};

struct CoinsDisplaySettings {
    ScreenTextSettings label; // text: format of the number, "{0}" (may be empty)
    float smoothTime = 0.5f;
    // Scale pulse of the bounce: peak scale and seconds.
    float bounceScale = 1.25f;
    float bounceTime = 0.25f;
};

struct SceneCoverSettings {
    glm::vec4 color{0.05f, 0.12f, 0.2f, 1.0f};
    float disableDelay = 1.0f;
    float sceneTransitionStart = 1.0f;
};

struct ScreensSettings {
    ResultsScreenSettings results;
    CoinsDisplaySettings coins;
    SceneCoverSettings cover;
    // Seconds an autopilot run looks at each choice of the results screen in a window.
    float autopilotLookTime = 1.0f;

    // Throws engine::ContentError naming the field for a missing or bad value.
    static ScreensSettings FromJson(const engine::JsonView& root);
    // On any error logs it (file and field) and returns the built-in layout.
    static ScreensSettings Load(const std::string& relativePath = "screens.json");
};

} // namespace Talvik::PondRush
