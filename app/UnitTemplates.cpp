/*
 * Registers the two object templates that units are made from, one for the player and one for
 * bots. Each template holds a build function that receives a root object, picks the options,
 * collects links to the shared assets, lets BuildUnit add the parts and then attaches the death
 * effect to what was built.
 */
#include "app/Templates.h"

#include "app/GameAssets.h"
#include "app/MatchFxBuilder.h"
#include "app/UnitBuilder.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace pond {

UnitLinks GameUnitLinks(GameAssets& a, bool player) {
    UnitLinks links;
    links.dmController = &a.dmController;
    links.toys = &a.toys;
    links.coins = &a.coins;
    links.statistics = &a.statistics;
    links.powerData = &a.powerData;
    links.powerups = &a.powerups;
    links.toyTemplate = &a.toyTemplate;
    links.skins = &a.skins;
    links.botSettings = &a.botSettings;
    links.tail = &a.tail;
    links.lookRandom = &a.lookRandom;
    links.look = &a.look;
    links.levelLooks = &a.levelLooks;
    if (player) {
        links.input = &a.playerInput;
        links.playerBoosterEvent = &a.playerBoosterEvent;
    }
    return links;
}

namespace {

// What the game's units show beyond the parts every unit has: the death effect.
void AddGameUnitEffects(GameAssets& a, const UnitParts& u) {
    // The effect takes ring, foam and scaler by reference, so a unit built without one of them
    // goes without the effect instead of dereferencing null.
    if (u.agent != nullptr && u.ring != nullptr && u.foam != nullptr && u.scaler != nullptr)
        AddUnitDeathEffect(a, *u.root, *u.agent, u.ring->gameObject(), *u.foam, *u.scaler);
}

} // namespace

void BuildUnitTemplates(GameAssets& a) {
    a.units.templates.clear();
    // The lambda captures the assets by reference and reads the autopilot flag and unit settings
    // when it runs, so the assets must outlive the templates.
    a.units.templates.push_back({kPlayerUnitTemplateId, engine::ObjectTemplate("Player", [&a](engine::GameObject& root) {
        UnitOptions options;
        // The autopilot steers through the player's own axes (headless runs and --autoplay).
        if (a.autopilot) options.brain = UnitBrain::Autopilot;
        AddGameUnitEffects(a, BuildUnit(root, GameUnitLinks(a, true), options, a.templateSettings.unit));
    })});
    a.units.templates.push_back({kBotUnitTemplateId, engine::ObjectTemplate("Bot", [&a](engine::GameObject& root) {
        UnitOptions options;
        options.brain = UnitBrain::Bot;
        AddGameUnitEffects(a, BuildUnit(root, GameUnitLinks(a, false), options, a.templateSettings.unit));
    })});
}

} // namespace pond
