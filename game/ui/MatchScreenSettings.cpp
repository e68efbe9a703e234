/*
 * Turns the match screen's JSON into settings, field by field, and supplies a built-in layout for
 * when that fails. FromJson builds on small readers that check a value and report a bad one on its
 * own key, so the error names the field. Optional fields are read only when present and otherwise
 * keep the struct's defaults. Load hands both FromJson and BuiltInLayout to the loader, which
 * picks between them.
 */
#include "game/ui/MatchScreenSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <cmath>

namespace Talvik::PondRush {
namespace {

// NaN compares false with everything, so the range test alone would let it through; isfinite stops
// it, and infinity too. Zero is accepted.
float NonNegative(const engine::JsonView& v, const std::string& key) {
    const float f = v.Float(key);
    if (!std::isfinite(f) || f < 0.0f) v[key].Fail("must be 0 or more");
    return f;
}

// Like NonNegative, but zero fails as well, as a text size or plate width of 0 would show nothing.
float Positive(const engine::JsonView& v, const std::string& key) {
    const float f = v.Float(key);
    if (!std::isfinite(f) || f <= 0.0f) v[key].Fail("must be more than 0");
    return f;
}

// Negative numbers are let through, since an offset may point either way; a caller that needs more
// checks it itself.
glm::ivec2 IntPair(const engine::JsonView& v, const std::string& key) {
    engine::JsonView p = v[key];
    if (!p.isArray() || p.size() != 2) p.Fail("must be [x, y]");
    return {p[std::size_t{0}].AsInt({-16384, 16384}), p[std::size_t{1}].AsInt({-16384, 16384})};
}

// With needsText false, a text in the JSON is ignored and the field stays empty. That is for lines
// whose words are set during the match, such as names, the kill count and the clock.
ScreenTextSettings Text(const engine::JsonView& v, bool needsText) {
    ScreenTextSettings t;
    t.viewportPoint = v["viewportPoint"].AsVec2();
    if (v.Has("pixelOffset")) t.pixelOffset = v["pixelOffset"].AsVec2();
    t.size = Positive(v, "size");
    // Exactly 512 still passes.
    if (t.size > 512.0f) v["size"].Fail("must be at most 512 pixels");
    if (v.Has("color")) t.color = v["color"].AsColor();
    if (needsText) {
        t.text = v.String("text");
        if (t.text.empty()) v["text"].Fail("must not be empty");
    }
    return t;
}

KillPopupSettings KillPopup(const engine::JsonView& v) {
    KillPopupSettings p;
    p.hideDelay = NonNegative(v, "hideDelay");
    p.title = Text(v["title"], true);
    // Leaving out the name object is how a pop-up says it has no name line; the name settings then
    // keep their defaults.
    p.hasName = v.Has("name");
    if (p.hasName) p.name = Text(v["name"], false);
    return p;
}

BannerPopupSettings Banner(const engine::JsonView& v) {
    BannerPopupSettings b;
    b.lifetime = NonNegative(v, "lifetime");
    b.title = Text(v["title"], true);
    return b;
}

} // namespace

MatchScreenSettings MatchScreenSettings::FromJson(const engine::JsonView& root) {
    MatchScreenSettings s;

    engine::JsonView label = root["agentLabel"];
    AgentLabelSettings& a = s.agentLabel;
    a.screenFrame = IntPair(label, "screenFrame");
    // IntPair accepts negatives, which suit positionOffset below but not an inset.
    if (a.screenFrame.x < 0 || a.screenFrame.y < 0) label["screenFrame"].Fail("insets must be 0 or more");
    a.positionOffset = IntPair(label, "positionOffset");
    a.nickOffset = label.Float("nickOffset");
    a.powerSize = Positive(label, "powerSize");
    a.nickSize = Positive(label, "nickSize");
    if (label.Has("powerColor")) a.powerColor = label["powerColor"].AsColor();
    a.backHeight = Positive(label, "backHeight");
    if (label.Has("backColor")) a.backColor = label["backColor"].AsColor();
    a.powerCountDuration = NonNegative(label, "powerCountDuration");
    engine::JsonView backs = label["backSettings"];
    if (!backs.isArray() || backs.size() == 0) backs.Fail("must be a non-empty list");
    for (std::size_t i = 0; i < backs.size(); ++i) {
        AgentLabelSettings::BackSetting b;
        // Caps of 9, 99, 999 send a power of 10 to the second entry. A list of 9, 99, 99 fails at
        // the third, because an equal cap could never be reached.
        b.powerCap = backs[i].Int("powerCap");
        b.backWidth = Positive(backs[i], "backWidth");
        // The first entry whose cap is at least the power wins, so a falling cap would hide later entries.
        if (!a.backSettings.empty() && b.powerCap <= a.backSettings.back().powerCap)
            backs[i]["powerCap"].Fail("caps must rise from entry to entry");
        a.backSettings.push_back(b);
    }

    engine::JsonView popups = root["popups"];
    s.popupAppearDuration = NonNegative(popups, "appearDuration");
    s.popupAppearScale = NonNegative(popups, "appearScale");
    s.winPopup = KillPopup(popups["win"]);
    s.losePopup = KillPopup(popups["lose"]);
    s.gameWinPopup = KillPopup(popups["gameWin"]);
    s.headToHeadPopup = Banner(popups["headToHead"]);
    s.tailKillPopup = Banner(popups["tailKill"]);
    s.timeOutPopup = Banner(popups["timeOut"]);

    engine::JsonView kills = root["killsCounter"];
    s.killsCounter = Text(kills, false);
    // The icon is optional, but once present it needs its glyph, as an empty text means no
    // picture.
    if (kills.Has("icon")) s.killsIcon = Text(kills["icon"], true);
    s.killsTargetScale = kills["targetScale"].AsVec3();
    s.killsPulseDuration = NonNegative(kills, "duration");

    engine::JsonView timer = root["timer"];
    s.timer = Text(timer, false);
    // Both formats are required here, so the defaults in the struct serve only the built-in
    // layout.
    s.timerFormat = timer.String("format");
    if (s.timerFormat.empty()) timer["format"].Fail("must not be empty");
    s.timerHoursFormat = timer.String("hoursFormat");
    if (s.timerHoursFormat.empty()) timer["hoursFormat"].Fail("must not be empty");
    return s;
}

namespace {

// Sets only what differs from the struct defaults; the pop-up pulse and text sizes of the agent
// label, for example, come from there. The braces follow the field order of ScreenTextSettings:
// viewport point, pixel offset, size, colour, text.
MatchScreenSettings BuiltInLayout() {
    MatchScreenSettings s;
    s.agentLabel.backSettings = {{9, 40.0f}, {99, 56.0f}, {999, 72.0f}};
    s.agentLabel.screenFrame = {48, 48};
    s.agentLabel.positionOffset = {0, 36};
    s.winPopup.title = {{0.5f, 0.74f}, {0.0f, 0.0f}, 34.0f, glm::vec4(1.0f), "KILLED"};
    // Shares the title's viewport point and sits 44 pixels lower, so the two lines keep their
    // distance at any screen size.
    s.winPopup.name = {{0.5f, 0.74f}, {0.0f, -44.0f}, 42.0f, glm::vec4(1.0f), ""};
    s.losePopup.hideDelay = 1.5f;
    s.losePopup.title = {{0.5f, 0.6f}, {0.0f, 0.0f}, 34.0f, glm::vec4(1.0f), "KILLED BY"};
    s.losePopup.name = {{0.5f, 0.6f}, {0.0f, -44.0f}, 42.0f, glm::vec4(1.0f), ""};
    s.gameWinPopup.title = {{0.5f, 0.62f}, {0.0f, 0.0f}, 56.0f, glm::vec4(1.0f), "WINNER!"};
    // Same viewport point as the win title but 48 pixels higher, so a banner and that pop-up can
    // be on screen together.
    for (BannerPopupSettings* b : {&s.headToHeadPopup, &s.tailKillPopup})
        b->title = {{0.5f, 0.74f}, {0.0f, 48.0f}, 26.0f, glm::vec4(1.0f), ""};
    s.timeOutPopup.title = {{0.5f, 0.62f}, {0.0f, 0.0f}, 56.0f, glm::vec4(1.0f), ""};
    // Hangs from the top left corner, 70 pixels in and 44 down; the timer hangs equally low from
    // the top centre.
    s.killsCounter = {{0.0f, 1.0f}, {70.0f, -44.0f}, 36.0f, glm::vec4(1.0f), ""};
    s.killsTargetScale = glm::vec3(1.4f);
    s.timer = {{0.5f, 1.0f}, {0.0f, -44.0f}, 36.0f, glm::vec4(1.0f), ""};
    // The default is true, and this pop-up has only a title.
    s.gameWinPopup.hasName = false;
    s.headToHeadPopup.title.text = "HEAD TO HEAD";
    s.tailKillPopup.title.text = "TAIL KILL";
    s.timeOutPopup.title.text = "TIME OUT";
    return s;
}

} // namespace

MatchScreenSettings MatchScreenSettings::Load(const std::string& relativePath) {
    // FromJson throws at the first bad value, so one wrong field gives up the whole file and the
    // result is never a mix of the two layouts.
    return engine::LoadOptional(relativePath, "MatchScreenSettings", "using the built-in layout", FromJson, BuiltInLayout);
}

} // namespace Talvik::PondRush
