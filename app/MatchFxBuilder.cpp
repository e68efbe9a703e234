/*
 * Reads the settings of the match effects and builds the objects that show them: a burst and foam
 * change for a dying unit, fans around the pool, and a camera shake on kills. The fans and the
 * shake both hang on the one unit kill event in GameAssets. The builders copy the numbers out of
 * matchFx into components, so the settings must be loaded before anything is built, and later
 * changes do not reach existing objects.
 */
#include "app/MatchFxBuilder.h"

#include "app/GameAssets.h"
#include "app/LevelData.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/EventRelay.h"
#include "game/look/UnitBodyMotion.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/UnitDeathEffect.h"
#include "game/ui/DeathMatchFan.h"
#include "game/units/CameraController.h"
#include "game/units/DMScaleByPower.h"

#include <algorithm>
#include <cmath>

namespace pond {

// Starts from the defaults and overwrites what the document names, so a missing section or field
// keeps its default. A value out of range throws with the name of its field.
MatchFxSettings MatchFxSettings::FromJson(const engine::JsonView& root) {
    MatchFxSettings s;
    if (root.Has("deathEffect")) {
        engine::JsonView d = root["deathEffect"];
        s.deathBurst = d.Int("burstCount", s.deathBurst);
        if (s.deathBurst < 0) d["burstCount"].Fail("must not be negative");
        if (d.Has("color")) s.deathColor = d["color"].AsColor();
        // A pair: x becomes the lowest and y the highest start speed of the burst.
        if (d.Has("speed")) s.deathSpeed = d["speed"].AsVec2();
        s.deathSize = d.Float("size", s.deathSize);
        s.deathLifetime = d.Float("lifeTime", s.deathLifetime);
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // values.
        if (!(s.deathLifetime > 0.0f)) d["lifeTime"].Fail("must be greater than 0");
        s.deathRingScale = d.Float("ringScale", s.deathRingScale);
        if (s.deathRingScale < 0.0f) d["ringScale"].Fail("must not be negative");
        s.deathFoamShrinkTime = d.Float("foamShrinkTime", s.deathFoamShrinkTime);
        if (s.deathFoamShrinkTime < 0.0f) d["foamShrinkTime"].Fail("must not be negative");
    }
    if (root.Has("spectators")) {
        engine::JsonView f = root["spectators"];
        s.spectatorCount = f.Int("count", s.spectatorCount);
        if (s.spectatorCount < 0 || s.spectatorCount > 64) f["count"].Fail("expected 0 to 64");
        s.spectatorDistance = f.Float("distanceBeyondWall", s.spectatorDistance);
        s.spectatorScale = f.Float("scale", s.spectatorScale);
        if (!(s.spectatorScale > 0.0f)) f["scale"].Fail("must be greater than 0");
        if (f.Has("happyColor")) s.happyColor = f["happyColor"].AsColor();
        if (f.Has("sadColor")) s.sadColor = f["sadColor"].AsColor();
        s.spectatorMaxDelay = f.Float("maxDelay", s.spectatorMaxDelay);
        if (s.spectatorMaxDelay < 0.0f) f["maxDelay"].Fail("must not be negative");
    }
    return s;
}

// One bad field discards the whole file: FromJson throws before it returns, so values already read
// from other fields are lost and all defaults apply.
MatchFxSettings MatchFxSettings::Load(const std::string& relativePath) {
    try {
        return FromJson(engine::ContentFile::Load(relativePath).root());
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string(e.what()) + "; the match effects keep their defaults");
        return {};
    }
}

// Gives a unit its death effect: a hidden particle burst, plus the ring and foam transforms that
// the effect component works on. The agent gets the pointer that links it to the effect.
void AddUnitDeathEffect(GameAssets& a, engine::GameObject& root, PR::DeathMatchAgent& agent, engine::GameObject& ring,
                        engine::GameObject& foam, PR::DMScaleByPower& scale) {
    const MatchFxSettings& s = a.matchFx;
    engine::GameObject& burst = root.world().CreateObject("DeathEffect", &root.transform());
    burst.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.burstCount = s.deathBurst;
    particles.startColor = s.deathColor;
    // Same colour with zero alpha, so the particles fade out without changing hue.
    particles.endColor = glm::vec4(glm::vec3(s.deathColor), 0.0f);
    particles.startSpeedMin = s.deathSpeed.x;
    particles.startSpeedMax = s.deathSpeed.y;
    particles.startSize = s.deathSize;
    particles.startLifetime = s.deathLifetime;
    particles.spreadAngle = 80.0f;
    particles.playOnEnable = true;
    // Works together with playOnEnable: the burst stays silent while inactive and plays when the
    // object is switched on.
    burst.SetActive(false);

    auto& effect = root.AddComponent<PR::UnitDeathEffect>();
    effect.particles = &burst;
    effect.scaleObject = &ring.transform();
    effect.targetScale = glm::vec3(s.deathRingScale);
    effect.scaleByPower = &scale;
    effect.waterEffect = &foam.transform();
    effect.waterShrinkTime = s.deathFoamShrinkTime;
    agent.deathEffect = &effect;
}

