/*
 * Turns the screens' JSON into a ScreensSettings, checking values as they are read, and holds a
 * second layout written in code. Load hands FromJson and BuiltInLayout to engine::LoadOptional.
 * FromJson goes through the sections one after another with small readers: Button uses Text, and
 * both use Place for anchor, position and size. Optional fields keep the defaults of the settings
 * structs, and a broken rule is reported by Fail on the view of the field concerned.
 */
#include "game/ui/ScreensSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <cmath>

namespace Talvik::PondRush {
namespace {

// Zero is accepted; negatives, infinity and NaN fail. Callers pass the field's own current value
// as the fallback, so a missing key leaves the default as it was.
float NonNegative(const engine::JsonView& v, const std::string& key, float fallback) {
    const float f = v.Float(key, fallback);
    if (!std::isfinite(f) || f < 0.0f) v[key].Fail("must be 0 or more");
    return f;
}

UiPlacement Place(const engine::JsonView& v, bool needsSize) {
    UiPlacement p;
    p.anchor = v["anchor"].AsVec2();
    // Both ends are allowed, so an element can be anchored exactly on its parent's edge. The
    // position is a separate offset and is not limited.
    if (p.anchor.x < 0.0f || p.anchor.x > 1.0f || p.anchor.y < 0.0f || p.anchor.y > 1.0f)
        v["anchor"].Fail("must lie in the parent, 0 to 1 on both axes");
    if (v.Has("position")) p.position = v["position"].AsVec2();
    // Even where a size is optional, one that is given has to be valid.
    if (needsSize || v.Has("size")) {
        p.size = v["size"].AsVec2();
        // Written as a negated comparison so that NaN fails too: every ordered comparison with NaN
        // is false.
        if (!(p.size.x > 0.0f) || !(p.size.y > 0.0f)) v["size"].Fail("must be more than 0 on both axes");
    }
    return p;
}

// The box and the font size have to be valid for each text. needsText is false for labels that may
// come without a text key, such as the coins label or the multiplied amount.
UiTextSettings Text(const engine::JsonView& v, bool needsText) {
    UiTextSettings t;
    t.place = Place(v, true);
    t.fontSize = v.Float("fontSize");
    if (!std::isfinite(t.fontSize) || t.fontSize <= 0.0f) v["fontSize"].Fail("must be more than 0");
    if (v.Has("color")) t.color = v["color"].AsColor();
    t.material = v.String("material", "");
    t.text = v.String("text", "");
    t.minFontSize = v.Float("minFontSize", 0.0f);
    // Needs fontSize to be read first, as that is the upper limit: with a fontSize of 40, 0 to 40
    // pass and 41 fails.
    if (!std::isfinite(t.minFontSize) || t.minFontSize < 0.0f || t.minFontSize > t.fontSize)
        v["minFontSize"].Fail("expected 0 (no shrinking) up to fontSize");
    if (needsText && t.text.empty()) v["text"].Fail("must name a text key");
    return t;
}

UiButtonSettings Button(const engine::JsonView& v) {
    UiButtonSettings b;
    b.place = Place(v, true);
    b.sprite = v.String("sprite", b.sprite);
    if (v.Has("color")) b.color = v["color"].AsColor();
    b.label = Text(v["label"], true);
    return b;
}

// The list itself may never be empty. allowEmpty concerns the entries: medal sprites may be blank,
// rank materials may not.
std::vector<std::string> Names(const engine::JsonView& v, bool allowEmpty) {
    if (!v.isArray() || v.size() == 0) v.Fail("must be a non-empty list of names");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        out.push_back(v[i].AsString());
        if (!allowEmpty && out.back().empty()) v[i].Fail("must not be empty");
    }
    return out;
}

// Panel, title, tabs, first tab, first cell and the three buttons are read without asking whether
// they exist; colours, steps and camera values fall back to defaults.
SkinsScreenSettings Skins(const engine::JsonView& v) {
    SkinsScreenSettings k;
    if (v.Has("panelColor")) k.panelColor = v["panelColor"].AsColor();
    k.panel = Place(v["panel"], true);
    k.title = Text(v["title"], true);
    engine::JsonView tabs = v["tabs"];
    if (!tabs.isArray() || tabs.size() == 0) tabs.Fail("must be a non-empty list of tabs");
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // A new object per tab, so a tab without a colour gets the default and not the colour of
        // the tab before it.
        SkinsTabSettings t;
        t.startId = tabs[i].Int("startId");
        // Start ids must rise strictly: 1, 5, 9 pass, while 1, 5, 5 fail on the third tab. The
        // test of i keeps back() away from the empty list on the first pass.
        if (i > 0 && t.startId <= k.tabs.back().startId) tabs[i]["startId"].Fail("must be above the previous tab's");
        if (tabs[i].Has("color")) t.color = tabs[i]["color"].AsColor();
        t.text = tabs[i].String("text", "");
        if (t.text.empty()) tabs[i]["text"].Fail("must name a text key");
        k.tabs.push_back(t);
    }
    k.firstTab = Place(v["firstTab"], true);
    k.tabSpacing = NonNegative(v, "tabSpacing", k.tabSpacing);
    if (v.Has("tabColor")) k.tabColor = v["tabColor"].AsColor();
    if (v.Has("openTabColor")) k.openTabColor = v["openTabColor"].AsColor();
    k.tabFontSize = NonNegative(v, "tabFontSize", k.tabFontSize);
    k.firstCell = Place(v["firstCell"], true);
    // No sign check, so a step may run in either direction on both axes.
    if (v.Has("cellStep")) k.cellStep = v["cellStep"].AsVec2();
    k.columns = v.Int("columns", k.columns);
    k.rows = v.Int("rows", k.rows);
    // Together the two limits keep a page between 1 and 64 cells.
    if (k.columns < 1 || k.columns > 8) v["columns"].Fail("must be 1 to 8");
    if (k.rows < 1 || k.rows > 8) v["rows"].Fail("must be 1 to 8");
    // Unlike the fontSize of a full text entry, this size and the next may be 0.
    k.nameFontSize = NonNegative(v, "nameFontSize", k.nameFontSize);
    k.stateFontSize = NonNegative(v, "stateFontSize", k.stateFontSize);
    if (v.Has("lockedColor")) k.lockedColor = v["lockedColor"].AsColor();
    k.adsButton = Button(v["adsButton"]);
    k.backButton = Button(v["backButton"]);
    k.lobbyButton = Button(v["lobbyButton"]);
    if (v.Has("cameraOffset")) k.cameraOffset = v["cameraOffset"].AsVec3();
    if (v.Has("cameraEulers")) k.cameraEulers = v["cameraEulers"].AsVec3();
    k.cameraSmoothTime = NonNegative(v, "cameraSmoothTime", k.cameraSmoothTime);
    k.camRotateFactor = NonNegative(v, "camRotateFactor", k.camRotateFactor);
    k.camFOV = v.Float("camFOV", k.camFOV);
    // Both limits are excluded, so exactly 1 or 170 fails, and NaN does as well.
    if (!(k.camFOV > 1.0f && k.camFOV < 170.0f)) v["camFOV"].Fail("must be between 1 and 170 degrees");
    return k;
}

} // namespace

