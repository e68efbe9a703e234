#pragma once
// Builds the game scene's booster timer icons: a row of slots at the top of the screen, one radial timer
// icon per timed booster, listening to the player's booster channel and the match-end channel.
namespace engine {
class Camera;
class World;
}

namespace Talvik::PondRush {
class UnitBoostersUI;
struct BoosterHudSettings;
}

namespace pond {

class GameAssets;

// Creates the "BoostersUI" object (its icons stay off until a booster starts). The rings are drawn in
// front of `camera`, which must be the main camera. The settings are copied.
Talvik::PondRush::UnitBoostersUI& BuildBoosterHud(engine::World& world, GameAssets& assets, engine::Camera& camera,
                                                  const Talvik::PondRush::BoosterHudSettings& settings);

} // namespace pond
