/*
 * Runs the reward panel from opening to exit. Show resets the state, picks the win or lose side
 * from the place and fills in the coins and the rank. A win reveals its stars through a chain of
 * timer callbacks, while a loss uses the same timer to trigger the exit by itself. Button and
 * timer both go through OnExitButtonClick, which plays the animators out and reaches Close through
 * the exit event or directly. Close hides the panel and hands control to the action given to Show.
 */
#include "game/ui/DMRewardUI.h"

#include "engine/core/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventByTime.h"
#include "game/core/TimerBehaviour.h"
#include "game/ui/RandomObjectsAnimator.h"

#include <algorithm>
#include <utility>

namespace Talvik {

void DMRewardUI::Show(int place, int coinsReward, int, std::function<void()> onExitAction) {
    _onExitAction = std::move(onExitAction);
    _exiting = false;
    gameObject().SetActive(true);
    _win = place >= 1 && place <= 3;
    if (winObject != nullptr) winObject->SetActive(_win);
    if (loseObject != nullptr) loseObject->SetActive(!_win);
    // Only the stars of this place show, one after the other.
    for (ITriggerAnimator* star : starsAnimators)
        if (star != nullptr) star->animatedObject().SetActive(false);
    if (_win) {
        _currentAnimator = winAnimator;
        _currentStar = 0;
        // Place 1 gives 3 stars, place 2 gives 2 and place 3 gives 1.
        _totalStars = 4 - place;
        // Shows the first star at once, and the timer brings the others: with the default delay,
        // place 1 gets its stars at 0, 0.25 and 0.5 s.
        ShowStar();
        if (setBasicReward) setBasicReward(coinsReward);
    } else {
        _currentAnimator = loseAnimator;
        _totalStars = 0;
        if (fxTimer != nullptr)
            fxTimer->StartTimer(onLoseHideDelay, [this] { OnExitButtonClick(); });
        else
            OnExitButtonClick();
    }
    if (_currentAnimator != nullptr) _currentAnimator->Appear();
    if (loseCoinsRewardLabel != nullptr) loseCoinsRewardLabel->text = engine::Format(coinsLineFormat, {coinsReward});
    SetRank(place);
}

void DMRewardUI::ShowStar() {
    if (_currentStar >= _totalStars) return;
    // A missing or null star is skipped but still counted below, so the chain goes on to the next
    // one.
    if (_currentStar < static_cast<int>(starsAnimators.size()) && starsAnimators[_currentStar] != nullptr) {
        ITriggerAnimator* star = starsAnimators[_currentStar];
        star->animatedObject().SetActive(true);
        star->SetTrigger("appear");
    }
    ++_currentStar;
    if (_currentStar < _totalStars && fxTimer != nullptr) fxTimer->StartTimer(starDelay, [this] { ShowStar(); });
}

void DMRewardUI::SetRank(int place) {
    // Turns a 1-based place into a slot of a list with count entries, or -1 for an empty list.
    // With 3 entries, place 2 gives slot 1 and place 5 gives slot 2, the last; a place below 1
    // gives slot 0.
    auto index = [place](std::size_t count) -> int {
        if (count == 0) return -1;
        return std::clamp(place - 1, 0, static_cast<int>(count) - 1);
    };
    const int material = index(rankMaterials.size());
    const int suffix = index(rankTexts.size());
    for (engine::UiText* label : placeValues) {
        if (label == nullptr) continue;
        if (material >= 0) label->material = rankMaterials[material];
        const std::string number = placeFormat.empty() ? std::to_string(place) : engine::Format(placeFormat, {place});
        label->text = number + (suffix >= 0 ? rankTexts[suffix] : std::string());
    }
    const int medal = index(medalSprites.size());
    for (engine::UiImage* image : medalImages) {
        if (image == nullptr) continue;
        const bool shown = medal >= 0 && !medalSprites[medal].empty();
        if (shown) image->sprite = medalSprites[medal];
        // Looked up separately because the colour list may differ in length from the picture list.
        const int tint = index(medalColors.size());
        image->color = tint >= 0 ? medalColors[tint] : glm::vec4(1.0f);
        image->gameObject().SetActive(shown);
        // Has to come after the labels are filled in above, since the position depends on the
        // width of the new text.
        if (medalGap >= 0.0f) PlaceBesideText(*image);
    }
}

void DMRewardUI::PlaceBesideText(engine::UiImage& medal) const {
    const engine::UiText* label = placeValues.empty() ? nullptr : placeValues.front();
    if (label == nullptr) return;
    auto* labelRect = label->gameObject().GetComponent<engine::RectTransform>();
    auto* medalRect = medal.gameObject().GetComponent<engine::RectTransform>();
    if (labelRect == nullptr || medalRect == nullptr) return;
    // The text is centred in its box, and never wider than the box (it shrinks to fit).
    const float textHalf = 0.5f * std::min(label->PreferredSize().x, labelRect->sizeDelta().x);
    // The x where the medal's right edge should stand. With the label at 0, a text 100 wide in a
    // box of 200 and a gap of 10, this is -60; a medal 40 wide with its pivot in the middle then
    // goes to -80.
    const float left = labelRect->anchoredPosition().x - textHalf - medalGap;
    medalRect->SetAnchoredPosition(
        {left - (1.0f - medalRect->pivot().x) * medalRect->sizeDelta().x, medalRect->anchoredPosition().y});
}

void DMRewardUI::OnExitButtonClick() {
    // One exit per panel: a second press while the exit plays would pay twice.
    if (_exiting) return;
    // Stays set until the next Show, which opens the panel for a new exit.
    _exiting = true;
    if (_currentAnimator != nullptr) _currentAnimator->Disappear();
    if (backAnimator != nullptr) backAnimator->Disappear();
    if (exitEvent != nullptr)
        exitEvent->Activate();
    else
        Close();
}

void DMRewardUI::Close() {
    gameObject().SetActive(false);
    if (_onExitAction) {
        // Taken out first: the action may show the panel again.
        auto action = std::move(_onExitAction);
        // A moved-from std::function has no guaranteed content, so it is emptied explicitly; a
        // second Close then finds nothing to run.
        _onExitAction = nullptr;
        action();
    }
}

} // namespace Talvik
