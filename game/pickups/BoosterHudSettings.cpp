/*
 * Turns a JSON description of the booster display into a settings object, section by section: row,
 * motion, ring, label and icons. Values start from the struct's defaults, and keys tested with Has
 * keep them when absent. Numbers that would break the layout are refused at the key that holds
 * them, so an error points to its place in the file. Load wraps this parser and supplies default
 * settings as the fallback.
 */
#include "game/pickups/BoosterHudSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Talvik::PondRush {
namespace {

float Positive(const engine::JsonView& v, const std::string& key) {
    const float f = v.Float(key);
    // The finite test is needed because NaN compares false with everything and would slip past the
    // range check, as would positive infinity.
    if (!std::isfinite(f) || f <= 0.0f) v[key].Fail("must be more than 0");
    return f;
}

float NonNegative(const engine::JsonView& v, const std::string& key) {
    const float f = v.Float(key);
    if (!std::isfinite(f) || f < 0.0f) v[key].Fail("must be 0 or more");
    return f;
}

} // namespace

BoosterHudSettings BoosterHudSettings::FromJson(const engine::JsonView& root) {
    BoosterHudSettings s;
    engine::JsonView row = root["row"];
    s.viewportPoint = row["viewportPoint"].AsVec2();
    if (row.Has("pixelOffset")) s.pixelOffset = row["pixelOffset"].AsVec2();
    s.slotSpacing = row["slotSpacing"].AsVec2();

    engine::JsonView motion = root["motion"];
    s.appearTime = NonNegative(motion, "appearTime");
    s.bounceScale = Positive(motion, "bounceScale");
    s.bounceTime = NonNegative(motion, "bounceTime");

    engine::JsonView ring = root["ring"];
    s.innerRadius = NonNegative(ring, "innerRadius");
    s.outerRadius = Positive(ring, "outerRadius");
    // Equal radii would leave a ring of no width, so they are refused as well as reversed ones.
    if (s.outerRadius <= s.innerRadius) ring["outerRadius"].Fail("must be more than innerRadius");
    s.segments = ring.Int("segments", {3, 360});
    s.distance = Positive(ring, "distance");

    engine::JsonView label = root["label"];
    s.labelSize = Positive(label, "size");
    if (label.Has("color")) s.labelColor = label["color"].AsColor();
    if (label.Has("backColor")) s.labelBackColor = label["backColor"].AsColor();
    if (label.Has("backSize")) s.labelBackSize = label["backSize"].AsVec2();
    s.secondsFormat = label.String("secondsFormat");
    // Looks just for the opening part, so a placeholder with a format such as {0:0.0} passes as
    // well as a plain {0}.
    if (s.secondsFormat.find("{0") == std::string::npos) label["secondsFormat"].Fail("must show the seconds as {0}");

    engine::JsonView icons = root["icons"];
    if (!icons.isArray() || icons.size() == 0) icons.Fail("must be a non-empty list");
    // The file's list replaces any default icons instead of extending them. Without this, the
    // duplicate test below could reject a type because of a default entry.
    s.icons.clear();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        engine::JsonView icon = icons[i];
        const std::string name = icon.String("type");
        const auto type = PowerupTypeFromName(name);
        // Fail has to leave the function here, because the next check dereferences type.
        if (!type) icon["type"].Fail("'" + name + "' is not a powerup type");
        if (*type != PowerupType::Speed && *type != PowerupType::Magnet)
            icon["type"].Fail("'" + name + "' is not a timed booster");
        // One icon per type: a second Speed entry is an error and does not override the first.
        if (std::any_of(s.icons.begin(), s.icons.end(), [&](const BoosterIconSettings& b) { return b.type == *type; }))
            icon["type"].Fail("'" + name + "' has an icon already");
        // The glyph may be left out and is then empty, while type and colour are read without a
        // default.
        s.icons.push_back({*type, icon["color"].AsColor(), icon.String("glyph", "")});
    }
    return s;
}

// The lambda builds the default settings afresh, so no values from a partly read file can leak
// into the fallback.
BoosterHudSettings BoosterHudSettings::Load(const std::string& relativePath) {
    return engine::LoadOptional(relativePath, "BoosterHudSettings", "using the built-in layout", FromJson,
                                [] { return BoosterHudSettings{}; });
}

} // namespace Talvik::PondRush
