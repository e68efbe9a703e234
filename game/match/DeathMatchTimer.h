#pragma once
// The match clock: counts down from matchTime and never goes below zero.
namespace Talvik::PondRush {

class DeathMatchTimer {
public:
    float matchTime = 120.0f;

    void StartTimer() { _currentTime = matchTime; }
    void StopTimer() { _currentTime = 0.0f; }
    // Once per frame tick while the match runs.
    void OnUpdate(float frameDeltaTime) {
        if (_currentTime > 0.0f) {
            _currentTime -= frameDeltaTime;
            if (_currentTime < 0.0f) _currentTime = 0.0f;
        }
    }
    float GetCurrentTime() const { return _currentTime; }

private:
    float _currentTime = 0.0f;
};

} // namespace Talvik::PondRush
