/*
 * Builds the row of booster timer icons under one anchored root object. For each configured icon
 * it creates a child with a label, a radial ring and a timer, where the ring points to the label
 * and the timer points to the ring. The timers are then handed to one UI component together with
 * the booster and match-end channels. Those channels belong to the assets and are kept by pointer,
 * so the assets must outlive the HUD.
 */
#include "app/BoosterHudBuilder.h"

#include "app/GameAssets.h"
#include "app/UiNodeBuilders.h"

#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/pickups/BoosterHudSettings.h"
#include "game/pickups/RadialFillImage.h"
#include "game/pickups/UnitBoosterTimer.h"
#include "game/pickups/UnitBoostersUI.h"

#include <string>

namespace pond {
namespace {

// Keeps the row's object at a point of the view, in pixels, as the output size changes; the icons are
// its children, placed in pixels relative to it.
class ScreenAnchor final : public engine::Component {
public:
    engine::Camera* camera = nullptr;
    glm::vec2 viewportPoint{0.0f};
    glm::vec2 pixelOffset{0.0f};

    // The offset is added after the conversion to pixels, so it does not scale with the output.
    // With a pixelOffset of (0, -40) the row stays 40 pixels from the projected point at any size.
    void Apply() {
        if (camera == nullptr) return;
        const glm::vec3 point = camera->ViewportToScreenPoint(glm::vec3(viewportPoint, 0.0f));
        transform().SetPosition(point + glm::vec3(pixelOffset, 0.0f));
    }

protected:
    void OnEnable() override { Apply(); }
    // Before the icons' own late tick, which reads their placement (components tick in creation order).
    void OnLateFrame() override { Apply(); }
};

} // namespace

PR::UnitBoostersUI& BuildBoosterHud(engine::World& world, GameAssets& a, engine::Camera& camera,
                                    const PR::BoosterHudSettings& s) {
    engine::GameObject& root = world.CreateObject("BoostersUI");
    auto& anchor = root.AddComponent<ScreenAnchor>();
    anchor.camera = &camera;
    anchor.viewportPoint = s.viewportPoint;
    anchor.pixelOffset = s.pixelOffset;
    // The component was added before its camera was set, so an earlier Apply could only return at
    // the null check. This call places the row before the icons are attached.
    anchor.Apply();

    std::vector<PR::UnitBoosterTimer*> timers;
    for (std::size_t i = 0; i < s.icons.size(); ++i) {
        const PR::BoosterIconSettings& icon = s.icons[i];
        engine::GameObject& object =
            world.CreateObject("Booster_" + std::string(PR::PowerupTypeName(icon.type)), &root.transform());
        // Slots run from the root along x: with a slotSpacing of 120 the first three icons sit at
        // 0, 120 and 240. The row is not centred on the root.
        object.transform().SetLocalPosition(glm::vec3(s.slotSpacing * static_cast<float>(i), 0.0f));

        auto& label = ScreenLabel(object, s.labelSize, s.labelColor, "");
        label.backColor = s.labelBackColor;
        label.backSize = s.labelBackSize;

        auto& image = object.AddComponent<PR::RadialFillImage>();
        image.camera = &camera;
        image.color = icon.color;
        image.innerRadius = s.innerRadius;
        image.outerRadius = s.outerRadius;
        image.segments = s.segments;
        image.distance = s.distance;
        image.label = &label;
        image.labelSize = s.labelSize;

        auto& timer = object.AddComponent<PR::UnitBoosterTimer>();
        timer.powerupType = icon.type;
        timer.timerImage = &image;
        timer.appearTime = s.appearTime;
        timer.bounceScale = s.bounceScale;
        timer.bounceTime = s.bounceTime;
        // The glyph is put in front of the shared format, so each timer carries its own complete
        // string.
        timer.secondsFormat = icon.glyph + s.secondsFormat;
        timers.push_back(&timer);
    }

    auto& ui = root.AddComponent<PR::UnitBoostersUI>();
    ui.unitBoosterTimers = std::move(timers);
    ui.playerBoosterEvent = &a.playerBoosterEvent;
    ui.gameEndEvent = &a.gameEndEvent;
    return ui;
}

} // namespace pond
