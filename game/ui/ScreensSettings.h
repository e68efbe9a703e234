#pragma once
// The authored layout and timings of the game scene's screens around the match: the results screen,
// the coins display, the scene cover. Loaded from content/screens.json. Positions and sizes are canvas
// units of the reference resolution; texts are localization keys.
#include "game/ui/LeaderboardAnimatorSettings.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class JsonView;
}

namespace Talvik::PondRush {

// A node placed at a point of its parent (anchor, 0..1 from the bottom-left), offset by `position`.
struct UiPlacement {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

struct UiTextSettings {
    UiPlacement place;
    float fontSize = 64.0f;
    glm::vec4 color{1.0f};
    // Font material name ("" for the fields above).
    std::string material;
    // A localization key, or for code-written texts a format.
    std::string text;
    // Above 0: the text shrinks down to this size where a longer translation would spill out of its box.
    float minFontSize = 0.0f;
};

struct UiButtonSettings {
    UiPlacement place;
    std::string sprite = "button";
    glm::vec4 color{0.2f, 0.6f, 0.3f, 1.0f};
    UiTextSettings label;
};

// The reward multiplier of the win panel: a dial (zone labels on an arc around the pointer's pivot),
// the swinging pointer, and the button for the multiplied reward.
struct MultiplierSettings {
    UiPlacement dial;    // the pivot sits at the bottom centre of the dial
    UiPlacement pointer; // size of the needle; it turns about its bottom centre
    // The zones' labels: on an arc of labelRadius about the pointer's pivot, one box of labelSize each;
    // the best zone's label in its own colour.
    float labelRadius = 200.0f;
    float labelFontSize = 48.0f;
    glm::vec2 labelSize{106.0f, 62.0f};
    std::string labelMaterial = "outlined";
    glm::vec4 labelColor{1.0f};
    glm::vec4 bestLabelColor{1.0f, 0.82f, 0.24f, 1.0f};
    float pointerTime = 1.0f;
    glm::vec4 dialColor{1.0f, 1.0f, 1.0f, 0.12f};
    glm::vec4 pointerColor{1.0f};
    UiButtonSettings button; // label.text: key of "Get x{0}"
    UiTextSettings amount;   // inside the button: the multiplied coins
    glm::vec4 disabledColor{0.45f, 0.48f, 0.52f, 1.0f};
};

// The leaderboard slice shown once the reward panel closes: a clipping panel with a title, rows of a
// place and a nickname, and the floating delta label. Row slots are measured from the panel's centre.
struct LeaderboardSettings {
    UiPlacement panel;
    glm::vec4 panelColor{1.0f, 1.0f, 1.0f, 0.08f};
    UiTextSettings title;       // text: key of the title
    glm::vec2 rowSize{820.0f, 46.0f};
    glm::vec4 rowColor{1.0f, 1.0f, 1.0f, 0.1f};
    glm::vec4 playerRowColor{1.0f, 0.82f, 0.24f, 0.45f};
    UiTextSettings placeLabel;  // text: key of the place format
    UiTextSettings nickLabel;
    std::string playerNameKey;  // the player's row
    UiTextSettings deltaLabel;  // its x is kept; it rises from the player's new slot
    glm::vec4 deltaDownColor{1.0f, 0.42f, 0.36f, 1.0f};
    // Slots measured from the panel's centre, so slot 0 sits near its top.
    LeaderboardAnimatorSettings animation{.startY = 225.0f, .animationDelay = 0.3f};
};

struct ResultsScreenSettings {
    MultiplierSettings multiplier;
    LeaderboardSettings leaderboard;
    float hideDelay = 0.0f;
    glm::vec4 backdropColor{0.04f, 0.12f, 0.2f, 0.88f};
    UiTextSettings winTitle;
    UiTextSettings loseTitle;
    UiTextSettings place; // text: key of the place format ("{0}" is the place)
    // By place, 1-based; the last entries serve every place beyond.
    std::vector<std::string> rankMaterials;
    std::vector<std::string> medalSprites;
    std::vector<glm::vec4> medalColors;
    UiPlacement medal;
    // 0 or more: the medal stands this far left of the place's text, however wide the text is in the
    // player's language (its x is then set at run time); below 0 it keeps the placement's x.
    float medalGap = -1.0f;
    // The stars of a win: the first star's placement, the distance between two stars, their count.
    UiPlacement star;
    float starSpacing = 200.0f;
    int starCount = 3;
    glm::vec4 starColor{1.0f, 0.84f, 0.25f, 1.0f};
    glm::vec4 starSlotColor{1.0f, 1.0f, 1.0f, 0.2f};
    UiTextSettings coinsLine; // text: key of the coins format
    UiButtonSettings claimButton;
    UiButtonSettings nextButton;
    float onLoseHideDelay = 1.75f;
    float starDelay = 0.25f;
    // Seconds from the panel's exit to its close (its disappear animation).
    float exitDelay = 0.3f;
    float nextAppearDelay = 0.0f;
    // Seconds between two elements of a panel popping in, and a star's pop.
    float cascadeStep = 0.1f;
    float starAppearTime = 0.35f;
    // Seconds of a button's or title's pop in and out.
    float popInTime = 0.3f;
    float popOutTime = 0.2f;
};

struct CoinsDisplaySettings {
    UiPlacement icon; // the coin picture
    UiTextSettings label; // text: format of the number ("{0}" or empty)
    float smoothTime = 0.5f;
    float bounceScale = 1.25f;
    float bounceTime = 0.25f;
};

struct SceneCoverSettings {
    glm::vec4 color{0.05f, 0.12f, 0.2f, 1.0f};
    float disableDelay = 1.0f;
    float sceneTransitionStart = 1.0f;
};

// The skins screen: tabs over a grid of skin buttons in the lower part, the duck in close-up above.
struct SkinsTabSettings {
    int startId = 1; // the smallest skin id of the tab
    glm::vec4 color{1.0f}; // frame colour of its skin buttons
    std::string text; // key of the tab's name
};

struct SkinsScreenSettings {
    glm::vec4 panelColor{0.04f, 0.12f, 0.2f, 0.85f};
    UiPlacement panel; // the plate behind tabs and grid
    UiTextSettings title;
    std::vector<SkinsTabSettings> tabs;
    UiPlacement firstTab; // the first tab; the others follow to the right
    float tabSpacing = 320.0f;
    glm::vec4 tabColor{0.18f, 0.5f, 0.85f, 1.0f};
    glm::vec4 openTabColor{0.95f, 0.7f, 0.2f, 1.0f};
    float tabFontSize = 60.0f;
    // The grid: its first (top-left) cell, cell size and step, columns and rows.
    UiPlacement firstCell;
    glm::vec2 cellStep{250.0f, 300.0f};
    int columns = 4;
    int rows = 2;
    float nameFontSize = 34.0f;
    float stateFontSize = 40.0f;
    glm::vec4 lockedColor{0.25f, 0.25f, 0.3f, 0.9f};
    UiButtonSettings adsButton;
    UiButtonSettings backButton;
    // The close-up: the rig's follow offset and orientation (degrees), smoothing, turning and view angle.
    glm::vec3 cameraOffset{0.0f, 3.2f, 4.5f};
    glm::vec3 cameraEulers{20.0f, 180.0f, 0.0f};
    float cameraSmoothTime = 0.3f;
    float camRotateFactor = 0.95f;
    float camFOV = 50.0f;
    // The lobby's button that opens the screen.
    UiButtonSettings lobbyButton;
};

struct ScreensSettings {
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    ResultsScreenSettings results;
    CoinsDisplaySettings coins;
    SceneCoverSettings cover;
    SkinsScreenSettings skins;
    // Seconds an autopilot run looks at each choice of the results screen in a window.
    float autopilotLookTime = 1.0f;

    // Throws engine::ContentError naming the field for a missing or bad value.
    static ScreensSettings FromJson(const engine::JsonView& root);
    // On any error logs it (file and field) and returns the built-in layout.
    static ScreensSettings Load(const std::string& relativePath = "screens.json");
};

} // namespace Talvik::PondRush
