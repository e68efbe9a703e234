#pragma once
// Every program-lifetime object of the game, created once and wired by reference into the
// templates and scenes: content tables, the profile, the registries, the event channels and the looks.
#include "engine/anim/AnimatorController.h"
#include "app/LevelData.h"
#include "app/LevelLook.h"
#include "app/LocalizationSetup.h"
#include "app/Look.h"
#include "app/MatchFxBuilder.h"
#include "app/MatchSetup.h"
#include "app/TemplateSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/input/JoystickState.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/bots/BotSettings.h"
#include "game/bots/BotsDifficulty.h"
#include "game/core/ScriptableEvent.h"
#include "game/look/FoamController.h"
#include "game/look/FoamDestroyer.h"
#include "game/match/DeathMatchAgentPowerData.h"
#include "game/match/DeathMatchController.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/match/DeathMatchTimer.h"
#include "game/match/GameBalance.h"
#include "game/pickups/CoinAnimatorSettings.h"
#include "game/pickups/BoosterHudSettings.h"
#include "game/pickups/CoinsController.h"
#include "game/pickups/FxManager.h"
#include "game/pickups/MathPowerupsSpawner.h"
#include "game/pickups/PowerupsSettings.h"
#include "game/pickups/TemplatesList.h"
#include "game/profile/LeaderboardPlaceDelta.h"
#include "game/profile/NicksCollection.h"
#include "game/profile/PlayerData.h"
#include "game/profile/PlayerLevelups.h"
#include "game/profile/PlayerOfflineCoins.h"
#include "game/profile/UnitLevelups.h"
#include "game/skins/DMSkinsController.h"
#include "game/skins/MaterialsCollection.h"
#include "game/skins/SkinIconCache.h"
#include "game/skins/SkinsCollection.h"
#include "game/ui/DeathMatchUIController.h"
#include "game/ui/GameMessagesManager.h"
#include "game/ui/MatchScreenSettings.h"
#include "game/ui/SceneChanger.h"
#include "game/ui/ScreensSettings.h"
#include "game/units/InputControls.h"
#include "game/units/TailSettings.h"
#include "game/units/ToysController.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class KeyValueStore;
}

namespace Talvik {
class AdsManager;
}

namespace pond {

namespace PR = Talvik::PondRush;

class GameAssets {
public:
    // Loads and validates every content table; throws engine::ContentError on a malformed required file.
    explicit GameAssets(engine::KeyValueStore& store);
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;
    ~GameAssets();

    engine::KeyValueStore& store;

    // Content.
    Localization localization;
    Talvik::PlayerLevelups playerLevelups;
    Talvik::UnitLevelups unitLevelups;
    Talvik::LeaderboardPlaceDelta placeDelta;
    Talvik::NicksCollection nicks;
    PR::SkinsCollection skins;
    // Pictures of every skin rendered before (a window sets it once they are all there); without it
    // the skins screen draws its icons live.
    const PR::SkinIconCache* skinIcons = nullptr;
    // The ad overlay's banner, which the lobby's bottom row keeps clear of (none without an overlay).
    const engine::GameObject* adBanner = nullptr;
    PR::MaterialsCollection colours;
    PR::PowerupsSettings powerups;
    PR::DeathMatchAgentPowerData powerData;
    PR::BotsDifficulty botsDifficulty;
    PR::BotSettings botSettings;
    PR::GameBalance balance;
    PR::CoinAnimatorSettings coinAnimator;
    PR::FxManagerSettings fx;
    PR::MatchScreenSettings matchScreen = PR::MatchScreenSettings::Load();
    PR::BoosterHudSettings boosterHud = PR::BoosterHudSettings::Load();
    PR::TailSettings tail = PR::TailSettings::Load();
    MatchFxSettings matchFx = MatchFxSettings::Load();
    std::vector<LevelData> levels;
    TemplateSettings templateSettings = TemplateSettings::Load();
    // Read at start so a damaged clip or controller is reported before anything plays it.
    engine::AnimationLibrary animations = engine::AnimationLibrary::Load();

