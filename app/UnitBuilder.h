#pragma once
// The one way a unit is put together: the game's unit templates and the tests' hand-made units both
// come from BuildUnit, so a test never passes on wiring the game does not use. Options leave parts
// out (a test of the toy registry needs no skin); the parts that stay are wired exactly as in the game.
#include "app/TemplateSettings.h"

namespace engine {
class CharacterMover;
class Random;
class GameObject;
class MeshRenderer;
class ObjectTemplate;
class TrailRenderer;
class Transform;
} // namespace engine

namespace Talvik {
class ScriptableEvent;
class TimerBehaviour;
} // namespace Talvik

namespace Talvik::PondRush {
struct BotSettings;
class CoinsController;
class DMBotBrain;
class DMScaleByPower;
class DeathMatchAgent;
class DeathMatchAgentAnimator;
class DeathMatchAgentMaterial;
class DeathMatchAgentPower;
class DeathMatchController;
class DeathMatchGameStatistics;
class HexaSpawner;
class InputControls;
class MovableUnitPath;
class MoveableBody;
class PowerupsController;
class PowerupsSettings;
class SimpleMagnet;
class SkinsCollection;
class SnakeHead;
class ToysController;
class UnitMagnetController;
class UnitSkinBehaviour;
class UnitSkinBody;
class DeathMatchAgentPowerData;
class TailSettings;
} // namespace Talvik::PondRush

namespace pond {

namespace PR = Talvik::PondRush;
struct Look;
class LevelLooks;

// The shared assets a unit is wired to. A null link leaves the reference unset, as a test wants it.
struct UnitLinks {
    PR::DeathMatchController* dmController = nullptr;
    PR::ToysController* toys = nullptr;
    PR::CoinsController* coins = nullptr;
    PR::DeathMatchGameStatistics* statistics = nullptr;
    PR::DeathMatchAgentPowerData* powerData = nullptr;
    const PR::PowerupsSettings* powerups = nullptr;
    const engine::ObjectTemplate* toyTemplate = nullptr;
    // The axes the mover reads: the player's, or a bot's own (written by its brain).
    PR::InputControls* input = nullptr;
    // Raised when the player picks a booster up (the player's unit only).
    Talvik::ScriptableEvent* playerBoosterEvent = nullptr;
    const PR::SkinsCollection* skins = nullptr;
    const PR::BotSettings* botSettings = nullptr;
    // The authored tail shape; none: the components' defaults.
    const PR::TailSettings* tail = nullptr;
    Look* look = nullptr;
    const LevelLooks* levelLooks = nullptr;
    // Draws of the units' looks (the wake's wobble), apart from the match's; none: no wake.
    engine::Random* lookRandom = nullptr;
};

enum class UnitBrain {
    None,
    // Steers the unit and is the agent's brain.
    Bot,
    // Steers through the unit's input axes; the agent does not know it.
    Autopilot,
};

// Which parts a unit gets; the defaults are the game's unit.
struct UnitOptions {
    bool mover = true;        // character mover
    bool moveableBody = true; // joystick-driven movement on the mover
    bool tail = true;         // recorded path and tail follower
    bool scaleByPower = true; // needs mover and tail
    bool ringSpawner = true;  // ring spawns of toys (HexaSpawner)
    bool magnet = true;
    bool powerups = true;
    bool deathTimer = true;
    bool labelAnchor = true;  // "UIPosition" above the unit for its label
    bool dress = true;        // model, standard body, swim ring, animator, colour and skin (needs links.skins)
    bool look = true;         // trail, foam and booster effect rings (needs links.look and links.levelLooks)
    UnitBrain brain = UnitBrain::None;
};

// The parts BuildUnit made; null for the ones left out.
struct UnitParts {
    engine::GameObject* root = nullptr;
    engine::CharacterMover* mover = nullptr;
    PR::MoveableBody* body = nullptr;
    PR::MovableUnitPath* path = nullptr;
    PR::SnakeHead* head = nullptr;
    PR::DeathMatchAgentPower* power = nullptr;
    PR::DMScaleByPower* scaler = nullptr;
    PR::HexaSpawner* hexa = nullptr;
    PR::SimpleMagnet* magnet = nullptr;
    PR::UnitMagnetController* magnetController = nullptr;
    PR::PowerupsController* powerups = nullptr;
    PR::DeathMatchAgentAnimator* animator = nullptr;
    Talvik::TimerBehaviour* deathTimer = nullptr;
    PR::DeathMatchAgentMaterial* material = nullptr;
    PR::UnitSkinBehaviour* skin = nullptr;
    PR::UnitSkinBody* standardBody = nullptr;
    engine::GameObject* model = nullptr;
    engine::MeshRenderer* ring = nullptr;
    // The foam ring on the water around the unit.
    engine::GameObject* foam = nullptr;
    engine::TrailRenderer* trail = nullptr;
    PR::DeathMatchAgent* agent = nullptr;
    PR::DMBotBrain* brain = nullptr;
};

// Every unit carries this tag: the head-on rule and the pick-up triggers look for it.
inline constexpr const char* kUnitTag = "Unit";

// Adds a unit's parts to root. Call inside a World::BuildScope (an object template's build is one), so
// every reference is set before any creation hook runs.
UnitParts BuildUnit(engine::GameObject& root, const UnitLinks& links, const UnitOptions& options = {},
                    const UnitSettings& settings = {});

// A bot brain with its target finders and think timer on a built unit; `wireFinders` hands the finders
// to the unit's power, so they see farther as it grows (bots, not the autopilot).
PR::DMBotBrain& AddBrain(UnitParts& unit, const UnitLinks& links, bool wireFinders);

} // namespace pond
