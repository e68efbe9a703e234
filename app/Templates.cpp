/*
 * Fills the shared assets with recipes for what a match is built from: meshes and colours, effect
 * bursts, pick-ups, units and whole pools. The object recipes are lambdas that run only when an
 * object is created; they assemble children and components on the root and wire them to each other
 * by pointer. They refer back into the assets, so the assets must stay where they are for as long
 * as a template is in use. The pick-up step must run before the level step, which reads the
 * booster lists it makes.
 */
#include "app/Templates.h"

#include "app/GameAssets.h"
#include "app/LevelLook.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/bots/ActionDMFindCoin.h"
#include "game/bots/ActionDMFindEnemy.h"
#include "game/bots/ActionDMFindToy.h"
#include "game/bots/ActionDMWander.h"
#include "game/bots/DMBotBrain.h"
#include "game/core/EventByTime.h"
#include "game/core/TimerBehaviour.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentAnimator.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/match/GameLevelMono.h"
#include "game/pickups/AreaSpawner.h"
#include "game/pickups/Coin.h"
#include "game/pickups/CoinAnimator.h"
#include "game/pickups/DeathMatchUnitsSpawner.h"
#include "game/pickups/MathPowerup.h"
#include "game/pickups/MathPowerupsSpawner.h"
#include "game/pickups/PickableItem.h"
#include "game/pickups/PowerupsController.h"
#include "game/pickups/SimpleMagnet.h"
#include "game/pickups/TriggerFilter.h"
#include "game/pickups/UnitMagnetController.h"
#include "game/skins/DeathMatchAgentMaterial.h"
#include "game/skins/UnitSkinBehaviour.h"
#include "game/skins/UnitSkinBody.h"
#include "game/units/DMScaleByPower.h"
#include "game/units/DMToy.h"
#include "game/units/HexaSpawner.h"
#include "game/units/MovableUnitPath.h"
#include "game/units/MoveableBody.h"
#include "game/units/SnakeHead.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace pond {
namespace {

// Every unit carries this tag: the head-on rule and the pick-up triggers look for it.
const char* const kUnitTag = "Unit";

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, const glm::vec3& localPosition) {
    engine::GameObject& c = parent.world().CreateObject(name, &parent.transform());
    c.transform().SetLocalPosition(localPosition);
    return c;
}

engine::MeshRenderer& Part(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           engine::Material* material, const glm::vec3& localPosition,
                           const glm::vec3& euler = glm::vec3(0.0f)) {
    engine::GameObject& c = Child(parent, name, localPosition);
    c.transform().SetLocalEulerAngles(euler);
    return c.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
}

// Splits 0xRRGGBB into channels from 0 to 1, with alpha fixed at 1. 0xFF8A3D holds 255, 138 and
// 61, so it gives red 1.0, green about 0.54 and blue about 0.24.
glm::vec4 Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

// A pick-up's common parts: the coin, its trigger for units, its animator and the magnet mark.
PR::Coin& PickupBase(GameAssets& a, engine::GameObject& root, engine::Transform& body, engine::Transform* label) {
    auto& trigger = root.AddComponent<engine::SphereCollider>(0.7f, true);
    auto& animator = root.AddComponent<PR::CoinAnimator>();
    animator.targetTransform = &body;
    // Null for boosters, which have no value to show; a math gate passes its label here.
    animator.valueTransform = label;
    animator.settings = &a.coinAnimator;
    auto& coin = root.AddComponent<PR::Coin>();
    coin.coinsController = &a.coins;
    coin.myCollider = &trigger;
    coin.coinAnimator = &animator;
    auto& filter = root.AddComponent<PR::TriggerFilter>();
    filter.tags = {kUnitTag};
    // The coin is captured by reference, so it must live as long as the filter; both are
    // components of the same root.
    filter.onTrigger = [&coin](engine::Collider& other) { coin.OnTrigger(other); };
    root.AddComponent<PR::PickableItem>();
    return coin;
}

} // namespace

