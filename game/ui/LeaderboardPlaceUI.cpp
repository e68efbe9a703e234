/*
 * Writes a leaderboard row and counts its place to a new number with a tween. The place is the
 * shared state: the tween reads and writes it, and WritePlace prints it after each step.
 */
#include "game/ui/LeaderboardPlaceUI.h"

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiText.h"

namespace Talvik {

void LeaderboardPlaceUI::Init(int place, const std::string& unitName, bool isPlayer) {
    // A count still running would overwrite the place set below.
    _placeTween.Kill();
    _currentPlace = place;
    WritePlace();
    if (nickLabel != nullptr) nickLabel->SetText(unitName);
    for (engine::GameObject* mark : playerMarks)
        if (mark != nullptr) mark->SetActive(isPlayer);
}

void LeaderboardPlaceUI::SetNewPlace(int delta, float duration, float delay) {
    _placeTween.Kill();
    // The end value is fixed now, from the number on show: a count from 15 by -5 that is cut off
    // at 12 by another -5 ends at 7, not 5.
    _placeTween = world()
                      .Get<engine::TweenManager>()
                      .To([this] { return _currentPlace; },
                          [this](int v) {
                              _currentPlace = v;
                              WritePlace();
                          },
                          _currentPlace + delta, duration)
                      .SetDelay(delay)
                      .SetTarget(this)
                      .SetLink(Life());
}

void LeaderboardPlaceUI::OnDisable() { _placeTween.Kill(); }

void LeaderboardPlaceUI::WritePlace() {
    if (placeLabel == nullptr) return;
    placeLabel->SetText(placeFormat.empty() ? std::to_string(_currentPlace) : engine::Format(placeFormat, {_currentPlace}));
}

} // namespace Talvik
