#include "game/ui/LeaderboardAnimator.h"

#include "engine/core/Log.h"
#include "engine/render/Unseen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TimerBehaviour.h"
#include "game/profile/NicksCollection.h"
#include "game/ui/LeaderboardPlaceUI.h"
#include "game/ui/PlaceDeltaAnimation.h"

#include <algorithm>

namespace Talvik {

namespace {
// A big upward move runs one sequence per row (57 rows for 50 places).
constexpr int kTweenCapacity = 500;
constexpr int kSequenceCapacity = 125;
// A moving row: its sequence's scale, slide and scale back, and its place label's count.
constexpr int kTweensPerRow = 4;
} // namespace

void LeaderboardAnimator::OnCreate() {
    world().Get<engine::TweenManager>().SetCapacity(kTweenCapacity, kSequenceCapacity);
    _sequencesCache.clear();
}

void LeaderboardAnimator::OnDisable() { StopSequences(); }

void LeaderboardAnimator::StopSequences() {
    for (engine::Tween& s : _sequencesCache) s.Kill();
    _sequencesCache.clear();
}

void LeaderboardAnimator::InitWithPlayer(int playerPlace, int playerPlaceDelta) {
    playerStartPlace = playerPlace;
    playerDelta = playerPlaceDelta;
    Init();
}

void LeaderboardAnimator::Init() {
    if (placeUp != nullptr) placeUp->Hide();
    if (placeDown != nullptr) placeDown->Hide();
    SpawnPlaces();
}

void LeaderboardAnimator::StartAnimation(int playerPlace, int playerPlaceDelta) {
    InitWithPlayer(playerPlace, playerPlaceDelta);
    AnimateAfterDelay();
}

void LeaderboardAnimator::AnimateAfterDelay() {
    if (timer != nullptr) timer->StartTimer(settings.animationDelay, [this] { Animate(); });
    else Animate();
}

LeaderboardSlice LeaderboardAnimator::Slice() const {
    if (playerDelta < 0) return {0, settings.playerStartIndexForDown, settings.placesOnScreen};
    const int p = playerStartPlace;
    const int d = playerDelta;
    // Near the top of the board the player starts in slot p - 1, so place 1 is in slot 0.
    const int s = std::min(p - 1, settings.playerStartIndexForUp);
    const int t = p - d - 1 < settings.playerTargetIndexForUp ? p - d - 1 : std::max(settings.playerTargetIndexForUp, s - d);
    return {s - t - d, s, t - s + settings.placesOnScreen + d};
}

float LeaderboardAnimator::MoveTimeFor(int delta) const {
    const float f = static_cast<float>(delta) / static_cast<float>(std::max(1, settings.maxPlayerDelta));
    // Unclamped, the formula shortens moves as drops grow and reaches zero and below on big ones.
    return std::max(kMinMoveTime, settings.moveTime.x * (1.0f - f) + f * settings.moveTime.y);
}

void LeaderboardAnimator::SpawnPlaces() {
    StopSequences();
    if (leaderboardRoot != nullptr) {
        const engine::TransformList children = leaderboardRoot->children();
        for (engine::Transform* child : children) world().DestroyImmediate(child->gameObject());
    }
    _places.clear();
    _cachedTransforms.clear();
    const LeaderboardSlice slice = Slice();
    SpawnPlaces(slice.startIndex, slice.startPlayerIndex, slice.totalPlaces);
}

void LeaderboardAnimator::SpawnPlaces(int startIndex, int startPlayerIndex, int totalPlaces) {
    _startPlace = playerStartPlace - startPlayerIndex;
    _playerIndex = 0;
    if (leaderboardRoot == nullptr || !placeTemplate) {
        engine::Log::Error("LeaderboardAnimator: no root or row template; the leaderboard stays empty");
        return;
    }
    // A big move lays out hundreds of rows, all for the eye: a world nothing draws gets none, and none
    // move there. The nicknames are drawn all the same, so the screens' generator goes on as drawn.
    const bool unseen = engine::IsUnseen(world());
    for (int i = 0; i < totalPlaces; ++i) {
        const int slot = startIndex + i;
        const bool isPlayer = slot == startPlayerIndex;
        if (isPlayer) _playerIndex = i;
        static const std::string kNoNick = "Duck";
        const std::string& nick = isPlayer                                       ? playerName
                                  : nicksCollection != nullptr && random != nullptr ? nicksCollection->GetRandomNick(*random)
                                                                                   : kNoNick;
        if (unseen) continue;
        LeaderboardPlaceUI& row = placeTemplate(*leaderboardRoot, "p_" + std::to_string(i));
        row.Init(_startPlace + slot, nick, isPlayer);
        engine::RectTransform* rect = row.gameObject().GetComponent<engine::RectTransform>();
        if (rect != nullptr) rect->SetAnchoredPosition({0.0f, SlotY(slot)});
        _places.push_back(&row);
        _cachedTransforms.push_back(rect);
    }
}

void LeaderboardAnimator::Animate() {
    // What the last animation started runs on; only the cache is emptied.
    _sequencesCache.clear();
    _totalMoveTime = MoveTimeFor(playerDelta);
    _placeDelay = settings.scaleTime + _totalMoveTime;
    _placeAnimationTime = settings.scaleTime;
    if (_places.empty()) return;
    // A long move passes hundreds of rows, each with a sequence of three steps and a place count:
    // room for them all up front, on top of what else may run, rather than doubling mid-move.
    auto& tweens = world().Get<engine::TweenManager>();
    const int rows = static_cast<int>(_places.size());
    const int wantTweens = kTweenCapacity + rows * kTweensPerRow;
    const int wantSequences = kSequenceCapacity + rows;
    if (tweens.tweenCapacity() < wantTweens || tweens.sequenceCapacity() < wantSequences)
        tweens.SetCapacity(std::max(tweens.tweenCapacity(), wantTweens), std::max(tweens.sequenceCapacity(), wantSequences));
    if (playerDelta < 0) MoveDown();
    else MoveUp();
}

void LeaderboardAnimator::MoveUp() {
    const int n = static_cast<int>(_places.size());
    const int p = _playerIndex;
    int d = playerDelta;
    int c = p - d;
    if (c < 0) {
        // More places than rows above the player: it moves to the top row, quicker.
        d = playerDelta = p;
        settings.scaleTime *= 0.5f;
        _placeAnimationTime *= 0.5f;
        c = 0;
    }
    for (int i = 0; i < n; ++i) {
        const float botDelay = settings.scaleTime / static_cast<float>(n) * static_cast<float>(n - i);
        if (i >= c && i < p) {
            MoveBotRow(i, SlotY(i + 1), botDelay);
            _places[static_cast<std::size_t>(i)]->SetNewPlace(1, _placeAnimationTime, _placeDelay);
        } else if (i == p) {
            MovePlayerRow(i, SlotY(i - d));
            _places[static_cast<std::size_t>(i)]->SetNewPlace(-d, _placeAnimationTime, _placeDelay);
            if (placeUp != nullptr) placeUp->Show(d, _placeDelay, {0.0f, SlotY(i - d), 0.0f});
        } else if (n > settings.placesOnScreen) {
            // Scrolls the rows laid out above the screen into their final slots.
            MoveBotRow(i, SlotY(i), botDelay);
        }
    }
}

void LeaderboardAnimator::MoveDown() {
    const int n = static_cast<int>(_places.size());
    const int p = _playerIndex;
    const int d = playerDelta;
    for (int i = 0; i < n; ++i) {
        if (i > p && i <= p - d) {
            MoveBotRow(i, SlotY(i - 1), settings.scaleTime / static_cast<float>(n) * static_cast<float>(i));
            _places[static_cast<std::size_t>(i)]->SetNewPlace(-1, _placeAnimationTime, _placeDelay);
        } else if (i == p) {
            MovePlayerRow(i, SlotY(p - d));
            _places[static_cast<std::size_t>(i)]->SetNewPlace(-d, _placeAnimationTime, _placeDelay);
            if (placeDown != nullptr) placeDown->Show(d, _placeDelay, {0.0f, SlotY(p - d), 0.0f});
        }
    }
}

void LeaderboardAnimator::MoveBotRow(int row, float newY, float delay) {
    engine::RectTransform* rect = _cachedTransforms[static_cast<std::size_t>(row)];
    if (rect == nullptr) return;
    engine::Transform& t = rect->transform();
    const float half = settings.scaleTime * 0.5f;
    engine::Tween s = world().Get<engine::TweenManager>().CreateSequence().SetLink(Life());
    s.AppendInterval(delay + half)
        .Append(engine::tweens::Scale(t, settings.botScale, half).SetEase(engine::Ease::InOutSine))
        .Append(engine::tweens::AnchoredPositionY(*rect, newY, _totalMoveTime).SetEase(engine::Ease::InOutSine))
        .Append(engine::tweens::Scale(t, glm::vec3(1.0f), half).SetEase(engine::Ease::InOutSine));
    _sequencesCache.push_back(s);
}

void LeaderboardAnimator::MovePlayerRow(int row, float newY) {
    engine::RectTransform* rect = _cachedTransforms[static_cast<std::size_t>(row)];
    if (rect == nullptr) return;
    engine::Transform& t = rect->transform();
    // Drawn over the rows it passes.
    t.SetAsLastSibling();
    engine::Tween s = world().Get<engine::TweenManager>().CreateSequence().SetLink(Life());
    s.Append(engine::tweens::Scale(t, settings.playerScale, settings.scaleTime).SetEase(engine::Ease::InOutSine))
        .Append(engine::tweens::AnchoredPositionY(*rect, newY, _totalMoveTime).SetEase(engine::Ease::InOutSine))
        .Append(engine::tweens::Scale(t, glm::vec3(1.0f), settings.scaleTime).SetEase(engine::Ease::InOutSine));
    _sequencesCache.push_back(s);
}

} // namespace Talvik
