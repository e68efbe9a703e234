#pragma once
// Builds the lobby from content/ui/lobby.json: the level strip, the upgrades panel with the offline
// coins claim, the bigger-start button, the tutorial hint and the coins display.
namespace engine {
class GameObject;
class World;
}

namespace Talvik {
class DefaultSelection;
class LobbyUI;
class OfflineCoinsDialog;
class PlayerUprgadesUI;
namespace Utils {
class RateUsDialog;
class RateUsManager;
}
namespace PondRush {
struct ScreensSettings;
}
} // namespace Talvik

namespace pond {

class GameAssets;

struct LobbyScreen {
    Talvik::LobbyUI* screen = nullptr;
    // The lobby's own canvas (the screen's connected object); null without a layout.
    engine::GameObject* canvas = nullptr;
    // Null when the layout could not be read (the lobby then shows only the coins).
    Talvik::PlayerUprgadesUI* upgrades = nullptr;
    // The settings button of the lobby; null without a layout.
    engine::GameObject* settingsButton = nullptr;
    // The review question over the lobby; null without a layout.
    Talvik::Utils::RateUsDialog* rateUsDialog = nullptr;
    // The offline coins dialog over the lobby; null without a layout.
    Talvik::OfflineCoinsDialog* offlineCoinsDialog = nullptr;
    // The lobby's keyboard and controller default; null without a layout.
    Talvik::DefaultSelection* selection = nullptr;
};

// A layout that cannot be read is logged (file and field) and the lobby is built without it.
LobbyScreen BuildLobby(engine::World& world, GameAssets& assets, const Talvik::PondRush::ScreensSettings& settings,
                       Talvik::Utils::RateUsManager* rateUs);

} // namespace pond
