#pragma once
// One row of the leaderboard slice: its place number (counted by a tween when it moves), a nickname and
// the marks shown only on the player's row.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class UiText;
}

namespace Talvik {

class LeaderboardPlaceUI : public engine::Component {
public:
    engine::UiText* placeLabel = nullptr;
    engine::UiText* nickLabel = nullptr;
    std::vector<engine::GameObject*> playerMarks;
    // The localized place text ("{0}" is the place); the number alone when empty.
    std::string placeFormat;

    void Init(int place, const std::string& unitName, bool isPlayer);
    // After `delay`, counts the place by `delta` over `duration`.
    void SetNewPlace(int delta, float duration, float delay);

    int currentPlace() const { return _currentPlace; }

protected:
    void OnDisable() override;

private:
    void WritePlace();

    int _currentPlace = 0;
    engine::Tween _placeTween;
};

} // namespace Talvik
