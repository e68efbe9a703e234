#pragma once
// The match's shared registries wired to each other and emptied for a new game scene, in one place
// for the game and the tests.
namespace Talvik {
class NicksCollection;
class ScriptableEvent;
} // namespace Talvik

namespace Talvik::PondRush {
class CoinsController;
class DeathMatchController;
class DeathMatchGameStatistics;
class DeathMatchUIController;
class ToysController;
} // namespace Talvik::PondRush

namespace pond {

namespace PR = Talvik::PondRush;

// Null entries are left alone (a test without a toy registry, say).
struct MatchRegistries {
    PR::DeathMatchController* dmController = nullptr;
    PR::DeathMatchGameStatistics* statistics = nullptr;
    PR::DeathMatchUIController* uiController = nullptr;
    PR::ToysController* toys = nullptr;
    PR::CoinsController* coins = nullptr;
    const Talvik::NicksCollection* nicks = nullptr;
    // Raised by the agent registry on every kill.
    Talvik::ScriptableEvent* unitKillEvent = nullptr;

    // The links the agent registry and the toy registry need.
    void Wire() const;
    // What the creation of a game scene does: every registry emptied.
    void Awake() const;
};

} // namespace pond
