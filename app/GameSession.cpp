/*
 * Builds one running game in its constructor; the caller steps the world after Start has loaded
 * the launch scene. The order of the steps follows what each one needs: the store feeds the
 * assets, and the profile inside the assets feeds the services and the ads. Scenes are registered
 * last, once the assets hold the pointers set along the way. The destructor saves the store before
 * any member is destroyed.
 */
#include "app/GameSession.h"

#include "app/AdOverlayBuilder.h"
#include "game/services/AdOverlay.h"

#include "engine/physics/Layers.h"
#include "engine/store/OpenStore.h"
#include "game/services/LocalizationLoader.h"

namespace pond {

GameSession::GameSession(const AppOptions& options, bool autopilot, std::shared_ptr<engine::Clock> clock) {
    engine::LockedStore opened = engine::OpenLockedStore(options.storePath, options.storeWaitSeconds);
    _storeLock = std::move(opened.lock);
    _store = std::move(opened.store);
    _assets = std::make_unique<GameAssets>(*_store);
    // --language first, then the player's choice from the settings screen, else the device's language.
    SetUpLocalization(_assets->localization, !options.language.empty()
                                                 ? options.language
                                                 : _store->GetString(Talvik::LocalizationLoader::PREFS_LANGUAGE, ""));
    _assets->autopilot = autopilot;
    // Level 0 or below leaves debugWin as it was.
    if (options.level > 0) _assets->playerData.debugWin = options.level;
    _world = std::make_unique<engine::World>(options.seed, clock ? std::move(clock) : std::make_shared<engine::SystemClock>());
    // Takes the world's clock, so a clock passed in by the caller governs this too, and the world
    // has to exist first.
    _assets->offlineCoins = std::make_unique<Talvik::PlayerOfflineCoins>(_assets->playerData, *_store, _world->clock());
    _world->Get<engine::PhysicsWorld>();
    _audio = SetUpAudio(*_world, *_store);
    _services = SetUpServices(*_world, _assets->playerData, *_store);
    _hooks.rateUs = _services->rateUs;
    _ads = CreateAds(*_world, _assets->playerData);
    _assets->adsManager = _ads->manager.get();
    _adOverlay = BuildAdOverlay(*_world, *_ads->sdk, &_assets->localization.manager);
    if (_adOverlay != nullptr && options.headless) _adOverlay->pauseGame = false;
    if (_adOverlay != nullptr) _assets->adBanner = _adOverlay->banner;
    RegisterScenes(*_world, *_assets, _hooks);
}

GameSession::~GameSession() {
    // Whatever the profile wrote last is made durable before the program goes.
    if (_store) _store->SaveDurably();
}

void GameSession::Start() { _world->LoadSceneNow("ApplicationLaunch"); }

} // namespace pond
