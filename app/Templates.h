#pragma once
// Object templates of the game, built from content and wired by reference to the shared assets.
namespace pond {

class GameAssets;

void BuildLookAssets(GameAssets& assets);
// The pooled effects of every effect type, from content/effects.json.
void BuildEffectTemplates(GameAssets& assets);
// Toys, booster pick-ups and math gates.
void BuildPickupTemplates(GameAssets& assets);
// The player's unit (id 1) and a bot (id 2).
void BuildUnitTemplates(GameAssets& assets);
// One level template per authored level, by pool id.
void BuildLevelTemplates(GameAssets& assets);

} // namespace pond