    // The profile.
    Talvik::PlayerData playerData;

    // Registries, emptied when a game scene is created.
    PR::DeathMatchController dmController;
    PR::DeathMatchUIController dmUIController;
    PR::DeathMatchGameStatistics statistics;
    PR::ToysController toys;
    PR::CoinsController coins;
    PR::DMSkinsController skinsController;
    PR::DeathMatchTimer dmTimer;
    // The foam field of the level being played (none in most levels) and its shrinking blocks.
    PR::FoamController foam;
    PR::FoamDestroyer foamDestroyer;
    // The foam's jitter has its own draws, so a field never shifts the match's random numbers.
    engine::Random foamRandom;
    // The spectators' delays, kept apart from the match's draws for the same reason.
    engine::Random fanRandom{97};
    // The units' wake wobble, for the same reason.
    engine::Random lookRandom{131};

    // Input: the joystick the backend feeds and the player's axes.
    engine::JoystickState joystick;
    PR::InputControls playerInput;

    // Event channels.
    Talvik::ScriptableEvent unitKillEvent{"unit_kill"};
    Talvik::ScriptableEvent playerBoosterEvent{"player_booster"};
    Talvik::ScriptableEvent gameEndEvent{"game_end"};
    Talvik::ScriptableEvent resultsShownEvent{"results_shown"};
    Talvik::ScriptableEvent rvCompletedEvent{"rv_completed"};
    Talvik::ScriptableEvent sceneFadeOutEvent{"scene_fade_out"};
    Talvik::ScriptableEvent cameraShakeEvent{"camera_shake"};

    // The registries above, for wiring and for emptying them when a game scene is created.
    MatchRegistries registries() {
        return {&dmController, &statistics, &dmUIController, &toys, &coins, &nicks, &unitKillEvent};
    }

    Talvik::GameMessagesManager messages;
    Talvik::SceneChanger sceneChanger;
    PR::ScreensSettings screens = PR::ScreensSettings::Load();
    // Set by the session; lives there for the whole run.
    Talvik::AdsManager* adsManager = nullptr;
    // Made with the world's clock once the session has one; the claim is once per run.
    std::unique_ptr<Talvik::PlayerOfflineCoins> offlineCoins;

    // Templates.
    PR::TemplatesList pools;  // level templates by pool id
    PR::TemplatesList units;  // 1: the player's unit, 2: a bot
    // Booster pick-ups by powerup id, and each level's list of them.
    std::map<int, engine::ObjectTemplate> boosterById;
    std::vector<std::unique_ptr<PR::TemplatesList>> levelBoosters;
    engine::ObjectTemplate toyTemplate;
    // One per (level, gate template) pair; held by pointer so that spawners can point at them.
    std::vector<std::unique_ptr<engine::ObjectTemplate>> mathTemplates;
    // Each level's math gates (by level index), pointing into mathTemplates.
    std::vector<std::vector<PR::WeightedTemplate>> levelGates;
    // The player's unit gets an autopilot brain (headless runs and --autoplay).
    bool autopilot = false;
    // The game scene applies the stored frame-rate setting (off when the command line set the cap).
    bool applyFrameRateSetting = true;

    Look look;
    // Per-level colour sets and the toys' random turn; the level templates point into it, so it is
    // loaded once, before they are built.
    LevelLooks levelLooks;

    // A screen layout, read and parsed at its first build and kept for the session: every scene load
    // builds its screens again, and a content document never changes once read. Throws
    // engine::ContentError as ContentFile::Load does (a file that fails is tried again next time).
    const engine::ContentFile& LayoutFile(const std::string& relativePath);

private:
    void BuildTemplates();
    // By full path, so a changed content root reads its own files.
    std::map<std::string, engine::ContentFile> _layouts;
};

} // namespace pond
