#pragma once
#include "game/ui/MatchSettlement.h"

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace Talvik {
class DeathMatchCompletedUI;
class LobbyUI;
class ResultsAutopilot;
class SettingsUI;
class UnitSkinsUI;
namespace Utils {
class RateUsManager;
}
namespace PondRush {
class DMGameController;
}
} // namespace Talvik

namespace pond {

class GameAssets;

// How a match ended, as the runner reports it.
struct MatchReport {
    int levelNumber = 0; // the win counter the level was chosen by
    int poolId = 0;
    int units = 0;
    std::string end; // "player_killed", "last_alive" or "clock"
    int endCount = 0; // how many ends the match saw (exactly one is right)
    int power = 0;   // the player's power when the match ended
    int kills = 0;
    double durationSeconds = 0.0; // game time from the start to the end
    Talvik::PondRush::MatchSettlement settlement;
    int coinsPaid = 0;  // the reward as paid, multiplied or not
    int multiplier = 1; // what the reward was multiplied by
};

// The game scene's screens and match controller as built, for a runner that walks through them (any
// may be null where its layout did not load). They go with the scene: a reload builds new ones.
struct MainSceneParts {
    Talvik::LobbyUI* lobby = nullptr;
    Talvik::UnitSkinsUI* skins = nullptr;
    Talvik::SettingsUI* settings = nullptr;
    Talvik::DeathMatchCompletedUI* results = nullptr;
    Talvik::PondRush::DMGameController* game = nullptr;
    // Only in autopilot runs.
    Talvik::ResultsAutopilot* resultsAutopilot = nullptr;
};

struct SceneHooks {
    // A match was settled into the profile and its coins paid.
    std::function<void(const MatchReport&)> onMatchSettled;
    // The match began (the clock runs) and ended (its result is decided), for checks that look at
    // what happens in between.
    std::function<void()> onMatchStarted;
    std::function<void()> onMatchEnded;
    // Seconds an autopilot looks at each choice of the results screen (negative: the content's).
    float autopilotLookTime = -1.0f;
    // Fixed-delta runs: the reload after a match waits (a few frames at most) for the physics phase
    // the match ended in, so the next match plays as if the results had taken no time.
    bool alignReloadToPhysics = false;
    // The store review prompt, when the session has one.
    Talvik::Utils::RateUsManager* rateUs = nullptr;
    // Asked by the results autopilot once per match whether to go for the multiplied reward; empty: never.
    std::function<bool()> wantsMultiplier;
    // Coins an autopilot spent on upgrades in the lobby over the run.
    int upgradeCoinsSpent = 0;
    // While set, the lobby does not start the match even when the stick (or the autopilot) moves: a
    // scripted run decides when it starts.
    bool holdMatchStart = false;
    // Every build of the game scene, once its objects are wired.
    std::function<void(const MainSceneParts&)> onMainSceneBuilt;
};

// "ApplicationLaunch" hands over to "Main" on its first frame; "Main" holds the lobby, the match and
// the results. The world must have its physics system before the scenes load.
void RegisterScenes(engine::World& world, GameAssets& assets, SceneHooks& hooks);

} // namespace pond
