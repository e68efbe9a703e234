#pragma once
// Builds the game scene's screens around the match from content/screens.json: the results screen
// with its reward panel and next button, the coins display, and the scene cover; and the screen stack
// that shows them.
#include <functional>

namespace engine {
class Camera;
class GameObject;
class World;
}

namespace Talvik {
class DeathMatchCompletedUI;
class DMRewardUI;
class ModalScreensController;
class PlayerDataUI;
class RewardMultiplierMinigame;
class SceneFaderUI;
class SingleScreen;
namespace Utils {
class RateUsManager;
}
namespace PondRush {
struct ScreensSettings;
}
} // namespace Talvik

namespace pond {

class GameAssets;

struct ResultsScreen {
    Talvik::DeathMatchCompletedUI* screen = nullptr;
    Talvik::DMRewardUI* reward = nullptr;
    Talvik::PlayerDataUI* coins = nullptr;
    Talvik::RewardMultiplierMinigame* minigame = nullptr;
};

// The results screen (hidden until shown). The settings must outlive the scene.
ResultsScreen BuildResultsScreen(engine::World& world, GameAssets& assets,
                                 const Talvik::PondRush::ScreensSettings& settings, Talvik::Utils::RateUsManager* rateUs);

// The coins display (counter and coin icon, placed as the screens' layout says) under `parent`.
Talvik::PlayerDataUI& CoinsDisplay(engine::World& world, engine::GameObject& parent, GameAssets& assets,
                                   const Talvik::PondRush::ScreensSettings& settings);

// The lobby screen: the coins display at the top.
Talvik::SingleScreen& BuildLobbyScreen(engine::World& world, GameAssets& assets,
                                       const Talvik::PondRush::ScreensSettings& settings,
                                       Talvik::Utils::RateUsManager* rateUs);

// The scene cover: its own canvas over every other; it starts covering and fades out.
Talvik::SceneFaderUI& BuildSceneCover(engine::World& world, GameAssets& assets,
                                      const Talvik::PondRush::ScreensSettings& settings);

// The screen stack on `holder`, over the given screens, with the lobby as its default screen. It
// must tick after whatever requests screens and before the match controller, as its place in the
// holder's component order makes it.
Talvik::ModalScreensController& AddScreensController(engine::GameObject& holder, GameAssets& assets,
                                                     std::initializer_list<Talvik::SingleScreen*> screens);

} // namespace pond
