#pragma once
// The match's visual reactions, from content/match_fx.json: a unit's death effect, the spectators
// around every pool, and the camera shake on the player's kills and death.
#include <glm/glm.hpp>

#include <string>

namespace engine {
class Camera;
class GameObject;
class JsonView;
class World;
} // namespace engine

namespace Talvik::PondRush {
class DeathMatchAgent;
class DMScaleByPower;
} // namespace Talvik::PondRush

namespace pond {

class GameAssets;
struct LevelData;

struct MatchFxSettings {
    int deathBurst = 28;
    glm::vec4 deathColor{1.0f};
    glm::vec2 deathSpeed{2.5f, 5.0f};
    float deathSize = 0.35f;
    float deathLifetime = 0.8f;
    float deathRingScale = 0.0025f;
    float deathFoamShrinkTime = 1.0f;

    int spectatorCount = 10;
    float spectatorDistance = 1.4f;
    float spectatorScale = 0.9f;
    glm::vec4 happyColor{1.0f, 0.84f, 0.3f, 1.0f};
    glm::vec4 sadColor{0.4f, 0.7f, 0.96f, 1.0f};
    float spectatorMaxDelay = 0.5f;

    // Throws engine::ContentError naming the field.
    static MatchFxSettings FromJson(const engine::JsonView& root);
    // A missing or malformed file is logged and the defaults stay.
    static MatchFxSettings Load(const std::string& relativePath = "match_fx.json");
};

// The unit's death: particles burst, the swim ring pops, the foam ring shrinks away, the size stops
// following power; the body's own lose motion plays beside it.
void AddUnitDeathEffect(GameAssets& a, engine::GameObject& root, Talvik::PondRush::DeathMatchAgent& agent,
                        engine::GameObject& ring, engine::GameObject& foam, Talvik::PondRush::DMScaleByPower& scale);

// Spectator ducks on the ground around the pool, facing the water; they cheer or sulk on every kill
// the player takes part in.
void AddSpectators(GameAssets& a, engine::GameObject& levelRoot, const LevelData& level, const std::string& key);

// Scene-wide: the player's kills and death shake the camera.
void AddMatchFx(engine::World& world, GameAssets& a, engine::Camera& camera);

} // namespace pond
