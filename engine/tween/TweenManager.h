#pragma once
// Runs every tween of one world: a world-owned service (World::Get<TweenManager>()) ticked after the
// components' frame ticks, so late ticks see this frame's values. Everything is driven by the frame
// delta (game time, or unscaled for tweens that ask), so stepping frames replays it exactly.
//
// Tweens are pooled: the pool starts with room for the set capacity and grows (with a warning) when
// more tweens or sequences run at once. A tween killed during an update stops at once; one made while
// the manager is updating starts moving on the next update, and so does one made during the
// components' frame ticks (as a component made then gets its first tick on the next frame), while
// one made in a physics tick or between frames moves in the same frame.
#include "engine/core/WeakRef.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class TweenManager final : public WorldSystem {
public:
    static constexpr int kDefaultTweenCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 50;

    TweenManager();
    explicit TweenManager(World& world);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager() override;

    // Tweens a value of type float, int, glm::vec2, glm::vec3 or glm::vec4 (colours) from what
    // `get()` returns when the tween starts to `end`, calling `set(value)` on every update. Int values
    // are rounded half to even.
    template <class Getter, class Setter, class T>
    Tween To(Getter get, Setter set, T end, float duration) {
        using V = std::decay_t<T>;
        static_assert(std::is_same_v<V, float> || std::is_same_v<V, int> || std::is_same_v<V, glm::vec2> ||
                          std::is_same_v<V, glm::vec3> || std::is_same_v<V, glm::vec4>,
                      "tweens run on float, int, vec2, vec3 and vec4 values");
        return Make(Plugin::Plain, std::is_same_v<V, int>,
                    [get]() { return Pack(static_cast<V>(get())); },
                    [set](const glm::vec4& v) { set(Unpack<V>(v)); }, Pack(end), duration);
    }
    // The same on a variable; its address is the tween's target.
    template <class T>
    Tween To(T* value, T end, float duration) {
        return To([value] { return *value; }, [value](T v) { *value = v; }, end, duration).SetTarget(value);
    }
    // Euler angles in degrees: Fast turns each axis the short way, Beyond360 turns by the exact
    // difference (a full 360 is a full turn).
    enum class RotateMode : std::uint8_t { Fast, Beyond360 };
    template <class Getter, class Setter>
    Tween ToEuler(Getter get, Setter set, const glm::vec3& end, float duration, RotateMode mode) {
        return Make(mode == RotateMode::Fast ? Plugin::EulerFast : Plugin::Plain, false,
                    [get]() { return Pack(static_cast<glm::vec3>(get())); },
                    [set](const glm::vec4& v) { set(glm::vec3(v)); }, Pack(end), duration);
    }
    // Spherical interpolation between rotations.
    template <class Getter, class Setter>
    Tween ToRotation(Getter get, Setter set, const glm::quat& end, float duration) {
        return Make(Plugin::Quaternion, false,
                    [get]() {
                        const glm::quat q = get();
                        return glm::vec4(q.x, q.y, q.z, q.w);
                    },
                    [set](const glm::vec4& v) { set(glm::quat(v.w, v.x, v.y, v.z)); },
                    glm::vec4(end.x, end.y, end.z, end.w), duration);
    }

    // An empty sequence to fill with Append, Join, Insert...
    Tween CreateSequence();
    // Calls `callback` after `delay` seconds.
    Tween DelayedCall(float delay, std::function<void()> callback);

    // Tweens and sequences (top level) whose target is `target`; returns how many were affected.
    // Tweens on that target inside a running sequence are dropped from it and the sequence goes on.
    int KillTweensOf(const void* target, bool complete = false);
    int CompleteTweensOf(const void* target);
    bool IsTweening(const void* target) const;
    void KillAll(bool complete = false);

    // Pre-allocates room for this many tweens and sequences running at once (never shrinks).
    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return _tweenCapacity; }
    int sequenceCapacity() const { return _sequenceCapacity; }
    int activeTweens() const { return _aliveTweens; }
    int activeSequences() const { return _aliveSequences; }
    // Records allocated so far (alive and free).
    std::size_t pooled() const { return _records.size(); }

    // One update: what the world runs after the frame ticks. Tests may call it directly.
    void Update(float deltaTime, float unscaledDeltaTime);

    const LifeToken& Life() const { return _life; }

    void BeforeFrameTicks() override;
    void AfterFrameTicks() override;

