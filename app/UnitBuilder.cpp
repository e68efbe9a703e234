/*
 * Assembles a unit on a given root object: components are added in dependency order, wired by
 * pointer to the ones made before them, and gathered in UnitParts. Options choose which parts
 * exist and links supply the shared assets and controllers, so a part that was not asked for stays
 * null, and later steps either test for it or pass the null on. The model comes first, then
 * movement and tail, then power and the parts that react to it, and then the agent that ties them
 * together. A brain is added on top, since it needs the finished body and power.
 */
#include "app/UnitBuilder.h"

#include "app/LevelLook.h"
#include "app/Look.h"
#include "app/TemplateParts.h"

#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/bots/ActionDMFindCoin.h"
#include "game/bots/ActionDMFindEnemy.h"
#include "game/bots/ActionDMFindToy.h"
#include "game/bots/ActionDMWander.h"
#include "game/bots/BotSettings.h"
#include "game/bots/DMBotBrain.h"
#include "game/core/TimerBehaviour.h"
#include "game/look/UnitBodyMotion.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentAnimator.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/match/DeathMatchAgentPowerData.h"
#include "game/pickups/PowerupsController.h"
#include "game/pickups/SimpleMagnet.h"
#include "game/pickups/UnitMagnetController.h"
#include "game/skins/DeathMatchAgentMaterial.h"
#include "game/skins/SkinsCollection.h"
#include "game/skins/UnitSkinBehaviour.h"
#include "game/skins/UnitSkinBody.h"
#include "game/units/DMScaleByPower.h"
#include "game/units/HexaSpawner.h"
#include "game/units/MovableUnitPath.h"
#include "game/units/MoveableBody.h"
#include "game/units/SnakeHead.h"
#include "game/units/TailSettings.h"
#include "game/units/UnitMovestepsController.h"

