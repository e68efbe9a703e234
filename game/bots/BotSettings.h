#pragma once
// Authored numbers of a bot's brain and finders, read once and copied onto every bot unit.
#include <string>

namespace engine {
class JsonView;
}

namespace Talvik::PondRush {

class ActionDMFindCoin;
class ActionDMFindEnemy;
class ActionDMFindToy;
class ActionDMWander;
class DMBotBrain;

struct BotSettings {
    float thinkPeriod = 0.5f;
    float targetArriveDistance = 0.2f;
    float targetCloseCheckDSqr = 9.0f;
    float inputDumping = 0.1f;
    float toyMinRadius = 2.0f;
    float toyFOVRadius = 10.0f;
    float coinFOVRadius = 10.0f;
    float enemyFOVRadius = 10.0f;
    float wanderMinRadius = 6.0f;
    float wanderMaxRadius = 8.0f;
    int wanderMaxAttempts = 100;

    // Reads the "brain", "findToy", "findCoin", "findEnemy" and "wander" objects; missing fields keep
    // their defaults, impossible values are content errors.
    static BotSettings FromJson(const engine::JsonView& root);

    void ApplyTo(DMBotBrain& brain) const;
    void ApplyTo(ActionDMFindToy& finder) const;
    void ApplyTo(ActionDMFindCoin& finder) const;
    void ApplyTo(ActionDMFindEnemy& finder) const;
    void ApplyTo(ActionDMWander& wander) const;
};

} // namespace Talvik::PondRush