void BuildLookAssets(GameAssets& a) {
    Look& l = a.look;
    l.meshes["toyBody"] = engine::Meshes::Sphere(0.32f, 10, 7);
    l.meshes["toyHead"] = engine::Meshes::Sphere(0.2f, 8, 6);
    l.meshes["toyBeak"] = engine::Meshes::Cone(0.08f, 0.18f);
    l.meshes["ring"] = engine::Meshes::Torus(0.62f, 0.2f);
    l.meshes["boosterSpeed"] = engine::Meshes::Cone(0.35f, 0.8f);
    l.meshes["boosterMagnet"] = engine::Meshes::Torus(0.32f, 0.12f);
    l.meshes["boosterBase"] = engine::Meshes::Cylinder(0.55f, 0.12f);
    l.meshes["gate"] = engine::Meshes::Box(glm::vec3(1.4f, 0.9f, 0.25f));
    // Water, ground, wall and post are one unit in size (the post has a radius of 1) because
    // BuildPool scales them by the real dimensions. Another size here would make the visuals
    // disagree with the colliders.
    l.meshes["water"] = engine::Meshes::Plane(1.0f, 1.0f, 24, 24);
    l.meshes["ground"] = engine::Meshes::Plane(1.0f, 1.0f);
    l.meshes["wall"] = engine::Meshes::Box(glm::vec3(1.0f));
    l.meshes["post"] = engine::Meshes::Cylinder(1.0f, 1.0f, 24);
    l.meshes["bush"] = engine::Meshes::Sphere(1.0f, 12, 8);
    l.meshes["umbrella"] = engine::Meshes::Cone(1.4f, 0.8f, 12);
    l.meshes["palm"] = engine::Meshes::Cone(1.2f, 2.6f, 8);
    l.meshes["slide"] = engine::Meshes::Box(glm::vec3(1.2f, 2.2f, 1.2f));
    l.meshes["reed"] = engine::Meshes::Cylinder(0.15f, 1.6f, 6);
    l.meshes["effect"] = engine::Meshes::Torus(0.9f, 0.06f, 24, 6);
    l.Mat("toyNeutral", Hex(0xFFE066));
    l.Mat("toyBeak", Hex(0xFF8A3D));
    l.Mat("ring", Hex(0xFF5252));
    l.Mat("boosterSpeed", Hex(0xFFB300));
    l.Mat("boosterMagnet", Hex(0xE53935));
    l.Mat("boosterBase", Hex(0xFFFFFF));
    l.Mat("gatePlus", Hex(0x43A047));
    l.Mat("gateMinus", Hex(0xE53935));
    l.Mat("gateMultiply", Hex(0x1E88E5));
    l.Mat("speedEffect", glm::vec4(1.0f, 0.85f, 0.2f, 0.8f), engine::ShaderKind::Unlit);
    l.Mat("magnetEffect", glm::vec4(0.9f, 0.2f, 0.3f, 0.8f), engine::ShaderKind::Unlit);
}

// The same document is used twice: the loop makes a burst template from each entry, then
// FxManagerSettings::FromJson takes the document together with the finished templates.
void BuildEffectTemplates(GameAssets& a) {
    // The pool table reads sizes and lifetimes; the burst look of each type sits beside them.
    engine::ContentFile file = engine::ContentFile::Load("effects.json");
    engine::JsonView list = file.root()["effects"];
    PR::FxManagerSettings::Templates templates;
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::JsonView e = list[i];
        const std::string typeName = e.String("type");
        PR::FxType type = PR::FxType::MathPlus;
        // The MathPlus above is only a starting value: an unmatched name fails below before it can
        // be used. The search compares names from value 0 up to DuckyTake, so a type added after
        // DuckyTake would not be found.
        bool known = false;
        for (int t = 0; t <= static_cast<int>(PR::FxType::DuckyTake); ++t)
            if (PR::FxTypeName(static_cast<PR::FxType>(t)) == typeName) {
                type = static_cast<PR::FxType>(t);
                known = true;
            }
        if (!known) e["type"].Fail("unknown effect type \"" + typeName + "\"");
        const int burst = e.Int("burstCount", 10, {0, 1000});
        const glm::vec4 color = e.Has("color") ? e["color"].AsColor() : glm::vec4(1.0f);
        const glm::vec2 speed = e.Has("speed") ? e["speed"].AsVec2() : glm::vec2(1.5f, 3.0f);
        const float size = e.Float("size", 0.3f, {0.0f, 100.0f});
        const float life = e.Float("lifeTime", 1.0f, {0.0f, 60.0f});
        // The look is captured by value, since the JSON view and these locals are gone by the time
        // an effect is created. A second entry of the same type replaces the first.
        templates[type] = engine::ObjectTemplate("Fx" + typeName, [burst, color, speed, size, life](engine::GameObject& root) {
            auto& p = root.AddComponent<engine::ParticleSystem>();
            p.burstCount = burst;
            p.startColor = color;
            // The same colour with alpha 0, so particles fade out without shifting hue.
            p.endColor = glm::vec4(glm::vec3(color), 0.0f);
            p.startSpeedMin = speed.x;
            p.startSpeedMax = speed.y;
            p.startSize = size;
            p.startLifetime = life;
            p.playOnEnable = true;
        });
    }
    a.fx = PR::FxManagerSettings::FromJson(file.root(), templates);
}