namespace pond {
namespace {

// A switched-off ring that a booster shows while it runs.
engine::GameObject& EffectRing(engine::GameObject& root, Look& look, const std::string& name, float height,
                               const std::string& material) {
    // The ring is not switched off here: BuildUnit does that once it has set it up.
    engine::GameObject& fx = Child(root, name, glm::vec3(0.0f, height, 0.0f));
    fx.AddComponent<engine::MeshRenderer>(look.Mesh("effect"), look.Mat(material));
    return fx;
}

} // namespace

UnitParts BuildUnit(engine::GameObject& root, const UnitLinks& links, const UnitOptions& o, const UnitSettings& s) {
    UnitParts u;
    u.root = &root;
    root.SetTag(kUnitTag);
    if (o.mover) u.mover = &root.AddComponent<engine::CharacterMover>(s.moverRadius, s.moverHeight);
    // With the look option off both pointers are null, so foam, trail, effect rings and wake are
    // left out. The swim ring below reads links.look directly and can still get its mesh.
    Look* look = o.look ? links.look : nullptr;
    const LevelLooks* levelLooks = o.look ? links.levelLooks : nullptr;

    // The power scaling resizes "Model"; bodies (the standard one and any replacement a skin brings)
    // sit under it, so they all grow with the unit.
    engine::GameObject* ringObject = nullptr;
    // The model needs both the dress option and a skins collection. Without either, u.model stays
    // null, and the animator, material and skin further down are not made.
    if (o.dress && links.skins != nullptr) {
        u.model = &Child(root, "Model", glm::vec3(0.0f));
        engine::GameObject& bodyObject = Child(*u.model, "Body", glm::vec3(0.0f));
        u.standardBody = &links.skins->BuildStandardBody(bodyObject);
        ringObject = &Child(*u.model, "SwimRing", glm::vec3(0.0f, s.ringHeight, 0.0f));
        // Without a look the ring still gets an empty renderer, so the agent material has one to
        // point at later.
        u.ring = links.look != nullptr
                     ? &ringObject->AddComponent<engine::MeshRenderer>(links.look->Mesh("ring"), links.look->Mat("ring"))
                     : &ringObject->AddComponent<engine::MeshRenderer>();
        // Only a body with a torus bone takes the ring over; otherwise the ring stays under Model
        // at ringHeight.
        if (u.standardBody->torusBone != nullptr) u.standardBody->AttachTorus(ringObject->transform());
        if (look != nullptr && levelLooks != nullptr) u.foam = &AddUnitFoam(*levelLooks, *look, *u.model);
    }
    // The label anchor hangs on the root, not on Model, so the model's growth with power does not
    // move it.
    engine::Transform* uiPosition =
        o.labelAnchor ? &Child(root, "UIPosition", glm::vec3(0.0f, s.labelHeight, 0.0f)).transform() : nullptr;
    engine::GameObject* speedFx = nullptr;
    engine::GameObject* magnetFx = nullptr;
    if (look != nullptr) {
        engine::GameObject& trailObject = Child(root, "Trail", s.trailOffset);
        u.trail = &trailObject.AddComponent<engine::TrailRenderer>();
        u.trail->width = s.trailWidth;
        u.trail->time = s.trailTime;
        speedFx = &EffectRing(root, *look, "SpeedEffect", s.speedEffectHeight, "speedEffect");
        speedFx->SetActive(false);
        magnetFx = &EffectRing(root, *look, "MagnetEffect", s.magnetEffectHeight, "magnetEffect");
        magnetFx->transform().SetLocalScale(s.magnetEffectScale);
        magnetFx->SetActive(false);
        // The wake's controller is given this random source, so without one neither the particles
        // nor the controller are made.
        if (links.lookRandom != nullptr) {
            // The wake the duck leaves: small foam flecks behind the ring, turned with the heading.
            engine::GameObject& wakeObject = Child(root, "Wake", s.trailOffset);
            auto& wake = wakeObject.AddComponent<engine::ParticleSystem>();
            wake.loop = true;
            // With no burst, the looping one-second cycle relies on emissionRate for its flecks.
            wake.burstCount = 0;
            wake.emissionRate = s.wake.emissionRate;
            wake.duration = 1.0f;
            wake.startLifetime = s.wake.lifetime;
            wake.startSpeedMin = s.wake.speed.x;
            wake.startSpeedMax = s.wake.speed.y;
            wake.startSize = s.wake.size;
            wake.spreadAngle = s.wake.spreadAngle;
            wake.gravity = glm::vec3(0.0f);
            wake.startColor = s.wake.startColor;
            wake.endColor = s.wake.endColor;
            auto& steps = root.AddComponent<PR::UnitMovestepsController>();
            steps.movestepsParticles = &wake;
            steps.random = links.lookRandom;
        }
    }

    if (o.moveableBody) {
        u.body = &root.AddComponent<PR::MoveableBody>();
        // The mover may be null here, when the options ask for none.
        u.body->characterMover = u.mover;
        // The unit starts at the lowest speed of the power data; without that data the body keeps
        // its own default.
        if (links.powerData != nullptr) u.body->movementSpeed = links.powerData->minSpeed;
        u.body->rotationSpeedFactor = s.rotationSpeedFactor;
        u.body->inputControls = links.input;
    }
    if (o.tail) {
        u.path = &root.AddComponent<PR::MovableUnitPath>();
        u.path->targetTransform = &root.transform();
        u.head = &root.AddComponent<PR::SnakeHead>();
        u.head->unitPath = u.path;
        if (u.model != nullptr) u.head->body = &u.model->transform();
        // Tail settings go on after both the path and the head exist, since ApplyTo takes the two
        // together.
        if (links.tail != nullptr) links.tail->ApplyTo(*u.path, *u.head);
    }

    // Power has no option of its own: each unit gets it, because the agent, and the scaler when
    // there is one, take a pointer to it.
    u.power = &root.AddComponent<PR::DeathMatchAgentPower>();
    u.power->moveableBody = u.body;
    u.power->powerData = links.powerData;

    if (o.scaleByPower) {
        u.scaler = &root.AddComponent<PR::DMScaleByPower>();
        u.scaler->agentPower = u.power;
        u.scaler->snakeHead = u.head;
        u.scaler->characterMover = u.mover;
        u.scaler->trail = u.trail;
        u.scaler->trailWidth = s.trailWidthByPower;
        u.scaler->charRadius = s.moverRadiusByPower;
        u.scaler->tailScale = s.tailScaleByPower;
        // Each end of the range is spread over all three axes: a modelScaleByPower of (1, 2) would
        // give the scales (1, 1, 1) and (2, 2, 2).
        if (u.model != nullptr)
            u.scaler->targets.push_back({&u.model->transform(), glm::vec3(s.modelScaleByPower.x),
                                         glm::vec3(s.modelScaleByPower.y), false, glm::vec2(0.0f)});
        if (links.powerData != nullptr) u.scaler->maxPower = links.powerData->maxPower;
    }

    if (o.ringSpawner) {
        u.hexa = &root.AddComponent<PR::HexaSpawner>();
        u.hexa->toyTemplate = links.toyTemplate;
        u.hexa->toysController = links.toys;
        u.hexa->snakeHead = u.head;
        u.hexa->dmScaleByPower = u.scaler;
    }

    if (o.magnet) {
        u.magnet = &root.AddComponent<PR::SimpleMagnet>();
        u.magnet->magnetType = PR::SimpleMagnetType::MagnetTarget;
        // The radius follows the scale of the controller's own object: the model, which is what power
        // grows (the root keeps its scale).
        engine::GameObject& magnetObject = u.model != nullptr ? *u.model : root;
        u.magnetController = &magnetObject.AddComponent<PR::UnitMagnetController>();
        u.magnetController->coinsController = links.coins;
        u.magnetController->toysController = links.toys;
        u.magnetController->magnet = u.magnet;
        u.power->magnetController = u.magnetController;
        // The scale lands a frame after the power change; the radius follows it then, not one change late.
        if (u.scaler != nullptr) {
            // The callback captures the controller's pointer and not u, because u is a local of
            // BuildUnit and the callback stays in the scaler after it returns. The pointer is good
            // only while the controller component lives.
            PR::UnitMagnetController* magnet = u.magnetController;
            u.scaler->onScaleChange = [magnet] { magnet->OnUnitPowerChange(); };
        }
    }

    if (o.powerups) {
        u.powerups = &root.AddComponent<PR::PowerupsController>();
        u.powerups->settings = links.powerups;
        u.powerups->hexaSpawner = u.hexa;
        u.powerups->moveableBody = u.body;
        u.powerups->magnetController = u.magnetController;
        // The rings are registered only if they were built, so a unit without a look adds no
        // effects. Each is paired with the booster type it stands for.
        if (speedFx != nullptr) u.powerups->effects.push_back({speedFx, PR::PowerupType::Speed});
        if (magnetFx != nullptr) u.powerups->effects.push_back({magnetFx, PR::PowerupType::Magnet});
        u.powerups->playerBoosterEvent = links.playerBoosterEvent;
    }

    if (u.model != nullptr) u.animator = &root.AddComponent<PR::DeathMatchAgentAnimator>();
    if (o.deathTimer) u.deathTimer = &root.AddComponent<Talvik::TimerBehaviour>();
    // A model implies a standard body and a ring object, as all three are made in the same branch
    // above. That is why both are dereferenced below without a check; keep them together when
    // changing that branch.
    if (u.model != nullptr) {
        u.material = &root.AddComponent<PR::DeathMatchAgentMaterial>();
        // The unit's colour goes on its swim ring, so a skin's own body material stays visible.
        u.material->agentMeshRenderer = u.ring;
        u.skin = &root.AddComponent<PR::UnitSkinBehaviour>();
        u.skin->skinsCollection = links.skins;
        u.skin->defaultBody = u.standardBody;
        u.skin->torusTransform = &ringObject->transform();
        u.skin->bodyAnimator = u.animator;
        // The standard body's win and lose motion, until a skin brings a body of its own.
        u.animator->animator = u.standardBody->gameObject().GetComponent<Talvik::Animations::UnitBodyMotion>();
    }

    // The agent comes after the other parts because it takes pointers to them; one that was not
    // built is passed on as null.
    u.agent = &root.AddComponent<PR::DeathMatchAgent>();
    u.agent->coinsController = links.coins;
    u.agent->toysController = links.toys;
    u.agent->deathMatchController = links.dmController;
    u.agent->power = u.power;
    u.agent->characterMover = u.mover;
    u.agent->animator = u.animator;
    u.agent->uiPosition = uiPosition;
    u.agent->deathTimer = u.deathTimer;
    u.agent->gameStatistics = links.statistics;
    u.agent->powerupsController = u.powerups;
    u.agent->magnetController = u.magnetController;
    u.agent->snakeHead = u.head;
    u.agent->agentMaterial = u.material;
    // The spawner was made before the agent, so its back pointer can be filled in only now.
    if (u.hexa != nullptr) u.hexa->dmAgent = u.agent;

    // A bot's brain is handed to the agent, and its finders to the power. An autopilot brain
    // instead gets links.input as its output, the same controls the body was given as input, and
    // leaves the agent's brain and the power's finders unset here.
    if (o.brain == UnitBrain::Bot) {
        u.agent->brain = &AddBrain(u, links, true);
    } else if (o.brain == UnitBrain::Autopilot) {
        AddBrain(u, links, false).outputControls = links.input;
    }
    return u;
}

// Adds the four actions, a think timer and the brain to the unit's root, and records the brain in
// u.brain. The root must be set, and the body and power already built, because their pointers are
// read once here and not updated later.
PR::DMBotBrain& AddBrain(UnitParts& u, const UnitLinks& links, bool wireFinders) {
    engine::GameObject& root = *u.root;
    const PR::BotSettings defaults;
    // The fallback is a local that ends with this call, so no component may keep a reference to
    // these settings.
    const PR::BotSettings& settings = links.botSettings != nullptr ? *links.botSettings : defaults;
    auto& findToy = root.AddComponent<PR::ActionDMFindToy>();
    findToy.toysController = links.toys;
    settings.ApplyTo(findToy);
    auto& findCoin = root.AddComponent<PR::ActionDMFindCoin>();
    findCoin.coinsController = links.coins;
    settings.ApplyTo(findCoin);
    auto& findEnemy = root.AddComponent<PR::ActionDMFindEnemy>();
    findEnemy.deathMatchController = links.dmController;
    settings.ApplyTo(findEnemy);
    auto& wander = root.AddComponent<PR::ActionDMWander>();
    wander.physics = engine::PhysicsWorld::Find(root.world());
    settings.ApplyTo(wander);
    // On a unit with a death timer this is a second TimerBehaviour on the same root, so the two
    // are told apart by stored pointer, not by type.
    auto& timer = root.AddComponent<Talvik::TimerBehaviour>();
    auto& brain = root.AddComponent<PR::DMBotBrain>();
    settings.ApplyTo(brain);
    brain.thinkTimer = &timer;
    brain.findToy = &findToy;
    brain.findCoin = &findCoin;
    brain.findEnemy = &findEnemy;
    brain.wander = &wander;
    brain.moveableBody = u.body;
    // Power receives three of the four actions; findCoin is wired to the brain alone.
    if (wireFinders && u.power != nullptr) u.power->finders = {&findEnemy, &findToy, &wander};
    u.brain = &brain;
    return brain;
}

} // namespace pond
