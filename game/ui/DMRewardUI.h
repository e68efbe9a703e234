#pragma once
// The reward panel of the results screen: a win panel (places 1 to 3, one to three stars) or a lose
// panel that closes by itself, the coins line and the place display. Closing runs the exit action.
#include "engine/scene/Component.h"
#include "game/ui/ITriggerAnimator.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class UiImage;
class UiText;
}

namespace Talvik {

class EventByTime;
class RandomObjectsAnimator;
class TimerBehaviour;

class DMRewardUI : public engine::Component {
public:
    engine::GameObject* winObject = nullptr;
    engine::GameObject* loseObject = nullptr;
    engine::UiText* loseCoinsRewardLabel = nullptr;
    // The coins line, "+{0}  <sprite name=\"coin\">" unless the content says otherwise.
    std::string coinsLineFormat = "+{0}  <sprite name=\"coin\">";
    std::vector<engine::UiText*> placeValues;
    // The place number's format ("{0}" is the place); the number alone when empty.
    std::string placeFormat;
    // Per place, 1-based; the last entries serve every place beyond: the place's font material, the
    // suffix written after its number, its medal picture (empty: no medal).
    std::vector<std::string> rankMaterials;
    std::vector<std::string> rankTexts;
    std::vector<engine::UiImage*> medalImages;
    std::vector<std::string> medalSprites;
    // The medal's tint by place, same indexing (white when there is none).
    std::vector<glm::vec4> medalColors;
    // 0 or more: each medal is moved to stand this far left of the first place label's text, so a
    // long place text (a wide script) never runs under it. The medal and the label share anchors.
    float medalGap = -1.0f;
    RandomObjectsAnimator* winAnimator = nullptr;
    RandomObjectsAnimator* loseAnimator = nullptr;
    RandomObjectsAnimator* backAnimator = nullptr;
    // Delayed exit; its callback is Close.
    EventByTime* exitEvent = nullptr;
    float onLoseHideDelay = 1.75f;
    TimerBehaviour* fxTimer = nullptr;
    std::vector<ITriggerAnimator*> starsAnimators;
    float starDelay = 0.25f;
    // Called with the basic reward when the win panel opens (the multiplier game takes it).
    std::function<void(int coins)> setBasicReward;

    void Show(int place, int coinsReward, int expReward, std::function<void()> onExitAction);
    void OnExitButtonClick();
    void Close();
    void SetRank(int place);

    bool winShown() const { return _win; }
    bool exiting() const { return _exiting; }
    int totalStars() const { return _totalStars; }
    int shownStars() const { return _currentStar; }

private:
    void ShowStar();
    void PlaceBesideText(engine::UiImage& medal) const;

    std::function<void()> _onExitAction;
    RandomObjectsAnimator* _currentAnimator = nullptr;
    int _currentStar = 0;
    int _totalStars = 0;
    bool _win = false;
    bool _exiting = false;
};

} // namespace Talvik
