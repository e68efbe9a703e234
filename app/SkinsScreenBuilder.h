#pragma once
// Builds the skins screen from the "skins" part of content/screens.json, and the lobby's button that
// opens it.
namespace engine {
class Camera;
class GameObject;
class World;
}

namespace Talvik {
class UnitSkinsUI;
namespace PondRush {
class SmoothFollow;
class SmoothRotate;
}
} // namespace Talvik

namespace pond {

class GameAssets;

struct SkinsCamera {
    Talvik::PondRush::SmoothRotate* rotate = nullptr;
    Talvik::PondRush::SmoothFollow* follow = nullptr;
    engine::Camera* camera = nullptr;
};

// Hidden until shown; nullptr (logged) when the layout has no tabs.
Talvik::UnitSkinsUI* BuildSkinsScreen(engine::World& world, GameAssets& assets, const SkinsCamera& camera);

// A button on the lobby's canvas that asks the screen stack for the skins screen.
void AddSkinsLobbyButton(engine::World& world, GameAssets& assets, engine::GameObject& lobbyCanvas);

} // namespace pond