void BuildPickupTemplates(GameAssets& a) {
    Look& l = a.look;
    a.toyTemplate = engine::ObjectTemplate("Toy", [&a, &l](engine::GameObject& root) {
        engine::GameObject& model = Child(root, "Model", glm::vec3(0.0f, 0.05f, 0.0f));
        auto& body = Part(model, "Body", l.Mesh("toyBody"), l.Mat("toyNeutral", {}), {0.0f, 0.18f, 0.0f});
        Part(model, "Head", l.Mesh("toyHead"), l.Mat("toyNeutral", {}), {0.0f, 0.48f, 0.16f});
        auto& beak = Part(model, "Beak", l.Mesh("toyBeak"), l.Mat("toyBeak", {}), {0.0f, 0.46f, 0.38f}, {90.0f, 0.0f, 0.0f});
        // No trigger collider: the toy registry's sweep finds every contact, and a switched-off
        // collider on each of hundreds of toys would only cost the loop.
        auto& toy = root.AddComponent<PR::DMToy>();
        toy.toysController = &a.toys;
        toy.dmController = &a.dmController;
        toy.toyBody = &body;
        toy.toyBeak = &beak;
        // The same material names as the parts were built with, so putting a toy back to neutral
        // restores its first look.
        toy.neutralMaterial = l.Mat("toyNeutral", {});
        toy.neutralBeakMaterial = l.Mat("toyBeak", {});
        toy.normalBeakMaterial = l.Mat("toyBeak", {});
        root.AddComponent<PR::PickableItem>();
        AddToyLook(a.levelLooks, root);
    });

    // Booster pick-ups: one template per timed powerup record.
    for (const PR::PowerupData& record : a.powerups.powerups) {
        // Math records share this table but become gates in BuildLevelTemplates, so they are
        // passed over here.
        if (record.powerupType != PR::PowerupType::Speed && record.powerupType != PR::PowerupType::Magnet) continue;
        const int id = record.id;
        const bool speed = record.powerupType == PR::PowerupType::Speed;
        a.boosterById[id] = engine::ObjectTemplate("Booster" + std::to_string(id), [&a, &l, id, speed](engine::GameObject& root) {
            engine::GameObject& body = Child(root, "Body", glm::vec3(0.0f));
            Part(body, "Base", l.Mesh("boosterBase"), l.Mat("boosterBase", {}), {0.0f, 0.06f, 0.0f});
            if (speed)
                Part(body, "Icon", l.Mesh("boosterSpeed"), l.Mat("boosterSpeed", {}), {0.0f, 0.55f, 0.0f}, {-90.0f, 0.0f, 0.0f});
            else
                Part(body, "Icon", l.Mesh("boosterMagnet"), l.Mat("boosterMagnet", {}), {0.0f, 0.55f, 0.0f}, {90.0f, 0.0f, 0.0f});
            PR::Coin& coin = PickupBase(a, root, body.transform(), nullptr);
            coin.powerupId = id;
        });
    }

    // Each level's booster list, in the order the level names them.
    for (const LevelData& level : a.levels) {
        auto list = std::make_unique<PR::TemplatesList>();
        // An unknown id is logged and dropped without stopping the load, so a level may end up
        // with fewer boosters than it names, or none.
        for (int id : level.boosterIds) {
            auto it = a.boosterById.find(id);
            if (it == a.boosterById.end()) {
                engine::Log::Error("Level " + std::to_string(level.id) + ": no booster pick-up for powerup id " +
                                   std::to_string(id) + "; skipped");
                continue;
            }
            list->templates.push_back({id, it->second});
        }
        // Pushed even when empty, because BuildLevelTemplates pairs these lists with a.levels by
        // index; skipping a level would shift every list after it.
        a.levelBoosters.push_back(std::move(list));
    }
}

