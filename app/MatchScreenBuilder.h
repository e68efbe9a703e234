#pragma once
// Builds the game scene's match screen: unit labels, kill pop-ups, the end-of-match banners, the kill
// counter and the clock, all as screen-space texts, wired to the shared registries and channels.
namespace engine {
class Camera;
class World;
}

namespace Talvik::PondRush {
class DeathMatchUI;
struct MatchScreenSettings;
}

namespace pond {

class GameAssets;

// Creates the "MatchScreen" object (hidden until shown) and registers it with the UI registry. The
// caller sets `gameController` and shows it to start the match; `userInputUI` is its "Joystick" child.
// The settings must outlive the scene.
Talvik::PondRush::DeathMatchUI& BuildMatchScreen(engine::World& world, GameAssets& assets, engine::Camera& camera,
                                                 const Talvik::PondRush::MatchScreenSettings& settings);

} // namespace pond