private:
    friend class Tween;

    enum class Plugin : std::uint8_t { Plain, EulerFast, Quaternion };
    enum class Kind : std::uint8_t { Value, Sequence, Delay };

    // A sequence's content: a tween (by handle) or a callback, at a time of its timeline.
    struct Entry {
        float at = 0.0f;
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        std::function<void()> callback; // set for a callback entry
    };
    struct Record;

    static glm::vec4 Pack(float v) { return glm::vec4(v, 0.0f, 0.0f, 0.0f); }
    static glm::vec4 Pack(int v) { return glm::vec4(static_cast<float>(v), 0.0f, 0.0f, 0.0f); }
    static glm::vec4 Pack(const glm::vec2& v) { return glm::vec4(v, 0.0f, 0.0f); }
    static glm::vec4 Pack(const glm::vec3& v) { return glm::vec4(v, 0.0f); }
    static glm::vec4 Pack(const glm::vec4& v) { return v; }
    template <class V>
    static V Unpack(const glm::vec4& v) {
        if constexpr (std::is_same_v<V, float>) return v.x;
        else if constexpr (std::is_same_v<V, int>) return RoundInt(v.x);
        else if constexpr (std::is_same_v<V, glm::vec2>) return glm::vec2(v);
        else if constexpr (std::is_same_v<V, glm::vec3>) return glm::vec3(v);
        else return v;
    }
    static int RoundInt(float v);

    Tween Make(Plugin plugin, bool integer, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
               const glm::vec4& end, float duration);
    Record& Allocate(Kind kind);
    Record* Find(std::uint32_t index, std::uint32_t generation);
    const Record* Find(std::uint32_t index, std::uint32_t generation) const;
    Tween HandleOf(const Record& r);

    static float FullDuration(const Record& r);
    bool LinkBroken(const Record& r) const;
    // Moves r to `time` seconds after its creation (delay included), firing what it passes.
    void Goto(Record& r, float time);
    void GotoValue(Record& r, float time);
    void GotoSequence(Record& r, float time);
    // Plays one cycle of a sequence's timeline from `from` to `to` (from < 0: the cycle's beginning).
    void RunCycle(Record& seq, int cycle, float from, float to);
    // Children back to their start values, last first.
    void Rewind(Record& seq);
    void Startup(Record& r);
    void Apply(Record& r, int cycle, float progress);
    void Advance(Record& r, float delta);
    void CompleteRecord(Record& r);
    void KillRecord(Record& r, bool complete, bool callbacks);
    void MarkDead(Record& r);
    bool AddEntry(Record& seq, float at, Tween tween, bool prepend);
    void Grow(bool sequence);
    void Compact();
    void UpdateFirst(std::size_t count, float deltaTime, float unscaledDeltaTime);
    void MarkAlive(std::uint32_t index, bool alive);
    // The first alive record at `from` or after it (records.size() when there is none).
    std::size_t NextAlive(std::size_t from) const;
    static void Fire(std::function<void()>& callback);
    Record* EntryRecord(const Entry& e);

    World* _world = nullptr;
    LifeToken _life = MakeLifeToken();
    std::vector<std::unique_ptr<Record>> _records;
    std::vector<std::uint32_t> _free;
    // Killed records, given back to the pool when no update is running.
    std::vector<std::uint32_t> _dead;
    // Top-level tweens in creation order.
    std::vector<std::uint32_t> _active;
    // One bit per record, set while it is alive: the searches by target walk the alive records in
    // index order without reading the (mostly free) rest of the pool, which a long leaderboard move
    // leaves a few thousand records long.
    std::vector<std::uint64_t> _aliveBits;
    // Something died or joined a sequence since _active was last compacted.
    bool _activeStale = false;
    bool _updating = false;
    // How many of _active were there when the frame ticks began.
    std::size_t _frameMark = 0;
    int _tweenCapacity = 0;
    int _sequenceCapacity = 0;
    int _aliveTweens = 0;
    int _aliveSequences = 0;
};

} // namespace engine
