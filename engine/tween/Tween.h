#pragma once
// A handle to a tween or a sequence of tweens run by a TweenManager. Handles are cheap to copy and
// never dangle: once the tween is killed (or completes and is let go) every call on a handle is a
// no-op and the queries answer "not active". Setters return the handle, so they chain:
//   tweens.To(get, set, 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(done);
// Settings that shape the timing (delay, loops, duration) take effect only before the tween starts.
#include "engine/core/WeakRef.h"
#include "engine/tween/Ease.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>

namespace engine {

class TweenManager;

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;

    // Not killed yet (a completed tween that is kept, see SetAutoKill, is still active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsSequence() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const {
        return _manager.Get() == other._manager.Get() && _index == other._index && _generation == other._generation;
    }

    Tween& SetEase(Ease ease);
    // Seconds before the tween starts (its start value is read when the delay is over).
    Tween& SetDelay(float seconds);
    // loops < 0 repeats endlessly; 0 and 1 both play one cycle.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Runs on the unscaled frame delta (menus while the game is paused).
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTimeScale(float scale);
    // By default a tween is killed when it completes; a kept one stays paused at its end.
    Tween& SetAutoKill(bool autoKill);
    // What KillTweensOf and friends look the tween up by.
    Tween& SetTarget(const void* target);
    // The tween dies, without callbacks, once the owner of `life` is destroyed.
    Tween& SetLink(const LifeToken& life);
    // Starts from this value instead of the current one; the value is applied at once.
    Tween& From(float value);
    Tween& From(int value);
    Tween& From(const glm::vec2& value);
    Tween& From(const glm::vec3& value);
    Tween& From(const glm::vec4& value);

    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    // After every cycle (loop), including the last.
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    // When killed for any reason other than the destruction of its link.
    Tween& OnKill(Callback callback);

    // Sequences only. A tween put into a sequence is driven by it from then on; a sequence can no
    // longer be changed once it has started.
    Tween& Append(Tween tween);
    // At the start time of the tween appended or inserted last.
    Tween& Join(Tween tween);
    Tween& Insert(float atSeconds, Tween tween);
    // Moves everything in the sequence later by the tween's length and puts the tween first.
    Tween& Prepend(Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& PrependInterval(float seconds);
    Tween& AppendCallback(Callback callback);
    Tween& InsertCallback(float atSeconds, Callback callback);

    void Pause();
    void Play();
    // From the start again (delay included), with the start values read the first time.
    void Restart();
    // Jumps to the end (endless loops: the end of the running cycle) and completes.
    void Complete();
    void Kill(bool complete = false);

    // One cycle, without the delay; with loops, all cycles (endless: one).
    float Duration(bool includeLoops = false) const;
    // Seconds played since the delay ended.
    float Elapsed() const;
    int CompletedLoops() const;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation);

    // A handle may outlive its manager (a long-lived service holding a handle into a world's tweens).
    WeakRef<TweenManager> _manager;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

// Sequences are tweens made by TweenManager::CreateSequence.
using Sequence = Tween;

} // namespace engine
