#include "app/Templates.h"

#include "app/GameAssets.h"

#include "engine/content/Content.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

#include <optional>

namespace pond {
namespace {

// A burst's look; fields the record leaves out keep the particle system's own defaults.
struct BurstLook {
    std::optional<int> count;
    std::optional<glm::vec4> color;
    std::optional<glm::vec2> speed;
    std::optional<float> size;
    std::optional<float> lifetime;

    static BurstLook Read(const engine::JsonView& e) {
        BurstLook b;
        if (e.Has("burstCount")) {
            b.count = e.Int("burstCount");
            if (*b.count < 0) e["burstCount"].Fail("must be 0 or more");
        }
        if (e.Has("color")) b.color = e["color"].AsColor();
        if (e.Has("speed")) b.speed = e["speed"].AsVec2();
        if (e.Has("size")) b.size = e.Float("size");
        if (e.Has("lifeTime")) b.lifetime = e.Float("lifeTime");
        return b;
    }

    void ApplyTo(engine::ParticleSystem& p) const {
        if (count) p.burstCount = *count;
        if (color) {
            p.startColor = *color;
            p.endColor = glm::vec4(glm::vec3(*color), 0.0f);
        }
        if (speed) {
            p.startSpeedMin = speed->x;
            p.startSpeedMax = speed->y;
        }
        if (size) p.startSize = *size;
        if (lifetime) p.startLifetime = *lifetime;
        p.playOnEnable = true;
    }
};

} // namespace

void BuildEffectTemplates(GameAssets& a) {
    // Each pool record carries its burst look beside the pool fields: one read serves both, and a
    // broken file leaves the game without effects instead of stopping it.
    a.fx = PR::FxManagerSettings::Load([](PR::FxType type, const engine::JsonView& record) {
        const BurstLook look = BurstLook::Read(record);
        return engine::ObjectTemplate("Fx" + PR::FxTypeName(type), [look](engine::GameObject& root) {
            look.ApplyTo(root.AddComponent<engine::ParticleSystem>());
        });
    });
}

} // namespace pond
