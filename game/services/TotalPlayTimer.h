#pragma once
// Counts play time over every run of the game and reports each new whole minute to analytics.
// Its scene object survives scene loads; the totals are stored at every new minute, at pause and at quit.
#include "engine/scene/Component.h"

namespace engine {
class KeyValueStore;
}

namespace Talvik::Utils {

class TotalPlayTimer final : public engine::Component {
public:
    static constexpr const char* kTotalPlaytimeKey = "total_playtime";
    static constexpr const char* kLastPostedMinuteKey = "last_posted_minute";

    engine::KeyValueStore* store = nullptr;

    // The platform calls this when the application is paused (true) or resumed (false).
    void OnApplicationPause(bool paused) override;

    double totalPlayTime() const { return _totalPlayTime; }
    int lastPostedMinute() const { return _lastPostedMinute; }

protected:
    void OnStart() override;
    void OnPhysics() override;
    void OnApplicationQuit() override;

private:
    void Save();

    // Summed in double: thousands of 0.02 s steps must not drift off whole minutes.
    double _totalPlayTime = 0.0;
    int _lastPostedMinute = 0;
    bool _loaded = false;
};

} // namespace Talvik::Utils