namespace {

// The parts every unit shares; bots add their brain on top.
PR::DeathMatchAgent& BuildUnit(GameAssets& a, engine::GameObject& root, bool player) {
    // Builds in order of dependence: the visible children first, then movement, power, scaling and
    // powerups, and last the agent that ties them together. Player and bot differ here only in the
    // input and the booster event.
    Look& l = a.look;
    root.SetTag(kUnitTag);
    auto& mover = root.AddComponent<engine::CharacterMover>(0.5f, 1.5f);

    // The power scaling resizes "Model"; bodies (the standard one and any replacement a skin brings)
    // sit under it, so they all grow with the unit.
    engine::GameObject& model = Child(root, "Model", glm::vec3(0.0f));
    engine::GameObject& bodyObject = Child(model, "Body", glm::vec3(0.0f));
    PR::UnitSkinBody& body = a.skins.BuildStandardBody(bodyObject);
    engine::GameObject& ring = Child(model, "SwimRing", glm::vec3(0.0f, 0.2f, 0.0f));
    auto& ringRenderer = ring.AddComponent<engine::MeshRenderer>(l.Mesh("ring"), l.Mat("ring", {}));
    // Only a body with a torus bone can carry the ring. Without one the ring stays a child of
    // Model at height 0.2, and still grows with it.
    if (body.torusBone != nullptr) body.AttachTorus(ring.transform());
    AddUnitFoam(a.levelLooks, l, model);
    // The label point and the trail are children of the root, not of Model, so the power scaling
    // of Model leaves them alone; the trail's width is scaled separately below.
    engine::GameObject& uiPosition = Child(root, "UIPosition", glm::vec3(0.0f, 2.2f, 0.0f));
    engine::GameObject& trailObject = Child(root, "Trail", glm::vec3(0.0f, 0.02f, -0.3f));
    auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
    trail.width = 0.8f;
    trail.time = 0.5f;

    engine::GameObject& speedFx = Child(root, "SpeedEffect", glm::vec3(0.0f, 0.1f, 0.0f));
    speedFx.AddComponent<engine::MeshRenderer>(l.Mesh("effect"), l.Mat("speedEffect", {}));
    speedFx.SetActive(false);
    engine::GameObject& magnetFx = Child(root, "MagnetEffect", glm::vec3(0.0f, 0.15f, 0.0f));
    magnetFx.transform().SetLocalScale(1.6f);
    magnetFx.AddComponent<engine::MeshRenderer>(l.Mesh("effect"), l.Mat("magnetEffect", {}));
    magnetFx.SetActive(false);

    // Named with an underscore because body is already the skin body above; this one moves the
    // unit.
    auto& body_ = root.AddComponent<PR::MoveableBody>();
    body_.characterMover = &mover;
    body_.movementSpeed = a.powerData.minSpeed;
    body_.rotationSpeedFactor = 1.0f;
    // Only the player's body reads the shared input. Bots are steered by their brain, which is
    // handed this same component in AddBrain.
    if (player) body_.inputControls = &a.playerInput;

    auto& path = root.AddComponent<PR::MovableUnitPath>();
    path.targetTransform = &root.transform();
    auto& snake = root.AddComponent<PR::SnakeHead>();
    snake.unitPath = &path;
    snake.body = &model.transform();

    auto& power = root.AddComponent<PR::DeathMatchAgentPower>();
    power.moveableBody = &body_;
    power.powerData = &a.powerData;

    auto& scale = root.AddComponent<PR::DMScaleByPower>();
    scale.agentPower = &power;
    scale.snakeHead = &snake;
    scale.characterMover = &mover;
    scale.trail = &trail;
    // Each pair holds the size at the start and at maxPower. The first values repeat those set
    // above (trail width 0.8, mover radius 0.5), so change both places together, or a new unit
    // will jump in size when the scaling applies.
    scale.trailWidth = glm::vec2(0.8f, 2.0f);
    scale.charRadius = glm::vec2(0.5f, 1.2f);
    scale.tailScale = glm::vec2(1.0f, 2.0f);
    scale.targets.push_back({&model.transform(), glm::vec3(1.0f), glm::vec3(2.6f), false, glm::vec2(0.0f)});
    scale.maxPower = a.powerData.maxPower;

    auto& hexa = root.AddComponent<PR::HexaSpawner>();
    hexa.toyTemplate = &a.toyTemplate;
    hexa.toysController = &a.toys;
    hexa.snakeHead = &snake;
    hexa.dmScaleByPower = &scale;

    auto& magnet = root.AddComponent<PR::SimpleMagnet>();
    magnet.magnetType = PR::SimpleMagnetType::MagnetTarget;
    auto& magnetController = root.AddComponent<PR::UnitMagnetController>();
    magnetController.coinsController = &a.coins;
    magnetController.toysController = &a.toys;
    magnetController.magnet = &magnet;
    // Set here because the power component was created before the magnet controller.
    power.magnetController = &magnetController;

    auto& powerups = root.AddComponent<PR::PowerupsController>();
    powerups.settings = &a.powerups;
    powerups.hexaSpawner = &hexa;
    powerups.moveableBody = &body_;
    powerups.magnetController = &magnetController;
    powerups.effects.push_back({&speedFx, PR::PowerupType::Speed});
    powerups.effects.push_back({&magnetFx, PR::PowerupType::Magnet});
    if (player) powerups.playerBoosterEvent = &a.playerBoosterEvent;

    auto& animator = root.AddComponent<PR::DeathMatchAgentAnimator>();
    auto& deathTimer = root.AddComponent<Talvik::TimerBehaviour>();
    auto& material = root.AddComponent<PR::DeathMatchAgentMaterial>();
    // The unit's colour goes on its swim ring, so a skin's own body material stays visible.
    material.agentMeshRenderer = &ringRenderer;
    auto& skin = root.AddComponent<PR::UnitSkinBehaviour>();
    skin.skinsCollection = &a.skins;
    skin.defaultBody = &body;
    skin.torusTransform = &ring.transform();
    skin.bodyAnimator = &animator;

    // Added after its parts because it holds pointers to them. Nothing here checks for a missing
    // link, so a new part has to be wired by hand.
    auto& agent = root.AddComponent<PR::DeathMatchAgent>();
    agent.coinsController = &a.coins;
    agent.toysController = &a.toys;
    agent.deathMatchController = &a.dmController;
    agent.power = &power;
    agent.characterMover = &mover;
    agent.animator = &animator;
    agent.uiPosition = &uiPosition.transform();
    agent.deathTimer = &deathTimer;
    agent.gameStatistics = &a.statistics;
    agent.powerupsController = &powerups;
    agent.magnetController = &magnetController;
    agent.snakeHead = &snake;
    agent.agentMaterial = &material;
    // The spawner was made before the agent, so this back link has to wait until now.
    hexa.dmAgent = &agent;
    return agent;
}

// A bot brain with its finders and think timer on the unit.
PR::DMBotBrain& AddBrain(GameAssets& a, engine::GameObject& root, PR::DeathMatchAgentPower& power, bool wireFinders) {
    // Needs a root already assembled by BuildUnit, because the brain looks up the MoveableBody on
    // it further down. Each action gets its tuning from the bot settings as it is created.
    auto& findToy = root.AddComponent<PR::ActionDMFindToy>();
    findToy.toysController = &a.toys;
    a.botSettings.ApplyTo(findToy);
    auto& findCoin = root.AddComponent<PR::ActionDMFindCoin>();
    findCoin.coinsController = &a.coins;
    a.botSettings.ApplyTo(findCoin);
    auto& findEnemy = root.AddComponent<PR::ActionDMFindEnemy>();
    findEnemy.deathMatchController = &a.dmController;
    a.botSettings.ApplyTo(findEnemy);
    auto& wander = root.AddComponent<PR::ActionDMWander>();
    wander.physics = engine::PhysicsWorld::Find(root.world());
    a.botSettings.ApplyTo(wander);
    // A second timer on the same root: the one made in BuildUnit is the agent's death timer. A
    // lookup by type could not tell the two apart, so both are handed over by pointer.
    auto& timer = root.AddComponent<Talvik::TimerBehaviour>();
    auto& brain = root.AddComponent<PR::DMBotBrain>();
    a.botSettings.ApplyTo(brain);
    brain.thinkTimer = &timer;
    brain.findToy = &findToy;
    brain.findCoin = &findCoin;
    brain.findEnemy = &findEnemy;
    brain.wander = &wander;
    brain.moveableBody = root.GetComponent<PR::MoveableBody>();
    // The autopilot passes false, so the player's power component stays as it is on a unit played
    // by hand.
    if (wireFinders) power.finders = {&findEnemy, &findToy, &wander};
    return brain;
}

} // namespace

