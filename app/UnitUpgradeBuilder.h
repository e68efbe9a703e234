#pragma once
// Builds the unit upgrade screen from content/ui/unit_upgrade.json: the player's duck drawn live into
// a render texture (a display duck in a studio of its own with its camera), shown on the screen and
// on the lobby's unit card, the speed level, the upgrade button and the way back. Headless it builds
// the same components; only nothing draws the texture.
namespace engine {
class GameObject;
class World;
}

namespace Talvik {
class DefaultSelection;
class UnitLevelBadge;
class UnitUprgadeUI;
class UnitUpgrade3dView;
namespace PondRush {
class UnitSkinBehaviour;
struct ScreensSettings;
}
} // namespace Talvik

namespace pond {

class GameAssets;

struct UnitUpgradeScreen {
    Talvik::UnitUprgadeUI* screen = nullptr;
    Talvik::UnitUpgrade3dView* view = nullptr;
    // The display duck the view shows (it wears the profile's skin).
    Talvik::PondRush::UnitSkinBehaviour* model = nullptr;
    // The lobby's unit card (null without a lobby layout).
    Talvik::UnitLevelBadge* lobbyCard = nullptr;
};

// `lobbyCanvas` is the lobby layout's canvas (null: no card in the lobby). A layout that cannot be
// read is logged and the screen is left out (null screen).
UnitUpgradeScreen BuildUnitUpgrade(engine::World& world, GameAssets& assets, const Talvik::PondRush::ScreensSettings& settings,
                                   engine::GameObject* lobbyCanvas);

} // namespace pond
