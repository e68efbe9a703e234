#pragma once
// The slice of the global leaderboard around the player on the results screen. The rows are made up on
// the spot (consecutive places from the player's old one, random nicknames for the others), laid out
// when the screen opens and animated when the reward panel closes: the player's row grows, slides to
// its new slot and shrinks back while every row it passes slides one slot the other way. A world nothing
// draws (engine/render/Unseen.h) gets no rows: the slice, the player's row index and the nickname draws
// are the same, but nothing is laid out or moved.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/ui/LeaderboardAnimatorSettings.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Random;
class RectTransform;
class Transform;
}

namespace Talvik {

class LeaderboardPlaceUI;
class NicksCollection;
class PlaceDeltaAnimation;
class TimerBehaviour;

// Which slots get rows: row i stands for slot startIndex + i; the player sits in slot startPlayerIndex.
struct LeaderboardSlice {
    int startIndex = 0;
    int startPlayerIndex = 0;
    int totalPlaces = 0;
    bool operator==(const LeaderboardSlice&) const = default;
};

class LeaderboardAnimator : public engine::Component {
public:
    // The shortest move, seconds: the timing formula reaches zero and below on big drops.
    static constexpr float kMinMoveTime = 0.05f;

    engine::Transform* leaderboardRoot = nullptr;
    // Makes one row under the given parent, named as given.
    std::function<LeaderboardPlaceUI&(engine::Transform& parent, const std::string& name)> placeTemplate;
    LeaderboardAnimatorSettings settings;
    PlaceDeltaAnimation* placeUp = nullptr;
    PlaceDeltaAnimation* placeDown = nullptr;
    TimerBehaviour* timer = nullptr;
    const NicksCollection* nicksCollection = nullptr;
    // The nicknames' own generator, so the rows never draw from the match's.
    engine::Random* random = nullptr;
    // The player's row name.
    std::string playerName = "Player";
    int playerDelta = 3;
    int playerStartPlace = 1005;

    void InitWithPlayer(int playerPlace, int playerPlaceDelta);
    void Init();
    void Animate();
    void StartAnimation(int playerPlace, int playerPlaceDelta);
    // Animate after settings.animationDelay seconds on the timer, the rows as they are.
    void AnimateAfterDelay();

    // The rows the current playerStartPlace and playerDelta need.
    LeaderboardSlice Slice() const;
    // Seconds the player's row takes to move by `delta` places (never below kMinMoveTime).
    float MoveTimeFor(int delta) const;
    float SlotY(int slot) const { return settings.startY - settings.deltaY * static_cast<float>(slot); }

    const std::vector<LeaderboardPlaceUI*>& places() const { return _places; }
    int playerIndex() const { return _playerIndex; }
    int startPlace() const { return _startPlace; }
    float totalMoveTime() const { return _totalMoveTime; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void SpawnPlaces();
    void SpawnPlaces(int startIndex, int startPlayerIndex, int totalPlaces);
    void MoveUp();
    void MoveDown();
    void MoveBotRow(int row, float newY, float delay);
    void MovePlayerRow(int row, float newY);
    void StopSequences();

    std::vector<engine::RectTransform*> _cachedTransforms;
    std::vector<LeaderboardPlaceUI*> _places;
    int _playerIndex = 0;
    int _startPlace = 0;
    float _totalMoveTime = 0.0f;
    float _placeDelay = 0.0f;
    float _placeAnimationTime = 0.0f;
    std::vector<engine::Tween> _sequencesCache;
};

} // namespace Talvik