void BuildUnitTemplates(GameAssets& a) {
    a.units.templates.clear();
    a.units.templates.push_back({1, engine::ObjectTemplate("Player", [&a](engine::GameObject& root) {
        PR::DeathMatchAgent& agent = BuildUnit(a, root, true);
        if (a.autopilot) {
            // The autopilot steers through the player's own axes; the agent does not know it.
            PR::DMBotBrain& pilot = AddBrain(a, root, *agent.power, false);
            // The pilot writes to the same input object that the player's MoveableBody reads, so
            // its steering takes the same path as a human's.
            pilot.outputControls = &a.playerInput;
        }
    })});
    a.units.templates.push_back({2, engine::ObjectTemplate("Bot", [&a](engine::GameObject& root) {
        PR::DeathMatchAgent& agent = BuildUnit(a, root, false);
        agent.brain = &AddBrain(a, root, *agent.power, true);
    })});
}

namespace {

// The centre is in the parent's space and the yaw in degrees. The collider takes the size
// directly, while the scale goes on a child that only draws, so the collider is not scaled a
// second time.
void AddWall(GameAssets& a, engine::GameObject& parent, const LevelData& level, const glm::vec3& center,
             const glm::vec3& size, float yaw, engine::Material* material) {
    engine::GameObject& wall = Child(parent, "Wall", center);
    wall.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    wall.AddComponent<engine::BoxCollider>(size);
    engine::GameObject& visual = Child(wall, "Visual", glm::vec3(0.0f));
    visual.transform().SetLocalScale(size);
    visual.AddComponent<engine::MeshRenderer>(a.look.Mesh("wall"), material);
    (void)level;
}

// Builds water, ground, walls, obstacles and scenery around the root's origin, with the water
// surface at height 0. The key, such as "level3.", prefixes the material names so that levels do
// not share a colour.
void BuildPool(GameAssets& a, engine::GameObject& root, const LevelData& level, const std::string& key) {
    Look& l = a.look;
    engine::Material* waterMat = l.Mat(key + "water", level.water, engine::ShaderKind::Water);
    waterMat->SetColor("_WaterColor", level.water);
    waterMat->SetColor("_FoamColor", level.foam);
    engine::Material* wallMat = l.Mat(key + "wall", level.wall);
    engine::Material* groundMat = l.Mat(key + "ground", level.ground);
    const glm::vec2 half = level.HalfExtents();

    engine::GameObject& water = Child(root, "Water", glm::vec3(0.0f));
    water.SetLayer(engine::Layers::kWater);
    // The collider runs on under the walls by one wall thickness on each side. With a half extent
    // of 10 and walls 1 thick it is 22 across.
    water.AddComponent<engine::PlaneCollider>(half * 2.0f + glm::vec2(level.wallThickness * 2.0f));
    engine::GameObject& waterVisual = Child(water, "Surface", glm::vec3(0.0f));
    // One unit wider than the pool, so 0.5 on each side runs on under the walls and no gap shows
    // along the edge.
    waterVisual.transform().SetLocalScale(glm::vec3(half.x * 2.0f + 1.0f, 1.0f, half.y * 2.0f + 1.0f));
    waterVisual.AddComponent<engine::MeshRenderer>(l.Mesh("water"), waterMat);

    engine::GameObject& ground = Child(root, "Ground", glm::vec3(0.0f, level.wallHeight * 0.5f, 0.0f));
    ground.transform().SetLocalScale(glm::vec3(half.x * 2.0f + 80.0f, 1.0f, half.y * 2.0f + 80.0f));
    // One plane runs beneath the whole pool, so it has to lie below the water at 0 to stay hidden
    // by it. The pool walls go down to -0.4 and so cut through it.
    ground.transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
    ground.AddComponent<engine::MeshRenderer>(l.Mesh("ground"), groundMat);

    const float h = level.wallHeight;
    const float t = level.wallThickness;
    if (level.circle) {
        // A ring of boxes, each a little longer than its arc so the ring has no gaps.
        const int segments = std::max(24, static_cast<int>(level.radius * 2.0f));
        // Centring the boxes half a thickness outside the radius puts their inner faces at the
        // pool's edge.
        const float r = level.radius + t * 0.5f;
        // With radius 10 and thickness 1 there are 24 boxes at r = 10.5. Each arc is about 2.75
        // long and each box about 3.16.
        const float length = 2.0f * static_cast<float>(M_PI) * r / static_cast<float>(segments) * 1.15f;
        for (int i = 0; i < segments; ++i) {
            float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(segments);
            float rad = glm::radians(yaw);
            glm::vec3 c(std::sin(rad) * r, h * 0.5f - 0.2f, std::cos(rad) * r);
            // The same yaw sets both the place and the turn: at 0 the box stands at +z with its
            // length along x, and at 90 degrees it stands at +x, still facing the centre.
            AddWall(a, root, level, c, glm::vec3(length, h + 0.4f, t), yaw, wallMat);
        }
    } else {
        // These two walls are 2t longer to fill the corners, so the side walls need only the
        // pool's own length. With h = 1 the centre is at 0.3 and the box is 1.4 high, so the wall
        // spans -0.4 to 1.
        AddWall(a, root, level, {0.0f, h * 0.5f - 0.2f, half.y + t * 0.5f}, {half.x * 2.0f + 2.0f * t, h + 0.4f, t}, 0.0f, wallMat);
        AddWall(a, root, level, {0.0f, h * 0.5f - 0.2f, -half.y - t * 0.5f}, {half.x * 2.0f + 2.0f * t, h + 0.4f, t}, 0.0f, wallMat);
        AddWall(a, root, level, {half.x + t * 0.5f, h * 0.5f - 0.2f, 0.0f}, {t, h + 0.4f, half.y * 2.0f}, 0.0f, wallMat);
        AddWall(a, root, level, {-half.x - t * 0.5f, h * 0.5f - 0.2f, 0.0f}, {t, h + 0.4f, half.y * 2.0f}, 0.0f, wallMat);
    }

    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        const ObstacleData& o = level.obstacles[i];
        engine::Material* mat = l.Mat(key + "obstacle" + std::to_string(i), o.color);
        if (o.box) {
            // The authored centre is the foot of the box: half the height lifts it and 0.2 sinks
            // it. A box 1 high with its centre at height 0 spans -0.2 to 0.8.
            AddWall(a, root, level, o.center + glm::vec3(0.0f, o.size.y * 0.5f - 0.2f, 0.0f), o.size, o.yaw, mat);
        } else {
            engine::GameObject& rock = Child(root, "Island", o.center);
            rock.AddComponent<engine::SphereCollider>(o.radius);
            engine::GameObject& visual = Child(rock, "Visual", glm::vec3(0.0f, 0.1f, 0.0f));
            // The post mesh has radius 1 and height 1, so this draws it as wide as the collider
            // and 0.9 high.
            visual.transform().SetLocalScale(glm::vec3(o.radius, 0.9f, o.radius));
            visual.AddComponent<engine::MeshRenderer>(l.Mesh("post"), mat);
        }
    }

