#pragma once
// Builds the skins screen from the "skins" part of content/screens.json, and the lobby's button that
// opens it.
#include <glm/glm.hpp>

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
class World;
}

namespace Talvik {
class UnitSkinsUI;
namespace PondRush {
class SceneCameraObserver;
class SmoothFollow;
class SkinsCollection;
class SmoothRotate;
class UnitSkinBehaviour;
}
} // namespace Talvik

namespace pond {

struct Look;

class GameAssets;

struct SkinsCamera {
    Talvik::PondRush::SmoothRotate* rotate = nullptr;
    Talvik::PondRush::SmoothFollow* follow = nullptr;
    engine::Camera* camera = nullptr;
    Talvik::PondRush::SceneCameraObserver* observer = nullptr;
};

// A duck at `spot` in front of its own camera: the picture of a skin's icon. The camera draws into
// `texture` when one is given, else it is the world's main camera.
struct SkinIconModel {
    Talvik::PondRush::UnitSkinBehaviour* skin = nullptr;
    engine::Camera* camera = nullptr;
};
// `look` gives the duck its swim ring, as it swims in a match (none without it).
SkinIconModel BuildSkinIconModel(engine::World& world, Talvik::PondRush::SkinsCollection& skins, Look* look,
                                 const glm::vec3& spot, const glm::vec4& background, engine::RenderTexture* texture);
// The colour behind the icon ducks (the skin buttons' inner plate).
glm::vec4 SkinIconBackground();

// Hidden until shown; nullptr (logged) when the layout has no tabs.
Talvik::UnitSkinsUI* BuildSkinsScreen(engine::World& world, GameAssets& assets, const SkinsCamera& camera);

// A button on the lobby's canvas that asks the screen stack for the skins screen.
void AddSkinsLobbyButton(engine::World& world, GameAssets& assets, engine::GameObject& lobbyCanvas);

} // namespace pond