namespace {

// Makes one particle burst above a fan's head. Unlike the death burst its object stays active and
// does not play on enable, so it has to be started through the returned component.
engine::ParticleSystem& Cheer(engine::GameObject& parent, const std::string& name, const glm::vec4& color, int count,
                              float speed) {
    engine::GameObject& o = parent.world().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    auto& p = o.AddComponent<engine::ParticleSystem>();
    p.burstCount = count;
    p.startColor = color;
    p.endColor = glm::vec4(glm::vec3(color), 0.0f);
    // Speeds spread from 60 to 100 percent: the happy burst at 5 gives 3 to 5, the sad one at 2
    // gives 1.2 to 2.
    p.startSpeedMin = speed * 0.6f;
    p.startSpeedMax = speed;
    p.startSize = 0.22f;
    p.startLifetime = 0.9f;
    p.spreadAngle = 35.0f;
    p.playOnEnable = false;
    return p;
}

} // namespace

void AddSpectators(GameAssets& a, engine::GameObject& levelRoot, const LevelData& level, const std::string& key) {
    (void)key;
    const MatchFxSettings& s = a.matchFx;
    engine::World& world = levelRoot.world();
    const glm::vec2 half = level.HalfExtents();
    // Measured outward from the pool's radius or half extents, so the wall's thickness is added
    // before the authored distance.
    const float beyond = level.wallThickness + s.spectatorDistance;
    // A count of 0 skips the loop, so the division by the count inside it never sees zero.
    for (int i = 0; i < s.spectatorCount; ++i) {
        // Evenly round the pool, half a step off the axes so none stands where the camera looks from.
        const float angle = 2.0f * static_cast<float>(M_PI) * (static_cast<float>(i) + 0.5f) / static_cast<float>(s.spectatorCount);
        // A unit direction on the ground, its second component being z. With four fans the first
        // angle is 45 degrees, giving about (0.707, 0.707).
        const glm::vec2 d(std::sin(angle), std::cos(angle));
        glm::vec2 p;
        if (level.circle) {
            p = d * (level.radius + beyond);
        } else {
            const glm::vec2 edge = half + glm::vec2(beyond);
            // Stretches the direction until it meets the nearer side of the enlarged rectangle.
            // With edge (6, 10) and the 45 degree direction the two lengths are about 8.5 and
            // 14.1; the smaller wins and puts the fan at (6, 6). The 1e-3 floor avoids dividing by
            // zero for a direction along an axis.
            const float k = std::min(edge.x / std::max(1e-3f, std::abs(d.x)), edge.y / std::max(1e-3f, std::abs(d.y)));
            p = d * k;
        }
        engine::GameObject& fan = world.CreateObject("Spectator", &levelRoot.transform());
        fan.transform().SetLocalPosition({p.x, 0.0f, p.y});
        // Facing the water.
        fan.transform().SetLocalEulerAngles({0.0f, glm::degrees(std::atan2(-p.x, -p.y)), 0.0f});
        fan.transform().SetLocalScale(s.spectatorScale);
        engine::GameObject& body = world.CreateObject("Body", &fan.transform());
        // Must come before the UnitBodyMotion lookup below, since the body is an empty object
        // until this call fills it.
        a.skins.BuildStandardBody(body);
        auto& component = fan.AddComponent<PR::DeathMatchFan>();
        component.playerKill = &a.unitKillEvent;
        component.unitAnimator = body.GetComponent<Talvik::Animations::UnitBodyMotion>();
        component.happyParticles = &Cheer(fan, "Happy", s.happyColor, 16, 5.0f);
        component.sadParticles = &Cheer(fan, "Sad", s.sadColor, 8, 2.0f);
        component.maxDelay = s.spectatorMaxDelay;
        // All fans draw from this one generator, so adding or removing fans changes the numbers
        // the others get.
        component.random = &a.fanRandom;
    }
}

// Links kills to the camera shake through a relay object. A camera without a CameraController is
// accepted: the relay is still made and only the noise source is left unset.
void AddMatchFx(engine::World& world, GameAssets& a, engine::Camera& camera) {
    // Wired before any of them is enabled.
    engine::World::BuildScope scope(world);
    auto& relay = world.CreateObject("KillShake").AddComponent<Talvik::EventRelay>();
    relay.from = &a.unitKillEvent;
    relay.to = &a.cameraShakeEvent;
    // The shake's noise is drawn apart from the match's numbers, so a kill's shake changes no match.
    if (auto* shake = camera.gameObject().GetComponent<PR::CameraController>()) shake->random = &a.lookRandom;
}

} // namespace pond