    // Scenery on a ring around the pool, drawn in one instanced call.
    if (level.scenery.count > 0 && l.Mesh(level.scenery.mesh) != nullptr) {
        engine::GameObject& scenery = Child(root, "Scenery", glm::vec3(0.0f));
        auto& inst = scenery.AddComponent<engine::InstancedRenderer>();
        inst.mesh = l.Mesh(level.scenery.mesh);
        inst.material = l.Mat(key + "scenery", level.scenery.color);
        inst.localSpace = true;
        for (int i = 0; i < level.scenery.count; ++i) {
            // Starts half a step in: 4 items stand at 45, 135, 225 and 315 degrees.
            float ang = 2.0f * static_cast<float>(M_PI) * (static_cast<float>(i) + 0.5f) / static_cast<float>(level.scenery.count);
            glm::vec3 p;
            if (level.circle) {
                p = glm::vec3(std::sin(ang) * level.scenery.ring, 0.0f, std::cos(ang) * level.scenery.ring);
            } else {
                // Same angle, pushed out to a rectangle around the pool.
                glm::vec2 d(std::sin(ang), std::cos(ang));
                glm::vec2 edge = half + glm::vec2(level.scenery.ring - std::min(half.x, half.y));
                // k is the distance along d to the side of the rectangle that is met first. With
                // half (10, 6) and ring 9, edge is (13, 9); at 45 degrees k is about 12.7 and the
                // item stands at x = 9, z = 9. The 1e-3 floor avoids dividing by zero when d lies
                // along an axis.
                float k = std::min(edge.x / std::max(1e-3f, std::abs(d.x)), edge.y / std::max(1e-3f, std::abs(d.y)));
                p = glm::vec3(d.x * k, 0.0f, d.y * k);
            }
            // A size that varies between items but is the same on each build. Multiplying by 37
            // scrambles the last digit: items 0 to 3 give 0, 7, 4 and 1, so scales of 0.80, 1.08,
            // 0.96 and 0.84. The pattern repeats after ten items and stays within 0.80 to 1.16.
            float s = 0.8f + 0.4f * static_cast<float>((i * 37) % 10) / 10.0f;
            glm::mat4 m = glm::translate(glm::mat4(1.0f), p + glm::vec3(0.0f, level.wallHeight * 0.5f, 0.0f));
            m = glm::rotate(m, ang, glm::vec3(0, 1, 0));
            inst.Add(glm::scale(m, glm::vec3(s)));
        }
    }
}

} // namespace