ScreensSettings ScreensSettings::FromJson(const engine::JsonView& root) {
    ScreensSettings s;
    if (!root.isObject()) root.Fail("must be an object");
    engine::JsonView canvas = root["canvas"];
    s.referenceResolution = canvas["referenceResolution"].AsVec2();
    // The canvas resolution has no fallback and must be positive on both axes; the negated form
    // also catches NaN.
    if (!(s.referenceResolution.x > 0.0f) || !(s.referenceResolution.y > 0.0f))
        canvas["referenceResolution"].Fail("must be more than 0 on both axes");
    s.matchWidthOrHeight = canvas.Float("matchWidthOrHeight", s.matchWidthOrHeight);
    if (!(s.matchWidthOrHeight >= 0.0f && s.matchWidthOrHeight <= 1.0f))
        canvas["matchWidthOrHeight"].Fail("must be between 0 (width) and 1 (height)");

    engine::JsonView r = root["results"];
    // An alias into the result, so the reads below fill the returned settings directly.
    ResultsScreenSettings& res = s.results;
    res.hideDelay = NonNegative(r, "hideDelay", res.hideDelay);
    if (r.Has("backdropColor")) res.backdropColor = r["backdropColor"].AsColor();
    res.winTitle = Text(r["winTitle"], true);
    res.loseTitle = Text(r["loseTitle"], true);
    res.place = Text(r["place"], true);
    res.rankMaterials = Names(r["rankMaterials"], false);
    res.medalSprites = Names(r["medalSprites"], true);
    // Colours are optional and their number is not compared with that of the sprites. They are
    // appended, which relies on the list starting out empty.
    if (r.Has("medalColors")) {
        engine::JsonView colors = r["medalColors"];
        if (!colors.isArray()) colors.Fail("must be a list of colours");
        for (std::size_t i = 0; i < colors.size(); ++i) res.medalColors.push_back(colors[i].AsColor());
    }
    res.medal = Place(r["medal"], true);
    if (r.Has("medalGap")) res.medalGap = NonNegative(r, "medalGap", res.medalGap);
    engine::JsonView stars = r["stars"];
    // One JSON object serves two purposes here: its anchor, position and size place a star, and
    // its other keys describe the row.
    res.star = Place(stars, true);
    res.starSpacing = NonNegative(stars, "spacing", res.starSpacing);
    res.starCount = stars.Int("count", res.starCount);
    if (res.starCount < 3) stars["count"].Fail("must be at least 3: a first place shows three stars");
    if (stars.Has("color")) res.starColor = stars["color"].AsColor();
    if (stars.Has("slotColor")) res.starSlotColor = stars["slotColor"].AsColor();
    res.coinsLine = Text(r["coinsLine"], true);
    res.claimButton = Button(r["claimButton"]);
    res.nextButton = Button(r["nextButton"]);
    res.onLoseHideDelay = NonNegative(r, "onLoseHideDelay", res.onLoseHideDelay);
    res.starDelay = NonNegative(r, "starDelay", res.starDelay);
    res.exitDelay = NonNegative(r, "exitDelay", res.exitDelay);
    res.nextAppearDelay = NonNegative(r, "nextAppearDelay", res.nextAppearDelay);
    res.cascadeStep = NonNegative(r, "cascadeStep", res.cascadeStep);
    // Read from the stars object, unlike the times around it, which sit directly in the results.
    res.starAppearTime = NonNegative(stars, "appearTime", res.starAppearTime);
    res.popInTime = NonNegative(r, "popInTime", res.popInTime);
    res.popOutTime = NonNegative(r, "popOutTime", res.popOutTime);

    engine::JsonView c = root["coinsDisplay"];
    s.coins.icon = Place(c["icon"], true);
    s.coins.label = Text(c["label"], false);
    s.coins.smoothTime = NonNegative(c, "smoothTime", s.coins.smoothTime);
    s.coins.bounceScale = NonNegative(c, "bounceScale", s.coins.bounceScale);
    s.coins.bounceTime = NonNegative(c, "bounceTime", s.coins.bounceTime);

    engine::JsonView f = root["cover"];
    if (f.Has("color")) s.cover.color = f["color"].AsColor();
    s.cover.disableDelay = NonNegative(f, "disableDelay", s.cover.disableDelay);
    s.cover.sceneTransitionStart = NonNegative(f, "sceneTransitionStart", s.cover.sceneTransitionStart);

    // The multiplier is nested in the results section, as the leaderboard further down is, not at
    // the root like the coins display and the cover.
    engine::JsonView m = r["multiplier"];
    MultiplierSettings& mul = res.multiplier;
    mul.dial = Place(m["dial"], true);
    mul.pointer = Place(m["pointer"], true);
    mul.labelRadius = NonNegative(m, "labelRadius", mul.labelRadius);
    mul.labelFontSize = m.Float("labelFontSize", mul.labelFontSize);
    if (!std::isfinite(mul.labelFontSize) || mul.labelFontSize <= 0.0f) m["labelFontSize"].Fail("must be more than 0");
    if (m.Has("labelSize")) mul.labelSize = m["labelSize"].AsVec2();
    // Outside the Has test on purpose of order: the size is checked whether it was authored or is
    // the default.
    if (!(mul.labelSize.x > 0.0f) || !(mul.labelSize.y > 0.0f)) m["labelSize"].Fail("must be more than 0 on both axes");
    mul.labelMaterial = m.String("labelMaterial", mul.labelMaterial);
    if (m.Has("labelColor")) mul.labelColor = m["labelColor"].AsColor();
    if (m.Has("bestLabelColor")) mul.bestLabelColor = m["bestLabelColor"].AsColor();
    mul.pointerTime = m.Float("pointerTime", mul.pointerTime);
    // Zero is refused here, although the delays and times read through NonNegative accept it.
    if (!(mul.pointerTime > 0.0f)) m["pointerTime"].Fail("must be more than 0 seconds");
    if (m.Has("dialColor")) mul.dialColor = m["dialColor"].AsColor();
    if (m.Has("pointerColor")) mul.pointerColor = m["pointerColor"].AsColor();
    mul.button = Button(m["button"]);
    mul.amount = Text(m["amount"], false);
    if (m.Has("disabledColor")) mul.disabledColor = m["disabledColor"].AsColor();

    engine::JsonView l = r["leaderboard"];
    LeaderboardSettings& lb = res.leaderboard;
    lb.panel = Place(l["panel"], true);
    if (l.Has("panelColor")) lb.panelColor = l["panelColor"].AsColor();
    lb.title = Text(l["title"], true);
    lb.rowSize = l["rowSize"].AsVec2();
    if (!(lb.rowSize.x > 0.0f) || !(lb.rowSize.y > 0.0f)) l["rowSize"].Fail("must be more than 0 on both axes");
    if (l.Has("rowColor")) lb.rowColor = l["rowColor"].AsColor();
    if (l.Has("playerRowColor")) lb.playerRowColor = l["playerRowColor"].AsColor();
    lb.placeLabel = Text(l["placeLabel"], true);
    lb.nickLabel = Text(l["nickLabel"], false);
    lb.playerNameKey = l.String("playerName", "");
    if (lb.playerNameKey.empty()) l["playerName"].Fail("must name a text key");
    lb.deltaLabel = Text(l["deltaLabel"], false);
    if (l.Has("deltaDownColor")) lb.deltaDownColor = l["deltaDownColor"].AsColor();
    lb.animation.deltaY = NonNegative(l, "deltaY", lb.animation.deltaY);
    // Read without a range check, so a start below zero is accepted, in contrast to deltaY.
    lb.animation.startY = l.Float("startY", lb.animation.startY);
    if (l.Has("moveTime")) lb.animation.moveTime = l["moveTime"].AsVec2();
    // The two numbers are separate times and each must be above 0.
    if (!(lb.animation.moveTime.x > 0.0f) || !(lb.animation.moveTime.y > 0.0f)) l["moveTime"].Fail("must be more than 0 seconds on both");
    lb.animation.scaleTime = NonNegative(l, "scaleTime", lb.animation.scaleTime);
    // Content gives two numbers and the third axis stays at 1: 1.2 and 1.1 become (1.2, 1.1, 1).
    // Without the key the default scale is kept.
    const auto scale = [&](const char* key, glm::vec3& out) {
        if (!l.Has(key)) return;
        const glm::vec2 v = l[key].AsVec2();
        if (!(v.x > 0.0f) || !(v.y > 0.0f)) l[key].Fail("must be more than 0 on both axes");
        out = glm::vec3(v, 1.0f);
    };
    scale("playerScale", lb.animation.playerScale);
    scale("botScale", lb.animation.botScale);
    // The out parameter serves as fallback and result, so a default below the minimum would fail
    // just like an authored value. The minimum itself passes.
    const auto count = [&](const char* key, int& out, int least) {
        out = l.Int(key, out);
        if (out < least) l[key].Fail("must be at least " + std::to_string(least));
    };
    count("placesOnScreen", lb.animation.placesOnScreen, 1);
    count("maxPlayerDelta", lb.animation.maxPlayerDelta, 1);
    count("playerStartIndexForUp", lb.animation.playerStartIndexForUp, 0);
    count("playerTargetIndexForUp", lb.animation.playerTargetIndexForUp, 0);
    count("playerStartIndexForDown", lb.animation.playerStartIndexForDown, 0);
    // These checks compare the counts with each other, so they follow after all have been read.
    // With 5 places the slots are 0 to 4: a start of 4 with a target of 1 passes, a start of 5
    // fails. As the target is at most the start, it is a visible slot too.
    if (lb.animation.playerTargetIndexForUp > lb.animation.playerStartIndexForUp) l["playerTargetIndexForUp"].Fail("must not be more than playerStartIndexForUp");
    if (lb.animation.playerStartIndexForUp >= lb.animation.placesOnScreen) l["playerStartIndexForUp"].Fail("must be a visible slot");
    if (lb.animation.playerStartIndexForDown >= lb.animation.placesOnScreen) l["playerStartIndexForDown"].Fail("must be a visible slot");
    lb.animation.animationDelay = NonNegative(l, "animationDelay", lb.animation.animationDelay);

    s.autopilotLookTime = NonNegative(root, "autopilotLookTime", s.autopilotLookTime);
    // The skins section can be left out altogether, which leaves its settings at their defaults.
    if (root.Has("skins")) s.skins = Skins(root["skins"]);
    return s;
}

