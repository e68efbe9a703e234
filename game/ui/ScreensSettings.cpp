#include "game/ui/ScreensSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <cmath>

namespace Talvik::PondRush {
namespace {

float NonNegative(const engine::JsonView& v, const std::string& key, float fallback) {
    const float f = v.Float(key, fallback);
    if (!std::isfinite(f) || f < 0.0f) v[key].Fail("must be 0 or more");
    return f;
}

ScreenTextSettings Text(const engine::JsonView& v, bool needsText) {
    ScreenTextSettings t;
    t.viewportPoint = v["viewportPoint"].AsVec2();
    if (t.viewportPoint.x < 0.0f || t.viewportPoint.x > 1.0f || t.viewportPoint.y < 0.0f || t.viewportPoint.y > 1.0f)
        v["viewportPoint"].Fail("must lie in the view, 0 to 1 on both axes");
    if (v.Has("pixelOffset")) t.pixelOffset = v["pixelOffset"].AsVec2();
    t.size = v.Float("size");
    if (!std::isfinite(t.size) || t.size <= 0.0f) v["size"].Fail("must be more than 0");
    if (v.Has("color")) t.color = v["color"].AsColor();
    if (needsText) {
        t.text = v.String("text");
        if (t.text.empty()) v["text"].Fail("must name a text key");
    } else if (v.Has("text")) {
        t.text = v.String("text");
    }
    return t;
}

ScreenButtonSettings Button(const engine::JsonView& v) {
    ScreenButtonSettings b;
    b.text = Text(v, true);
    if (v.Has("backColor")) b.backColor = v["backColor"].AsColor();
    if (v.Has("backSize")) b.backSize = v["backSize"].AsVec2();
    if (b.backSize.x < 0.0f || b.backSize.y < 0.0f) v["backSize"].Fail("must be 0 or more on both axes");
    return b;
}

} // namespace

ScreensSettings ScreensSettings::FromJson(const engine::JsonView& root) {
    ScreensSettings s;
    if (!root.isObject()) root.Fail("must be an object");

    engine::JsonView r = root["results"];
    ResultsScreenSettings& res = s.results;
    res.hideDelay = NonNegative(r, "hideDelay", res.hideDelay);
    if (r.Has("backdropColor")) res.backdropColor = r["backdropColor"].AsColor();
    res.winTitle = Text(r["winTitle"], true);
    res.loseTitle = Text(r["loseTitle"], true);
    res.place = Text(r["place"], true);
    engine::JsonView colors = r["rankColors"];
    if (!colors.isArray() || colors.size() == 0) colors.Fail("must be a non-empty list of colours");
    for (std::size_t i = 0; i < colors.size(); ++i) res.rankColors.push_back(colors[i].AsColor());
    res.coinsLine = Text(r["coinsLine"], true);
    res.claimButton = Button(r["claimButton"]);
    res.nextButton = Button(r["nextButton"]);
    res.onLoseHideDelay = NonNegative(r, "onLoseHideDelay", res.onLoseHideDelay);
    res.starDelay = NonNegative(r, "starDelay", res.starDelay);
    res.exitDelay = NonNegative(r, "exitDelay", res.exitDelay);
    res.nextAppearDelay = NonNegative(r, "nextAppearDelay", res.nextAppearDelay);

    engine::JsonView c = root["coinsDisplay"];
    s.coins.label = Text(c["label"], false);
    s.coins.smoothTime = NonNegative(c, "smoothTime", s.coins.smoothTime);
    s.coins.bounceScale = NonNegative(c, "bounceScale", s.coins.bounceScale);
    s.coins.bounceTime = NonNegative(c, "bounceTime", s.coins.bounceTime);

    engine::JsonView f = root["cover"];
    if (f.Has("color")) s.cover.color = f["color"].AsColor();
    s.cover.disableDelay = NonNegative(f, "disableDelay", s.cover.disableDelay);
    s.cover.sceneTransitionStart = NonNegative(f, "sceneTransitionStart", s.cover.sceneTransitionStart);

    s.autopilotLookTime = NonNegative(root, "autopilotLookTime", s.autopilotLookTime);
    return s;
}

ScreensSettings ScreensSettings::Load(const std::string& relativePath) {
    try {
        engine::ContentFile file = engine::ContentFile::Load(relativePath);
        return FromJson(file.root());
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string("ScreensSettings: ") + e.what() + "; using the built-in layout");
        ScreensSettings s;
        ResultsScreenSettings& r = s.results;
        r.winTitle = {{0.5f, 0.75f}, {0.0f, 0.0f}, 64.0f, glm::vec4(1.0f, 0.85f, 0.3f, 1.0f), "results_victory"};
        r.loseTitle = {{0.5f, 0.75f}, {0.0f, 0.0f}, 64.0f, glm::vec4(1.0f, 0.4f, 0.4f, 1.0f), "results_defeat"};
        r.place = {{0.5f, 0.62f}, {0.0f, 0.0f}, 48.0f, glm::vec4(1.0f), "dm_place"};
        r.rankColors = {glm::vec4(1.0f, 0.84f, 0.25f, 1.0f), glm::vec4(0.8f, 0.85f, 0.9f, 1.0f),
                        glm::vec4(0.85f, 0.55f, 0.3f, 1.0f), glm::vec4(1.0f)};
        r.coinsLine = {{0.5f, 0.52f}, {0.0f, 0.0f}, 40.0f, glm::vec4(1.0f, 0.85f, 0.3f, 1.0f), "results_coins"};
        r.claimButton.text = {{0.5f, 0.35f}, {0.0f, 0.0f}, 40.0f, glm::vec4(1.0f), "results_claim"};
        r.claimButton.backSize = {260.0f, 80.0f};
        r.nextButton.text = {{0.5f, 0.22f}, {0.0f, 0.0f}, 40.0f, glm::vec4(1.0f), "results_next"};
        r.nextButton.backSize = {260.0f, 80.0f};
        s.coins.label = {{1.0f, 1.0f}, {-90.0f, -40.0f}, 36.0f, glm::vec4(1.0f, 0.85f, 0.3f, 1.0f), ""};
        return s;
    }
}

} // namespace Talvik::PondRush