// Makes a pool template for each level, along with its gate templates. BuildPickupTemplates must
// have run over the same levels first, since a.levelBoosters is indexed here without a check.
void BuildLevelTemplates(GameAssets& a) {
    a.pools.templates.clear();
    for (std::size_t li = 0; li < a.levels.size(); ++li) {
        // The templates keep this pointer, so a.levels must not be resized or reordered once they
        // exist.
        const LevelData* levelPtr = &a.levels[li];
        const PR::TemplatesList* boosterList = a.levelBoosters[li].get();
        const std::string key = "level" + std::to_string(levelPtr->id) + ".";

        // Math gates: one template per authored gate kind of this level.
        std::vector<PR::WeightedTemplate> gates;
        for (const MathGateTemplateData& g : levelPtr->mathTemplates) {
            std::vector<int> ids = g.ids;
            // A gate kind needs at least one id, as front() on an empty list is undefined. The
            // first id alone decides the panel's colour, so ids of one sign belong together; an id
            // that is not in the table gets the plus colour.
            const PR::PowerupData* first = a.powerups.GetPowerupById(ids.front());
            std::string matName = "gatePlus";
            if (first != nullptr && first->powerupType == PR::PowerupType::MathMinus) matName = "gateMinus";
            if (first != nullptr && first->powerupType == PR::PowerupType::MathMultiply) matName = "gateMultiply";
            auto t = std::make_unique<engine::ObjectTemplate>("MathGate", [&a, ids, matName](engine::GameObject& root) {
                Look& l = a.look;
                engine::GameObject& body = Child(root, "Body", glm::vec3(0.0f));
                Part(body, "Panel", l.Mesh("gate"), l.Mat(matName, {}), {0.0f, 0.55f, 0.0f});
                engine::GameObject& labelObject = Child(root, "Label", glm::vec3(0.0f, 1.5f, 0.0f));
                auto& label = labelObject.AddComponent<engine::TextLabel>();
                label.size = 0.8f;
                PR::Coin& coin = PickupBase(a, root, body.transform(), &labelObject.transform());
                auto& math = root.AddComponent<PR::MathPowerup>();
                math.ids = ids;
                math.powerup = &coin;
                math.mathLabel = &label;
                math.settings = &a.powerups;
            });
            // gates holds plain pointers, while a.mathTemplates owns the templates. Each one is
            // allocated separately, so its address survives both the move and the growth of that
            // vector.
            gates.push_back({g.weight, t.get()});
            a.mathTemplates.push_back(std::move(t));
        }

        a.pools.templates.push_back({levelPtr->id, engine::ObjectTemplate("Level" + std::to_string(levelPtr->id),
            [&a, levelPtr, boosterList, key, gates](engine::GameObject& root) {
                const LevelData& level = *levelPtr;
                BuildPool(a, root, level, key);

                engine::GameObject& unitsObject = Child(root, "Units", glm::vec3(0.0f));
                auto& units = unitsObject.AddComponent<PR::DeathMatchUnitsSpawner>();
                units.objectsRoot = &unitsObject.transform();
                units.unitsTemplates = &a.units;
                // Units and toys do not appear with the pool itself; their spawners are handed to
                // the level component below.
                units.spawnOnStart = false;
                units.settings = level.units;

                engine::GameObject& toysObject = Child(root, "Toys", glm::vec3(0.0f));
                auto& toys = toysObject.AddComponent<PR::AreaSpawner>();
                toys.objectsRoot = &toysObject.transform();
                toys.objectTemplate = &a.toyTemplate;
                toys.spawnOnStart = false;
                toys.settings = level.toys;

                engine::GameObject& boostersObject = Child(root, "Boosters", glm::vec3(0.0f));
                auto& boosters = boostersObject.AddComponent<PR::AreaSpawner>();
                boosters.objectsRoot = &boostersObject.transform();
                boosters.templatesList = boosterList;
                // Boosters start by themselves, but only when there is a template to pick from.
                boosters.spawnOnStart = !boosterList->templates.empty();
                boosters.settings = level.boosters;

                auto& mono = root.AddComponent<PR::GameLevelMono>();
                // Gates need both a template and a place to stand. If either is missing, no
                // spawner or timer is made and the level component's math links are left unset.
                if (!gates.empty() && !level.mathPoints.empty()) {
                    engine::GameObject& mathObject = Child(root, "MathGates", glm::vec3(0.0f));
                    auto& math = mathObject.AddComponent<PR::MathPowerupsSpawner>();
                    math.objectsRoot = &mathObject.transform();
                    math.objectsCount = level.mathCount;
                    math.templates = gates;
                    math.spawnPositions = level.mathPoints;
                    math.spawnOnStart = false;
                    auto& topUp = mathObject.AddComponent<Talvik::EventByTime>();
                    topUp.delay = level.mathTopUpPeriod;
                    topUp.loop = true;
                    topUp.activateOnStart = false;
                    topUp.callback = [&math] { math.Spawn(0); };
                    mono.mathSpawner = &math;
                    mono.spawnMath = [&math](int count) { math.Spawn(count); };
                    mono.mathTopUp = &topUp;
                }
                mono.agentsSpawner = &units;
                mono.toysSpawner = &toys;
                mono.powerupsSpawner = &boosters;
                mono.dmSkinsController = &a.skinsController;
                mono.materialsCollection = &a.colours;
                AddLevelLook(a, a.levelLooks, root, level, key, mono);
            })});
    }
}

} // namespace pond
