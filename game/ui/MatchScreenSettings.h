#pragma once
// The match screen's authored numbers: label layout and back plates, pop-up timings and texts, the kill
// counter's pulse and the clock's formats. Loaded from content/match_screen.json.
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class JsonView;
}

namespace Talvik::PondRush {

// A text widget placed relative to the screen: a point of the view (0..1 from the bottom-left) plus a
// pixel offset; size is the line height in pixels.
struct ScreenTextSettings {
    glm::vec2 viewportPoint{0.5f, 0.5f};
    glm::vec2 pixelOffset{0.0f};
    float size = 32.0f;
    glm::vec4 color{1.0f};
    std::string text;
};

struct AgentLabelSettings {
    struct BackSetting {
        int powerCap = 0;
        float backWidth = 0.0f;
    };
    // Inset of the frame labels stay inside: x from the left and right edges, y from the bottom and top.
    glm::ivec2 screenFrame{0, 0};
    // Only y is used: lifts the label above the unit's projected point while the unit is in view.
    glm::ivec2 positionOffset{0, 1};
    // The nick sits this many pixels above the power number.
    float nickOffset = 24.0f;
    float powerSize = 24.0f;
    float nickSize = 18.0f;
    glm::vec4 powerColor{1.0f};
    float backHeight = 30.0f;
    // The plate's colour until the unit's colour is known.
    glm::vec4 backColor{0.0f, 0.0f, 0.0f, 0.6f};
    // Seconds the power number takes to count to a new value.
    float powerCountDuration = 0.3f;
    // By rising powerCap: the first entry whose cap is at least the power gives the plate width.
    std::vector<BackSetting> backSettings;
};

struct KillPopupSettings {
    // Seconds visible before the disappearance starts, and the length of the disappearance.
    float hideDelay = 1.0f;
    ScreenTextSettings title;
    // The name line; its text is set when shown. Absent on pop-ups without a name.
    bool hasName = true;
    ScreenTextSettings name;
};

// A pop-up that is only switched on by the screen and switches itself off after `lifetime` seconds.
struct BannerPopupSettings {
    float lifetime = 2.0f;
    ScreenTextSettings title;
};

struct MatchScreenSettings {
    AgentLabelSettings agentLabel;
    // Pop-up pulse: it appears growing from this scale over appearDuration and fades out over hideDelay.
    float popupAppearDuration = 0.2f;
    float popupAppearScale = 0.6f;
    KillPopupSettings winPopup;
    KillPopupSettings losePopup;
    KillPopupSettings gameWinPopup;
    BannerPopupSettings headToHeadPopup;
    BannerPopupSettings tailKillPopup;
    BannerPopupSettings timeOutPopup;

    ScreenTextSettings killsCounter;
    // The picture beside the count (a glyph of the UI font); no text: none.
    ScreenTextSettings killsIcon;
    glm::vec3 killsTargetScale{1.0f};
    float killsPulseDuration = 0.25f;

    ScreenTextSettings timer;
    // Minutes and seconds below an hour; hours, minutes and seconds from an hour on.
    std::string timerFormat = "{0:d2}:{1:d2}";
    std::string timerHoursFormat = "{0:d2}:{1:d2}:{2:d2}";

    // Throws engine::ContentError naming the field for a missing or bad value.
    static MatchScreenSettings FromJson(const engine::JsonView& root);
    // On any error logs it and returns the built-in layout.
    static MatchScreenSettings Load(const std::string& relativePath = "match_screen.json");
};

} // namespace Talvik::PondRush
