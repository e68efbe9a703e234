#pragma once
// The one front for game events. This first version keeps the match timing and writes the debug
// line of each report; the analytics back-ends plug in behind it later.
namespace engine {
class World;
}

namespace Talvik {

class PlayerData;

class AnalyticsManager {
public:
    // A match started: remembers when, for the duration reported at its end.
    static void OnLevelStart(const engine::World& world, const PlayerData& playerData);
    static float levelStartTime() { return _timeInSeconds; }

private:
    static inline float _timeInSeconds = 0.0f;
};

} // namespace Talvik
