#pragma once
// Object templates of the game, built from content and wired by reference to the shared assets.
// One file per concern: LookAssets.cpp (palette and meshes), EffectTemplates.cpp, PickupTemplates.cpp
// (toys, boosters, math gates), UnitTemplates.cpp with UnitBuilder (units and brains), PoolBuilder
// (pool geometry) and LevelTemplates.cpp (a level's composition).
namespace pond {

class GameAssets;
struct UnitLinks;

// Ids of the unit templates in GameAssets::units.
inline constexpr int kPlayerUnitTemplateId = 1;
inline constexpr int kBotUnitTemplateId = 2;

// The shared palette and meshes, from content/templates.json.
void BuildLookAssets(GameAssets& assets);
// The pooled effects of every effect type, from content/effects.json (none when it is broken).
void BuildEffectTemplates(GameAssets& assets);
// Toys, booster pick-ups and each level's math gates.
void BuildPickupTemplates(GameAssets& assets);
// The player's unit and a bot.
void BuildUnitTemplates(GameAssets& assets);
// One level template per authored level, by pool id.
void BuildLevelTemplates(GameAssets& assets);

// What the game's units are wired to; the player's unit also reads the player's axes and raises the
// player's booster event.
UnitLinks GameUnitLinks(GameAssets& assets, bool player);

} // namespace pond
