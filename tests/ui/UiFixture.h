#pragma once
// A camera at the origin looking along +z onto a 1000 x 500 output, the agent registries, and units
// registered by hand (no movers: the screen only reads ids, names, powers, colours and positions).
#include "app/UnitBuilder.h"

#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/match/DeathMatchController.h"
#include "game/skins/DeathMatchAgentMaterial.h"
#include "game/skins/UnitMaterialData.h"
#include "game/ui/DeathMatchAgentUI.h"
#include "game/ui/DeathMatchUIController.h"

#include <memory>
#include <string>
#include <vector>

namespace uitest {

using namespace Talvik;
using namespace Talvik::PondRush;

constexpr int kWidth = 1000;
constexpr int kHeight = 500;

struct TestUnit {
    engine::GameObject* object = nullptr;
    DeathMatchAgent* agent = nullptr;
};

struct UiWorld {
    // Shared assets outlive the scene, as they do in the game: the world goes first.
    DeathMatchController dmController;
    DeathMatchUIController uiController;
    std::vector<std::unique_ptr<UnitMaterialData>> colours;
    engine::World world{3};
    engine::Camera* camera = nullptr;

    UiWorld() {
        dmController.uiController = &uiController;
        dmController.OnAwake();
        uiController.OnAwake();
        engine::World::BuildScope scope(world);
        engine::GameObject& cameraObject = world.CreateObject("camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetPixelSize(kWidth, kHeight);
    }

    // The game's unit reduced to what the screen reads: power and agent.
    static pond::UnitOptions ScreenOnlyUnit() {
        pond::UnitOptions o;
        o.mover = o.moveableBody = o.tail = o.scaleByPower = o.ringSpawner = false;
        o.magnet = o.powerups = o.deathTimer = o.labelAnchor = o.dress = o.look = false;
        return o;
    }

    // Registers a unit at a position with the registry (the first one is the player, id 0).
    TestUnit AddUnit(const glm::vec3& position, const glm::vec4* uiColor = nullptr) {
        TestUnit u;
        {
            engine::World::BuildScope scope(world);
            u.object = &world.CreateObject("unit");
            u.object->transform().SetPosition(position);
            pond::UnitLinks links;
            links.dmController = &dmController;
            u.agent = pond::BuildUnit(*u.object, links, ScreenOnlyUnit()).agent;
            if (uiColor != nullptr) {
                auto data = std::make_unique<UnitMaterialData>();
                data->uiColor = *uiColor;
                auto& material = u.object->AddComponent<DeathMatchAgentMaterial>();
                material.SetMaterialData(data.get());
                u.agent->agentMaterial = &material;
                colours.push_back(std::move(data));
            }
        }
        u.agent->OnStart();
        return u;
    }

    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    void Seconds(float s, float dt = 0.02f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
};

// A unit label like the game's: the power number and the nick, both screen texts.
inline engine::ObjectTemplate LabelTemplate(glm::ivec2 frame = {50, 40}, glm::ivec2 offset = {0, 30},
                                            std::vector<DeathMatchAgentUI::AgentUISettings> backs = {{5, 10.0f},
                                                                                                    {10, 20.0f},
                                                                                                    {20, 30.0f}}) {
    return engine::ObjectTemplate("label", [=](engine::GameObject& root) {
        auto& ui = root.AddComponent<DeathMatchAgentUI>();
        engine::GameObject& power = root.world().CreateObject("power", &root.transform());
        ui.powerLabel = &power.AddComponent<engine::TextLabel>();
        ui.powerLabel->space = engine::LabelSpace::Screen;
        ui.back = ui.powerLabel;
        ui.back->backSize = {0.0f, 30.0f};
        engine::GameObject& nick = root.world().CreateObject("nick", &root.transform());
        ui.nickLabel = &nick.AddComponent<engine::TextLabel>();
        ui.nickLabel->space = engine::LabelSpace::Screen;
        ui.screenFrame = frame;
        ui.positionOffset = offset;
        ui.nickOffset = 20.0f;
        ui.powerCountDuration = 0.2f;
        ui.backSettings = backs;
    });
}

} // namespace uitest
