#pragma once
// A small hand-built pool: units placed by hand, the match's shared assets, explicit ticks.
#include "app/MatchSetup.h"
#include "app/UnitBuilder.h"

#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/ScriptableEvent.h"
#include "game/core/TimerBehaviour.h"
#include "game/match/AgentBrain.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/match/DeathMatchAgentPowerData.h"
#include "game/match/DeathMatchController.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/ui/DeathMatchUI.h"
#include "game/ui/DeathMatchUIController.h"
#include "game/units/InputControls.h"
#include "game/units/MoveableBody.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace matchtest {

using namespace Talvik;
using namespace Talvik::PondRush;

inline const std::string kUnitTag = "Unit";

// Records what the match asks of a bot's brain.
class FakeBrain : public AgentBrain {
public:
    int id = -1;
    int power = 0;
    float stupidTime = 0.0f;
    int stops = 0;
    int replans = 0;
    std::vector<engine::Transform*> checkedItems;

    void SetAgentId(int value) override { id = value; }
    void SetAgentPower(int value) override { power = value; }
    void SetStupidTime(float seconds) override { stupidTime = seconds; }
    void Stop() override { ++stops; }
    void OnUnitPowerChange() override { ++replans; }
    void CheckCollectableTarget(engine::Transform& item) override { checkedItems.push_back(&item); }
};

// The match screen calls the match makes, in order.
class RecordingUI : public DeathMatchUI {
public:
    std::vector<std::string> calls;
    void OnKill(int winnerId, int loserId, bool headToHead) override {
        calls.push_back("kill " + std::to_string(winnerId) + ">" + std::to_string(loserId) + (headToHead ? " head" : " tail"));
    }
    void OnLevelEnd(bool playerWin) override {
        DeathMatchUI::OnLevelEnd(playerWin);
        calls.push_back(playerWin ? "end win" : "end loss");
    }
    void OnGameTimerEnd() override {
        DeathMatchUI::OnGameTimerEnd();
        calls.push_back("timeout");
    }
    void ShowLevelCompletedUI() override {
        DeathMatchUI::ShowLevelCompletedUI();
        calls.push_back("results");
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

class KillListener : public ScriptableEvent::IListener {
public:
    std::vector<bool> raised;
    void OnEvent(ScriptableEvent& e) override { raised.push_back(e.Parameter); }
};

struct Unit {
    engine::GameObject* object = nullptr;
    DeathMatchAgent* agent = nullptr;
    DeathMatchAgentPower* power = nullptr;
    MoveableBody* mover = nullptr;
    engine::CharacterMover* body = nullptr;
    FakeBrain* brain = nullptr;
    std::shared_ptr<InputControls> input;
};

// Shared assets of one match, wired as the game scene wires them.
struct MatchAssets {
    DeathMatchController dmController;
    DeathMatchGameStatistics stats;
    DeathMatchUIController uiController;
    DeathMatchAgentPowerData powerData;
    ScriptableEvent unitKill{"unit kill"};

    pond::MatchRegistries registries() {
        pond::MatchRegistries r;
        r.dmController = &dmController;
        r.statistics = &stats;
        r.uiController = &uiController;
        r.unitKillEvent = &unitKill;
        return r;
    }
    MatchAssets() {
        // The hand-placed units swim at a round speed.
        powerData.minSpeed = 5.0f;
        registries().Wire();
    }
    void Awake() { registries().Awake(); }
};

// The game's unit with the parts a match's rules use (mover, power, death timer, agent); bots get a
// recording brain and an input asset of their own.
inline Unit BuildUnit(engine::GameObject& root, MatchAssets& assets, bool bot, std::shared_ptr<InputControls> input) {
    Unit u;
    u.object = &root;
    u.input = input ? input : std::make_shared<InputControls>();
    pond::UnitLinks links;
    links.dmController = &assets.dmController;
    links.statistics = &assets.stats;
    links.powerData = &assets.powerData;
    links.input = u.input.get();
    pond::UnitOptions options;
    options.tail = false;
    options.scaleByPower = false;
    options.ringSpawner = false;
    options.magnet = false;
    options.powerups = false;
    options.labelAnchor = false;
    options.dress = false;
    options.look = false;
    pond::UnitSettings settings;
    settings.moverHeight = 1.0f;
    const pond::UnitParts p = pond::BuildUnit(root, links, options, settings);
    u.body = p.mover;
    u.mover = p.body;
    u.power = p.power;
    u.agent = p.agent;
    if (bot) {
        u.brain = &root.AddComponent<FakeBrain>();
        u.agent->brain = u.brain;
    }
    return u;
}

inline glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// A world with physics and a way to place units by hand.
struct Pool {
    // Shared assets outlive the scene, as they do in the game.
    MatchAssets assets;
    std::vector<Unit> placed;
    engine::World world{7};
    engine::PhysicsWorld& physics = world.Get<engine::PhysicsWorld>();

    Pool() {
        assets.Awake();
    }

    Unit Place(const std::string& name, glm::vec3 position, float yaw, bool bot) {
        engine::GameObject* root = nullptr;
        Unit u;
        {
            engine::World::BuildScope scope(world);
            root = &world.CreateObject(name);
            root->transform().SetPositionAndRotation(position, Yaw(yaw));
            u = BuildUnit(*root, assets, bot, nullptr);
        }
        u.agent->OnStart(); // as the units spawner does right after instantiating
        placed.push_back(u); // keeps the unit's input asset alive
        return u;
    }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i) world.Step(world.time().fixedDeltaTime);
    }
    void Seconds(float s) { Ticks(static_cast<int>(s / world.time().fixedDeltaTime + 0.5f)); }
};

} // namespace matchtest