namespace {

// Returned without going through the checks of FromJson, so edits here have to keep the same rules
// by hand. Fields not mentioned keep the struct defaults.
ScreensSettings BuiltInLayout() {
    ScreensSettings s;
    ResultsScreenSettings& r = s.results;
    // Makes a text in a box 1000 wide and 1.4 times the font size high: size 140 gives a height of
    // 196. The offset is vertical only, so a caller that needs another x or width sets it
    // afterwards.
    auto text = [](glm::vec2 anchor, float y, float size, const char* key) {
        UiTextSettings t;
        t.place = {anchor, {0.0f, y}, {1000.0f, size * 1.4f}};
        t.fontSize = size;
        t.text = key;
        return t;
    };
    r.winTitle = text({0.5f, 0.72f}, 0.0f, 140.0f, "results_victory");
    r.loseTitle = text({0.5f, 0.72f}, 0.0f, 140.0f, "results_defeat");
    r.place = text({0.5f, 0.6f}, 0.0f, 110.0f, "dm_place");
    r.rankMaterials = {"gold", "silver", "bronze", "outlined"};
    r.medalSprites = {"circle", "circle", "circle", ""};
    r.medalColors = {glm::vec4(1.0f, 0.82f, 0.24f, 1.0f), glm::vec4(0.85f, 0.88f, 0.93f, 1.0f),
                     glm::vec4(0.88f, 0.54f, 0.29f, 1.0f)};
    // Shares the anchor of the place text and sits 200 to its left.
    r.medal = {{0.5f, 0.6f}, {-200.0f, 0.0f}, {90.0f, 90.0f}};
    r.star = {{0.5f, 0.85f}, {-200.0f, 0.0f}, {170.0f, 170.0f}};
    r.coinsLine = text({0.5f, 0.5f}, 0.0f, 84.0f, "results_coins");
    r.claimButton.place = {{0.5f, 0.36f}, {0.0f, 0.0f}, {560.0f, 170.0f}};
    r.claimButton.label = text({0.5f, 0.5f}, 0.0f, 76.0f, "results_claim");
    // Starts as a full copy of the claim button, so size, font size and label box match; the lines
    // below change just the height on screen and the text key.
    r.nextButton = r.claimButton;
    r.nextButton.place.anchor.y = 0.22f;
    r.nextButton.label.text = "results_next";
    r.multiplier.dial = {{0.5f, 0.4f}, {0.0f, 100.0f}, {460.0f, 230.0f}};
    r.multiplier.pointer = {{0.5f, 0.4f}, {0.0f, 0.0f}, {16.0f, 200.0f}};
    r.multiplier.button.place = {{0.5f, 0.3f}, {0.0f, 0.0f}, {600.0f, 170.0f}};
    r.multiplier.button.label = text({0.5f, 0.7f}, 0.0f, 60.0f, "results_get_x");
    r.multiplier.amount = text({0.5f, 0.3f}, 0.0f, 56.0f, "");
    // Replaces the 0.36 set earlier. The next button was copied before this and has its own 0.22,
    // so it does not move.
    r.claimButton.place.anchor.y = 0.19f;
    LeaderboardSettings& lb = r.leaderboard;
    lb.panel = {{0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 560.0f}};
    lb.title = text({0.5f, 1.0f}, 40.0f, 60.0f, "results_leaderboard");
    lb.placeLabel = text({0.0f, 0.5f}, 0.0f, 36.0f, "dm_place");
    // Keeps the font size of 36 and swaps the 1000 wide box for a 200 wide one at the row's left
    // edge. The nick and delta labels are narrowed in the same way.
    lb.placeLabel.place = {{0.0f, 0.5f}, {120.0f, 0.0f}, {200.0f, 46.0f}};
    lb.nickLabel = text({0.5f, 0.5f}, 0.0f, 36.0f, "");
    lb.nickLabel.place = {{0.5f, 0.5f}, {80.0f, 0.0f}, {520.0f, 46.0f}};
    lb.playerNameKey = "leaderboard_you";
    lb.deltaLabel = text({0.5f, 0.5f}, 0.0f, 48.0f, "");
    lb.deltaLabel.place = {{0.5f, 0.5f}, {360.0f, 0.0f}, {160.0f, 60.0f}};
    s.coins.icon = {{1.0f, 1.0f}, {-260.0f, -90.0f}, {80.0f, 80.0f}};
    s.coins.label = text({1.0f, 1.0f}, -90.0f, 76.0f, "{0}");
    // Moves the label left from the corner while its height stays at -90, level with the icon. The
    // next line cuts the box from 1000 to 200 wide.
    s.coins.label.place.position.x = -120.0f;
    s.coins.label.place.size = {200.0f, 100.0f};
    return s;
}

} // namespace

// Both functions are passed uncalled, with the text that tells which layout is used instead.
ScreensSettings ScreensSettings::Load(const std::string& relativePath) {
    return engine::LoadOptional(relativePath, "ScreensSettings", "using the built-in layout", FromJson, BuiltInLayout);
}

} // namespace Talvik::PondRush
