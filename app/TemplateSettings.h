#pragma once
// The authored numbers of the app's templates (content/templates.json): the shared palette and
// meshes, the unit's size, trail and growth with power, the pick-ups' reach and the pool's geometry.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine {
class JsonView;
}

namespace pond {

// The foam flecks a duck leaves behind its ring (a looping particle system turned with the heading).
struct WakeSettings {
    float emissionRate = 14.0f;
    float lifetime = 0.7f;
    // Start speed, from (x) to (y).
    glm::vec2 speed{0.2f, 0.6f};
    float size = 0.22f;
    float spreadAngle = 70.0f;
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 0.8f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
};

struct UnitSettings {
    float moverRadius = 0.5f;
    float moverHeight = 1.5f;
    float rotationSpeedFactor = 1.0f;
    float ringHeight = 0.2f;
    // Where the unit's label hangs, above the root.
    float labelHeight = 2.2f;
    glm::vec3 trailOffset{0.0f, 0.02f, -0.3f};
    float trailWidth = 0.8f;
    float trailTime = 0.5f;
    float speedEffectHeight = 0.1f;
    float magnetEffectHeight = 0.15f;
    float magnetEffectScale = 1.6f;
    // From power 1 to the power table's maximum.
    glm::vec2 trailWidthByPower{0.8f, 2.0f};
    glm::vec2 moverRadiusByPower{0.5f, 1.2f};
    glm::vec2 tailScaleByPower{1.0f, 2.0f};
    glm::vec2 modelScaleByPower{1.0f, 2.6f};
    WakeSettings wake;
};

struct PickupSettings {
    // Radius of a pick-up's trigger sphere.
    float triggerRadius = 0.7f;
    float gateLabelHeight = 1.5f;
    float gateLabelSize = 0.8f;
};

struct PoolSettings {
    // The ground is this much wider and longer than the water (half of it on each side); half of it must
    // exceed the camera's far plane, so that no edge and no empty sky below the horizon ever shows.
    float groundMargin = 1000.0f;
    float groundDepth = 0.3f;
    // Walls and box obstacles reach this far below the water line (and as far above their height).
    float wallSink = 0.2f;
    // A round pool's wall is a ring of at least this many boxes, each this much longer than its arc.
    int circleMinSegments = 24;
    float circleSegmentOverlap = 1.15f;
    float sceneryScaleMin = 0.8f;
    float sceneryScaleSpread = 0.4f;
};

struct MaterialSpec {
    glm::vec4 color{1.0f};
    engine::ShaderKind shader = engine::ShaderKind::Lit;
};

struct TemplateSettings {
    // By name; without the file both are empty and every template part is drawn as missing.
    std::map<std::string, MaterialSpec> palette;
    std::map<std::string, std::shared_ptr<engine::Mesh>> meshes;
    UnitSettings unit;
    PickupSettings pickups;
    PoolSettings pool;

    // Sections and fields missing from the document keep their defaults; throws engine::ContentError
    // naming the field for a wrong type or a size that is not positive.
    static TemplateSettings FromJson(const engine::JsonView& root);
    // On a missing or malformed file logs the error and returns the defaults.
    static TemplateSettings Load(const std::string& relativePath = "templates.json");
};

} // namespace pond
