#pragma once
// One running game: the profile store, the shared assets, the world with its physics and scenes.
#include "app/AdsSetup.h"
#include "app/AppOptions.h"
#include "app/AudioSetup.h"
#include "app/GameAssets.h"
#include "app/Scenes.h"
#include "app/ServicesSetup.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreLock.h"

#include <memory>

namespace Talvik {
class AdOverlay;
}

namespace pond {

class GameSession {
public:
    // Throws engine::ContentError when required content is malformed, engine::StoreInUse when another
    // game holds the store.
    GameSession(const AppOptions& options, bool autopilot, std::shared_ptr<engine::Clock> clock = nullptr);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    engine::World& world() { return *_world; }
    GameAssets& assets() { return *_assets; }
    SceneHooks& hooks() { return _hooks; }
    engine::KeyValueStore& store() { return *_store; }
    AudioServices& audio() { return *_audio; }
    AdsServices& ads() { return *_ads; }
    // nullptr when its layout did not load.
    Talvik::AdOverlay* adOverlay() { return _adOverlay; }

    // Loads the launch scene, which hands over to the game scene.
    void Start();

private:
    // Destroyed in reverse order: the sound services first, then the world (whose components still use
    // the assets while they go), then the assets, then the store.
    // Held for the session's whole life, and let go last.
    std::unique_ptr<engine::StoreLock> _storeLock;
    std::unique_ptr<engine::KeyValueStore> _store;
    std::unique_ptr<GameAssets> _assets;
    SceneHooks _hooks;
    // Analytics back-ends and the review prompt; the world's components use them until they go.
    std::unique_ptr<GameServices> _services;
    std::unique_ptr<AdsServices> _ads;
    Talvik::AdOverlay* _adOverlay = nullptr;
    std::unique_ptr<engine::World> _world;
    // Hooks into the world, so it goes before it.
    std::unique_ptr<AudioServices> _audio;
};

} // namespace pond
