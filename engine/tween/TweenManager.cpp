/*
 * Runs value tweens, delayed calls and sequences from a pool of records that handles name by index
 * and generation. An update walks the active list and passes each top-level record through Advance
 * and Goto, which sets an absolute time: GotoValue writes a value, while GotoSequence runs its
 * timeline and calls Goto on its children. User callbacks run in the middle of this and may kill
 * the very record being played, so the code checks `alive` after them. Killing just marks a record
 * dead; Compact gives it back at the end of an update, which keeps references held further up the
 * call stack usable until then.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/Rounding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>

namespace engine {

// State of one pooled tween, delayed call or sequence. Times are in seconds, and `elapsed` counts
// the delay as well. `endSet` is the end value as the caller gave it; Startup works out `start`,
// `end` and `change` from it. `linked` is kept apart from `link` because a weak pointer that was
// never set also reports itself expired. Children of a sequence have `inSequence` set and get
// their time from the parent.
struct TweenManager::Record {
    std::uint32_t index = 0;
    // Starts at 1 and skips 0 when it wraps, so the generation 0 of a default handle matches no
    // record.
    std::uint32_t generation = 1;
    Kind kind = Kind::Value;
    Plugin plugin = Plugin::Plain;
    bool alive = false;
    bool inSequence = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool hasFrom = false;
    bool linked = false;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0.0f;
    float duration = 0.0f;
    float timeScale = 1.0f;
    // Seconds since creation, delay included (endless loops drop pairs of whole cycles, see loopBase).
    float elapsed = 0.0f;
    // Cycles dropped from `elapsed` by endless loops (always even, so yoyo keeps its direction).
    int loopBase = 0;
    // Cycles completed and reported (relative to loopBase).
    int completed = 0;
    // Sequences: the cycle being played and how far its timeline has been run (-1: not begun).
    int cycle = 0;
    float cyclePos = -1.0f;
    const void* target = nullptr;
    std::weak_ptr<const bool> link;
    glm::vec4 start{0.0f}, end{0.0f}, endSet{0.0f}, change{0.0f}, from{0.0f};
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::vector<Entry> entries;
    float lastAt = 0.0f;
};

namespace {

constexpr std::size_t kEntriesRoom = 8;
// Endless loops keep their clock below this many cycles, so float time stays exact enough.
constexpr int kWrapCycles = 2;
} // namespace

// --- handle -----------------------------------------------------------------------------------

Tween::Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
    : _manager(manager), _index(index), _generation(generation) {}

// Declares `m` and `r` in the calling method. `r` is null when the manager is gone, the tween is
// dead or its record now serves another tween, which is what turns calls on an old handle into
// no-ops.
#define POND_TWEEN_RECORD(r)                                                                                    \
    TweenManager* m = _manager.Get();                                                                           \
    TweenManager::Record* r = m != nullptr ? m->Find(_index, _generation) : nullptr;

bool Tween::IsActive() const {
    const TweenManager* m = _manager.Get();
    return m != nullptr && m->Find(_index, _generation) != nullptr;
}
bool Tween::IsPlaying() const {
    const TweenManager* m = _manager.Get();
    const auto* r = m != nullptr ? m->Find(_index, _generation) : nullptr;
    return r != nullptr && r->playing && !r->complete;
}
bool Tween::IsComplete() const {
    const TweenManager* m = _manager.Get();
    const auto* r = m != nullptr ? m->Find(_index, _generation) : nullptr;
    return r != nullptr && r->complete;
}
bool Tween::IsSequence() const {
    const TweenManager* m = _manager.Get();
    const auto* r = m != nullptr ? m->Find(_index, _generation) : nullptr;
    return r != nullptr && r->kind == TweenManager::Kind::Sequence;
}

Tween& Tween::SetEase(Ease ease) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) r->ease = ease;
    return *this;
}
// Negative, infinite and NaN delays count as 0.
Tween& Tween::SetDelay(float seconds) {
    POND_TWEEN_RECORD(r)
    // A sequence fixed its children's places when they joined it.
    if (r != nullptr && !r->started && !r->inSequence) r->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr && !r->started && !r->inSequence) {
        // Stores -1 for any negative count and at least 1 otherwise, so later code can tell
        // endless loops by `loops < 0`.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}
// Refused after the start because Startup has already turned the end value into an absolute one.
Tween& Tween::SetRelative(bool relative) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr && !r->started) r->relative = relative;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) r->unscaled = unscaled;
    return *this;
}
// The scale is applied in UpdateFirst, to top-level records; a child of a sequence takes its time
// from the parent, so its own scale and unscaled setting have no effect there. 0 holds the tween
// still, and a negative scale counts as 0.
Tween& Tween::SetTimeScale(float scale) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) r->timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) r->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) r->target = target;
    return *this;
}
Tween& Tween::SetLink(const LifeToken& life) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) {
        r->link = life;
        r->linked = true;
    }
    return *this;
}

namespace {
// A template so that this helper need not name the record type. The value is written at once,
// before any delay, and Startup later uses it in place of the getter's. Sequences and delayed
// calls have no setter, hence the test.
template <class R>
void SetFrom(R* r, const glm::vec4& value) {
    if (r == nullptr || r->started) return;
    r->hasFrom = true;
    r->from = value;
    if (r->set) r->set(value);
}
} // namespace

Tween& Tween::From(float value) {
    POND_TWEEN_RECORD(r)
    SetFrom(r, glm::vec4(value, 0.0f, 0.0f, 0.0f));
    return *this;
}
Tween& Tween::From(int value) { return From(static_cast<float>(value)); }
Tween& Tween::From(const glm::vec2& value) {
    POND_TWEEN_RECORD(r)
    SetFrom(r, glm::vec4(value, 0.0f, 0.0f));
    return *this;
}
Tween& Tween::From(const glm::vec3& value) {
    POND_TWEEN_RECORD(r)
    SetFrom(r, glm::vec4(value, 0.0f));
    return *this;
}
Tween& Tween::From(const glm::vec4& value) {
    POND_TWEEN_RECORD(r)
    SetFrom(r, value);
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) r->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) r->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) r->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(Callback callback) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) r->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Callback callback) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) r->onKill = std::move(callback);
    return *this;
}

Tween& Tween::Append(Tween tween) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) m->AddEntry(*r, r->duration, tween, false);
    return *this;
}
Tween& Tween::Join(Tween tween) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) m->AddEntry(*r, r->lastAt, tween, false);
    return *this;
}
Tween& Tween::Insert(float atSeconds, Tween tween) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) m->AddEntry(*r, std::max(0.0f, atSeconds), tween, false);
    return *this;
}
Tween& Tween::Prepend(Tween tween) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) m->AddEntry(*r, 0.0f, tween, true);
    return *this;
}
// Only the length grows, so the gap shows when something is appended later or when the cycle ends.
// `lastAt` stays, and a Join still lines up with the tween before the gap.
Tween& Tween::AppendInterval(float seconds) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr && r->kind == TweenManager::Kind::Sequence && !r->started && seconds > 0.0f)
        r->duration += seconds;
    return *this;
}
Tween& Tween::PrependInterval(float seconds) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr && r->kind == TweenManager::Kind::Sequence && !r->started && seconds > 0.0f) {
        for (auto& e : r->entries) e.at += seconds;
        r->lastAt += seconds;
        r->duration += seconds;
    }
    return *this;
}
Tween& Tween::AppendCallback(Callback callback) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) return InsertCallback(r->duration, std::move(callback));
    return *this;
}
Tween& Tween::InsertCallback(float atSeconds, Callback callback) {
    POND_TWEEN_RECORD(r)
    if (r == nullptr || r->kind != TweenManager::Kind::Sequence || r->started) {
        if (r != nullptr) Log::Error("TweenManager: callbacks go into sequences that have not started");
        return *this;
    }
    const float at = std::max(0.0f, atSeconds);
    TweenManager::Entry e;
    e.at = at;
    // An entry counts as a callback when its function is set. An empty function would be taken for
    // a tween entry, so a do-nothing one takes its place.
    e.callback = callback ? std::move(callback) : [] {};
    r->entries.push_back(std::move(e));
    r->duration = std::max(r->duration, at);
    return *this;
}

void Tween::Pause() {
    POND_TWEEN_RECORD(r)
    if (r != nullptr && !r->inSequence) r->playing = false;
}
void Tween::Play() {
    POND_TWEEN_RECORD(r)
    if (r != nullptr && !r->inSequence) r->playing = true;
}
void Tween::Restart() {
    POND_TWEEN_RECORD(r)
    if (r == nullptr || r->inSequence) return;
    // Must come before the resets below: it takes the started children back to their start values
    // while the sequence's state is still intact. `started` stays set, so start values are not
    // read again and onStart does not run twice.
    if (r->kind == TweenManager::Kind::Sequence && r->started) m->Rewind(*r);
    r->elapsed = 0.0f;
    r->loopBase = 0;
    r->completed = 0;
    r->cycle = 0;
    r->cyclePos = -1.0f;
    r->complete = false;
    r->playing = true;
    // Shows the start value at once instead of at the next update.
    if (r->kind != TweenManager::Kind::Sequence && r->started) m->Goto(*r, 0.0f);
}
void Tween::Complete() {
    POND_TWEEN_RECORD(r)
    if (r == nullptr || r->inSequence) return;
    m->CompleteRecord(*r);
    // The callbacks run by CompleteRecord may have killed the tween, and the record may even serve
    // a new one by now.
    if (r->alive && r->generation == _generation) {
        if (r->autoKill) m->KillRecord(*r, false, true);
        else r->playing = false;
    }
}
// Works on a child of a sequence too: the parent finds its entry dead and passes over it, with its
// length unchanged.
void Tween::Kill(bool complete) {
    POND_TWEEN_RECORD(r)
    if (r != nullptr) m->KillRecord(*r, complete, true);
}

float Tween::Duration(bool includeLoops) const {
    const TweenManager* m = _manager.Get();
    const auto* r = m != nullptr ? m->Find(_index, _generation) : nullptr;
    if (r == nullptr) return 0.0f;
    return includeLoops && r->loops > 1 ? r->duration * static_cast<float>(r->loops) : r->duration;
}
float Tween::Elapsed() const {
    const TweenManager* m = _manager.Get();
    const auto* r = m != nullptr ? m->Find(_index, _generation) : nullptr;
    return r != nullptr ? std::max(0.0f, r->elapsed - r->delay) : 0.0f;
}
int Tween::CompletedLoops() const {
    const TweenManager* m = _manager.Get();
    const auto* r = m != nullptr ? m->Find(_index, _generation) : nullptr;
    // `completed` restarts from a lower count whenever an endless loop drops cycles; adding
    // `loopBase` restores the total.
    return r != nullptr ? r->loopBase + r->completed : 0;
}

#undef POND_TWEEN_RECORD

// --- manager ----------------------------------------------------------------------------------

TweenManager::TweenManager() { SetCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity); }
TweenManager::TweenManager(World& world) : TweenManager() { _world = &world; }
TweenManager::~TweenManager() = default;

int TweenManager::RoundInt(float v) { return RoundToInt(v); }

// Builds the records up front and reserves the index lists for them, so making tweens within the
// capacity needs no new records.
void TweenManager::SetCapacity(int tweens, int sequences) {
    _tweenCapacity = std::max(1, tweens);
    _sequenceCapacity = std::max(1, sequences);
    const std::size_t wanted = static_cast<std::size_t>(_tweenCapacity) + static_cast<std::size_t>(_sequenceCapacity);
    _records.reserve(wanted);
    // The index lists hold at most one entry per record.
    _free.reserve(wanted);
    _dead.reserve(wanted);
    _active.reserve(wanted);
    // One bit per record, rounded up to whole 64-bit words: 250 records take 4 words.
    _aliveBits.resize((wanted + 63) / 64, 0u);
    while (_records.size() < wanted) {
        auto r = std::make_unique<Record>();
        // Any record may become a sequence: room for a few steps and callbacks, kept when recycled.
        r->entries.reserve(kEntriesRoom);
        r->index = static_cast<std::uint32_t>(_records.size());
        _free.push_back(r->index);
        _records.push_back(std::move(r));
    }
}

// Doubles the capacity of the kind that ran out, leaves the other as it is, and lets SetCapacity
// add the records.
void TweenManager::Grow(bool sequence) {
    int& capacity = sequence ? _sequenceCapacity : _tweenCapacity;
    const int before = capacity;
    capacity *= 2;
    Log::Warning(std::string("TweenManager: more than ") + std::to_string(before) +
                 (sequence ? " sequences" : " tweens") + " at once; capacity raised to " + std::to_string(capacity));
    SetCapacity(_tweenCapacity, _sequenceCapacity);
}

// Takes a record from the free list and resets it to the defaults. The limit is checked by kind,
// but both kinds share one pool. The generation is carried over because Compact has already
// stepped it when the record was given back.
TweenManager::Record& TweenManager::Allocate(Kind kind) {
    const bool sequence = kind == Kind::Sequence;
    if ((sequence ? _aliveSequences : _aliveTweens) >= (sequence ? _sequenceCapacity : _tweenCapacity)) Grow(sequence);
    if (_free.empty()) {
        // Every pooled record is alive or waiting to be given back: add one.
        auto r = std::make_unique<Record>();
        r->entries.reserve(kEntriesRoom);
        r->index = static_cast<std::uint32_t>(_records.size());
        _free.push_back(r->index);
        // The vector may move its pointers here, but the records stay where they are on the heap.
        // Callers further up that hold a Record reference across a callback depend on this.
        _records.push_back(std::move(r));
        _aliveBits.resize((_records.size() + 63) / 64, 0u);
    }
    const std::uint32_t index = _free.back();
    _free.pop_back();
    Record& r = *_records[index];
    const std::uint32_t generation = r.generation;
    // A recycled sequence keeps its entry list's room, so reusing it allocates nothing.
    std::vector<Entry> entries = std::move(r.entries);
    entries.clear();
    r = Record{};
    r.entries = std::move(entries);
    r.index = index;
    r.generation = generation;
    r.kind = kind;
    r.alive = true;
    MarkAlive(index, true);
    if (sequence) {
        // Children bring their own easing; with Linear, RunCycle leaves the sequence's time
        // unbent.
        r.ease = Ease::Linear;
        ++_aliveSequences;
    } else {
        ++_aliveTweens;
    }
    // Goes to the end of the list, beyond the count an update in progress has fixed, so a tween
    // made in a callback first runs in a later update.
    _active.push_back(index);
    return r;
}

// Keeps the bit set in step with Record::alive, and both must change together. Index 70 is bit 6
// of word 1.
void TweenManager::MarkAlive(std::uint32_t index, bool alive) {
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    if (alive) _aliveBits[index / 64] |= bit;
    else _aliveBits[index / 64] &= ~bit;
}

// First living record at or after `from`, or the record count when there is none. The mask clears
// the bits below `from` in the first word, and empty words are passed over whole. With records 3
// and 130 alive, NextAlive(4) finds nothing in words 0 and 1, then bit 2 of word 2, and returns
// 130.
std::size_t TweenManager::NextAlive(std::size_t from) const {
    std::size_t word = from / 64;
    if (word >= _aliveBits.size()) return _records.size();
    std::uint64_t bits = _aliveBits[word] & (~std::uint64_t{0} << (from % 64));
    while (bits == 0) {
        if (++word == _aliveBits.size()) return _records.size();
        bits = _aliveBits[word];
    }
    return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
}

// A dead record is not found even before Compact recycles it, so handles go inactive at the moment
// of the kill.
TweenManager::Record* TweenManager::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= _records.size()) return nullptr;
    Record* r = _records[index].get();
    return r->alive && r->generation == generation ? r : nullptr;
}
const TweenManager::Record* TweenManager::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= _records.size()) return nullptr;
    const Record* r = _records[index].get();
    return r->alive && r->generation == generation ? r : nullptr;
}

Tween TweenManager::HandleOf(const Record& r) { return Tween(this, r.index, r.generation); }

// Null for a callback entry and for a child that has died; callers skip both in the same way.
TweenManager::Record* TweenManager::EntryRecord(const Entry& e) {
    if (e.callback) return nullptr;
    return Find(e.index, e.generation);
}

Tween TweenManager::Make(Plugin plugin, bool, std::function<glm::vec4()> get,
                         std::function<void(const glm::vec4&)> set, const glm::vec4& end, float duration) {
    Record& r = Allocate(Kind::Value);
    r.plugin = plugin;
    r.get = std::move(get);
    r.set = std::move(set);
    // Kept as given: whether it is an offset, and which way an angle turns, is settled in Startup
    // when the start value is known.
    r.endSet = end;
    r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    return HandleOf(r);
}

Tween TweenManager::CreateSequence() { return HandleOf(Allocate(Kind::Sequence)); }

// A tween without length, getter or setter. GotoValue holds it until the delay is over, then finds
// it done at once and runs the callback as its onComplete.
Tween TweenManager::DelayedCall(float delay, std::function<void()> callback) {
    Record& r = Allocate(Kind::Delay);
    r.delay = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f;
    r.ease = Ease::Linear;
    r.onComplete = std::move(callback);
    return HandleOf(r);
}

// The time a record takes from creation to its end, with endless loops counted as one cycle. A
// delay of 0.1, a duration of 0.3 and 2 loops give 0.7.
float TweenManager::FullDuration(const Record& r) {
    return r.delay + r.duration * static_cast<float>(std::max(1, r.loops));
}

bool TweenManager::LinkBroken(const Record& r) const { return r.linked && r.link.expired(); }

void TweenManager::Fire(std::function<void()>& callback) {
    if (!callback) return;
    // A copy: the callback may replace itself (or kill its tween) while it runs.
    std::function<void()> call = callback;
    call();
}

// Takes a tween over into the sequence. When it is refused, nothing has changed and the tween goes
// on running by itself. The child must belong to this manager and be unstarted, as its full length
// is fixed into the timeline here; that is why delay and loops can't be set on it afterwards.
bool TweenManager::AddEntry(Record& seq, float at, Tween tween, bool prepend) {
    if (seq.kind != Kind::Sequence) {
        Log::Error("TweenManager: only sequences take other tweens");
        return false;
    }
    Record* child = tween._manager.Get() == this ? Find(tween._index, tween._generation) : nullptr;
    if (seq.started || child == nullptr || child == &seq || child->inSequence || child->started) {
        Log::Error("TweenManager: a tween joins a sequence only when both are new and it is in no other");
        return false;
    }
    if (child->loops < 0) {
        Log::Warning("TweenManager: an endless tween inside a sequence plays one cycle");
        child->loops = 1;
    }
    child->inSequence = true;
    child->playing = true;
    // The child is still in the active list; this makes Compact take it out. Until then
    // UpdateFirst skips it by its `inSequence` flag.
    _activeStale = true;
    const float length = FullDuration(*child);
    // Entries at 0 and 0.5 in a sequence of 0.8 become 0.2 and 0.7 in one of 1.0 when a tween of
    // 0.2 is put first.
    if (prepend) {
        for (auto& e : seq.entries) e.at += length;
        seq.duration += length;
        at = 0.0f;
    }
    Entry e;
    e.at = at;
    e.index = child->index;
    e.generation = child->generation;
    if (prepend) seq.entries.insert(seq.entries.begin(), std::move(e));
    else seq.entries.push_back(std::move(e));
    seq.lastAt = at;
    seq.duration = std::max(seq.duration, at + length);
    return true;
}

// Runs once per record, when the delay is over or the tween is completed early. `started` is set
// first, so settings that shape the timing are already closed to onStart. That callback comes last
// and may kill the record, so callers must check `alive` on return.
void TweenManager::Startup(Record& r) {
    r.started = true;
    if (r.kind == Kind::Value) {
        r.start = r.hasFrom ? r.from : (r.get ? r.get() : glm::vec4(0.0f));
        glm::vec4 end = r.relative ? r.start + r.endSet : r.endSet;
        // Takes the shorter way round on each axis. From 350 to 10 the difference is -340, which
        // becomes 20, so the end is stored as 370 and the angle does not swing back through 180.
        if (r.plugin == Plugin::EulerFast) {
            for (int i = 0; i < 3; ++i) {
                float d = std::fmod(end[i] - r.start[i], 360.0f);
                if (d > 180.0f) d -= 360.0f;
                if (d < -180.0f) d += 360.0f;
                end[i] = r.start[i] + d;
            }
        }
        r.end = end;
        r.change = end - r.start;
    } else if (r.kind == Kind::Sequence) {
        // Stable and in place (an insertion sort): a sequence holds a few entries, and a stable
        // sort's buffer would take the heap every time one starts.
        auto& entries = r.entries;
        // Insert can place an entry before earlier ones, while RunCycle fires entries in list
        // order and Rewind undoes them in reverse, so the list has to follow time. Equal times
        // keep the order in which they were added.
        for (std::size_t i = 1; i < entries.size(); ++i)
            for (std::size_t j = i; j > 0 && entries[j].at < entries[j - 1].at; --j) std::swap(entries[j], entries[j - 1]);
    }
    Fire(r.onStart);
}

// Writes the value for a progress of 0 to 1 within a cycle. Odd yoyo cycles run the same curve
// backwards. Incremental loops add the whole change once per finished cycle: start 0, change 10,
// cycle 2 and a linear progress of 0.5 give 25. At the two ends the stored values are used
// directly, so no rounding from the curve remains.
void TweenManager::Apply(Record& r, int cycle, float progress) {
    if (r.kind != Kind::Value || !r.set) return;
    const bool backwards = r.loopType == LoopType::Yoyo && (cycle % 2) != 0;
    const float t = backwards ? 1.0f - progress : progress;
    const int increment = r.loopType == LoopType::Incremental ? cycle : 0;
    glm::vec4 v;
    if (r.plugin == Plugin::Quaternion) {
        // The vector holds x, y, z, w, but the glm constructor takes w first.
        const glm::quat a(r.start.w, r.start.x, r.start.y, r.start.z);
        const glm::quat b(r.end.w, r.end.x, r.end.y, r.end.z);
        const glm::quat q = t >= 1.0f ? b : t <= 0.0f ? a : glm::slerp(a, b, EaseValue(r.ease, t));
        v = glm::vec4(q.x, q.y, q.z, q.w);
    } else if (increment == 0 && t >= 1.0f) {
        v = r.end;
    } else if (increment == 0 && t <= 0.0f) {
        v = r.start;
    } else {
        v = r.start + r.change * (EaseValue(r.ease, t) + static_cast<float>(increment));
    }
    r.set(v);
}

// Moves a record to an absolute time, forwards or back. The link is checked before the setter is
// called, and a broken one ends the tween with no onKill.
void TweenManager::Goto(Record& r, float time) {
    if (!r.alive) return;
    if (LinkBroken(r)) {
        MarkDead(r);
        return;
    }
    if (r.kind == Kind::Sequence) GotoSequence(r, time);
    else GotoValue(r, time);
}

// With a delay of 0.1, a duration of 0.3 and 2 loops, time 0.5 gives a local time of 0.4: cycle 1,
// a third of the way. A tween without length is done as soon as its delay is over. `elapsed` is
// stored before the delay check, since Advance adds the next delta to it.
void TweenManager::GotoValue(Record& r, float time) {
    r.elapsed = time;
    if (!r.started) {
        if (time < r.delay) return;
        Startup(r);
        if (!r.alive) return;
    }
    const float local = std::max(0.0f, time - r.delay);
    int cycle = 0;
    float progress = 1.0f;
    bool done = false;
    if (r.duration <= 0.0f) {
        done = true;
        cycle = std::max(1, r.loops) - 1;
    } else if (r.loops >= 1 && local >= r.duration * static_cast<float>(r.loops)) {
        done = true;
        // The end is the last cycle at full progress, not the start of the next one. A yoyo with 2
        // loops therefore stops on its start value.
        cycle = r.loops - 1;
    } else {
        cycle = static_cast<int>(std::floor(local / r.duration));
        progress = std::clamp((local - static_cast<float>(cycle) * r.duration) / r.duration, 0.0f, 1.0f);
    }
    Apply(r, r.loopBase + cycle, progress);
    if (!r.alive) return;
    Fire(r.onUpdate);
    const int completedNow = done ? std::max(1, r.loops) : cycle;
    if (completedNow < r.completed) r.completed = completedNow; // played back by a sequence
    // A long frame can pass several cycles: the value is written once, but the step callback runs
    // for each of them unless one kills the tween.
    while (r.alive && r.completed < completedNow) {
        ++r.completed;
        Fire(r.onStepComplete);
    }
    if (!r.alive) return;
    if (done && !r.complete) {
        r.complete = true;
        Fire(r.onComplete);
    } else if (!done) {
        // A parent sequence may play the tween back from its end; clearing the flag lets it
        // complete again.
        r.complete = false;
    }
}

// Finishes the cycles passed since the last call one after another, then runs the present one up
// to `pos`. `cycle` and `cyclePos` remember how far the timeline has been run, so that its
// callbacks are not fired twice on the way forward.
void TweenManager::GotoSequence(Record& r, float time) {
    r.elapsed = time;
    if (!r.started) {
        if (time < r.delay) return;
        Startup(r);
        if (!r.alive) return;
    }
    const float local = std::max(0.0f, time - r.delay);
    const float length = r.duration;
    int cycle = 0;
    float pos = length;
    bool done = false;
    if (length <= 0.0f) {
        done = true;
        cycle = std::max(1, r.loops) - 1;
    } else if (r.loops >= 1 && local >= length * static_cast<float>(r.loops)) {
        done = true;
        cycle = r.loops - 1;
    } else {
        cycle = static_cast<int>(std::floor(local / length));
        pos = std::clamp(local - static_cast<float>(cycle) * length, 0.0f, length);
    }
    if (cycle < r.cycle || (cycle == r.cycle && r.cyclePos > pos)) {
        // Played back (a parent sequence rewinding, or a restart): from the very beginning again.
        Rewind(r);
        r.cycle = 0;
        r.cyclePos = -1.0f;
        r.completed = 0;
        r.complete = false;
    }
    // A long frame can pass several cycles; only the last two matter for what is left on screen.
    if (cycle - r.cycle > 2) {
        // An even number, so a yoyo keeps its direction. Going from cycle 0 to 7 skips 4: cycles
        // 4, 5 and 6 are run to their ends, then 7 in part. Skipped cycles are counted but fire no
        // step callback.
        const int skip = ((cycle - r.cycle - 2) / 2) * 2;
        r.cycle += skip;
        r.completed += skip;
    }
    while (r.alive && r.cycle < cycle) {
        RunCycle(r, r.cycle, r.cyclePos, length);
        if (!r.alive) return;
        ++r.completed;
        Fire(r.onStepComplete);
        ++r.cycle;
        r.cyclePos = -1.0f;
        // A yoyo goes on from where the children stand now, at the end; the other loop types need
        // them back at the start.
        if (r.loopType != LoopType::Yoyo) Rewind(r);
    }
    if (!r.alive) return;
    RunCycle(r, r.cycle, r.cyclePos, pos);
    if (!r.alive) return;
    r.cyclePos = pos;
    Fire(r.onUpdate);
    if (!r.alive) return;
    if (done && !r.complete) {
        // The loop above stops before the last cycle, so its step is counted and reported here.
        r.completed = std::max(1, r.loops);
        Fire(r.onStepComplete);
        if (!r.alive) return;
        r.complete = true;
        Fire(r.onComplete);
    }
}

// Plays one cycle from `from` to `to`, where -1 means that it has not begun. Entries cannot be
// added once a sequence has started, so the count and the references into the list hold while
// callbacks run.
void TweenManager::RunCycle(Record& seq, int cycle, float from, float to) {
    const float length = seq.duration;
    const bool backwards = seq.loopType == LoopType::Yoyo && ((seq.loopBase + cycle) % 2) != 0;
    // Turns a position in the cycle into a place on the timeline: mirrored for a backward yoyo
    // cycle, then bent by the sequence's own ease.
    auto timeline = [&](float p) {
        float x = backwards ? length - p : p;
        if (seq.ease != Ease::Linear && length > 0.0f) x = EaseValue(seq.ease, x / length) * length;
        return x;
    };
    const float at = timeline(to);
    const std::size_t n = seq.entries.size();
    if (!backwards) {
        const float before = from < 0.0f ? -1.0f : timeline(from);
        for (std::size_t i = 0; i < n && seq.alive; ++i) {
            Entry& e = seq.entries[i];
            if (e.callback) {
                // Fires what lies after the previous place up to and including the new one. Going
                // from 0.2 to 0.5 fires a callback at 0.5 but not one at 0.2, which has had its
                // turn. Before the cycle has begun, a callback at 0 counts as well.
                if ((before < 0.0f ? e.at >= 0.0f : e.at > before) && e.at <= at) Fire(e.callback);
                continue;
            }
            Record* child = EntryRecord(e);
            if (child == nullptr) continue;
            if (!child->started && at < e.at) continue;
            const float t = std::clamp(at - e.at, 0.0f, FullDuration(*child));
            // A child already at this time, such as one that has finished, is left alone, so it
            // neither writes its value again nor reports an update.
            if (child->started && t == child->elapsed) continue;
            Goto(*child, t);
        }
    } else {
        // Last entry first: where two children drive the same property, the earlier one writes
        // last and its value stands. Callback entries are passed over in this direction.
        for (std::size_t i = n; i-- > 0 && seq.alive;) {
            Record* child = EntryRecord(seq.entries[i]);
            if (child == nullptr || !child->started) continue;
            const float t = std::clamp(at - seq.entries[i].at, 0.0f, FullDuration(*child));
            if (t == child->elapsed) continue;
            Goto(*child, t);
        }
    }
}

// Takes the started children back to time 0 in reverse order, so the earliest tween of a property
// has the last word. Children that never started have changed nothing and are skipped.
void TweenManager::Rewind(Record& seq) {
    for (std::size_t i = seq.entries.size(); i-- > 0 && seq.alive;) {
        Record* child = EntryRecord(seq.entries[i]);
        if (child == nullptr || !child->started || child->elapsed == 0.0f) continue;
        Goto(*child, 0.0f);
    }
}

// Steps a top-level record and deals with its end: it is killed, or kept paused when autoKill is
// off.
void TweenManager::Advance(Record& r, float delta) {
    if (!r.playing || r.complete) return;
    Goto(r, r.elapsed + delta);
    if (!r.alive) return;
    if (r.complete) {
        if (r.autoKill) KillRecord(r, false, true);
        else r.playing = false;
        return;
    }
    // Endless loops: drop pairs of whole cycles from the clock so it never grows imprecise.
    if (r.loops < 0 && r.duration > 0.0f && r.started) {
        const float span = r.duration * static_cast<float>(kWrapCycles);
        const float local = r.elapsed - r.delay;
        // With a duration of 0.5 the span is 1.0. At a local time of 1.2, one pair is dropped: the
        // clock goes back to 0.2, `loopBase` rises by 2 and `completed` falls from 2 to 0, so
        // their sum stays the same.
        if (local >= span) {
            const int pairs = static_cast<int>(std::floor(local / span));
            r.elapsed -= span * static_cast<float>(pairs);
            r.loopBase += kWrapCycles * pairs;
            r.completed -= kWrapCycles * pairs;
            if (r.kind == Kind::Sequence) r.cycle -= kWrapCycles * pairs;
        }
    }
}

void TweenManager::CompleteRecord(Record& r) {
    if (!r.alive || r.complete) return;
    if (!r.started) {
        // Called directly to skip a delay that is still running.
        Startup(r);
        if (!r.alive) return;
    }
    if (r.loops >= 1 || r.duration <= 0.0f) {
        Goto(r, FullDuration(r));
        return;
    }
    // Endless: the end of the cycle being played.
    if (r.kind == Kind::Sequence) {
        // Endless loops have no last cycle to jump to, so the running one is played to its end.
        // This path fires onComplete but no onStepComplete.
        RunCycle(r, r.cycle, r.cyclePos, r.duration);
        r.cyclePos = r.duration;
    } else {
        const float local = std::max(0.0f, r.elapsed - r.delay);
        const int cycle = static_cast<int>(std::floor(local / r.duration));
        Apply(r, r.loopBase + cycle, 1.0f);
    }
    if (!r.alive) return;
    r.complete = true;
    Fire(r.onComplete);
}

// With `complete` set, the callbacks of completion run first and may already have killed this
// tween, hence the second check. onKill is moved out before the record is marked and called after
// it, so the callback finds the handle inactive and cannot run twice.
void TweenManager::KillRecord(Record& r, bool complete, bool callbacks) {
    if (!r.alive) return;
    const std::uint32_t generation = r.generation;
    if (complete) {
        CompleteRecord(r);
        if (!r.alive || r.generation != generation) return;
    }
    std::function<void()> onKill = callbacks ? std::move(r.onKill) : nullptr;
    MarkDead(r);
    if (onKill) onKill();
}

// Makes the record invisible to handles and searches but leaves its contents, as a caller may
// still be working on it. The check at the top keeps an index from entering the dead list twice,
// which would later hand one record to two tweens.
void TweenManager::MarkDead(Record& r) {
    if (!r.alive) return;
    r.alive = false;
    MarkAlive(r.index, false);
    _activeStale = true;
    if (r.kind == Kind::Sequence) --_aliveSequences;
    else --_aliveTweens;
    _dead.push_back(r.index);
    // Children die with their sequence, nested ones included, and without their onKill.
    for (const Entry& e : r.entries)
        if (Record* child = EntryRecord(e)) MarkDead(*child);
}

// Drops dead records and sequence children from the active list, keeping the order of the rest,
// and returns the dead ones to the pool. The new generation is what makes old handles to them fail
// from then on.
void TweenManager::Compact() {
    if (!_activeStale) return;
    _activeStale = false;
    _active.erase(std::remove_if(_active.begin(), _active.end(),
                                 [this](std::uint32_t i) {
                                     const Record& r = *_records[i];
                                     return !r.alive || r.inSequence;
                                 }),
                  _active.end());
    for (std::uint32_t i : _dead) {
        Record& r = *_records[i];
        const std::uint32_t next = r.generation + 1;
        // Given back with its entry list's room (see Allocate).
        std::vector<Entry> entries = std::move(r.entries);
        entries.clear();
        r = Record{};
        r.entries = std::move(entries);
        r.index = i;
        // After 4294967295 the sum wraps to 0, and 1 is used instead.
        r.generation = next == 0 ? 1 : next;
        _free.push_back(i);
    }
    _dead.clear();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    UpdateFirst(_active.size(), deltaTime, unscaledDeltaTime);
}

void TweenManager::UpdateFirst(std::size_t count, float deltaTime, float unscaledDeltaTime) {
    // A callback that asks for an update during an update gets nothing; otherwise Compact could
    // recycle records that the outer loop is still using.
    if (_updating) return;
    _updating = true;
    // Fixed before the loop, and limited by the present size because a Compact since the mark was
    // taken may have shortened the list.
    const std::size_t n = std::min(count, _active.size());
    for (std::size_t i = 0; i < n; ++i) {
        Record& r = *_records[_active[i]];
        if (!r.alive || r.inSequence) continue;
        const float delta = (r.unscaled ? unscaledDeltaTime : deltaTime) * r.timeScale;
        Advance(r, std::max(0.0f, delta));
    }
    _updating = false;
    Compact();
}

// Remembers how many tweens exist before the frame's ticks. AfterFrameTicks advances just those,
// so a tween made in between does not lose its first moments to a delta that passed before it
// existed.
void TweenManager::BeforeFrameTicks() { _frameMark = _active.size(); }

void TweenManager::AfterFrameTicks() {
    if (_world != nullptr) UpdateFirst(_frameMark, _world->time().deltaTime, _world->time().unscaledDeltaTime);
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    if (target == nullptr) return 0;
    int count = 0;
    // By index: killing may run callbacks that make new tweens.
    for (std::size_t i = NextAlive(0); i < _records.size(); i = NextAlive(i + 1)) {
        Record& r = *_records[i];
        if (r.target != target) continue;
        // A child is taken out silently, without completing or calling onKill; its sequence plays
        // on with a gap in that place.
        if (r.inSequence) {
            MarkDead(r);
        } else {
            KillRecord(r, complete, true);
        }
        ++count;
    }
    return count;
}

int TweenManager::CompleteTweensOf(const void* target) {
    if (target == nullptr) return 0;
    int count = 0;
    for (std::size_t i = NextAlive(0); i < _records.size(); i = NextAlive(i + 1)) {
        Record& r = *_records[i];
        if (r.inSequence || r.target != target || r.complete) continue;
        // Goes through a handle so that the autoKill rule of Tween::Complete applies. Children are
        // left to the sequence that drives them.
        Tween(this, r.index, r.generation).Complete();
        ++count;
    }
    return count;
}

bool TweenManager::IsTweening(const void* target) const {
    if (target == nullptr) return false;
    for (std::size_t i = NextAlive(0); i < _records.size(); i = NextAlive(i + 1)) {
        const Record& r = *_records[i];
        // A record whose owner is gone stays alive until an update reaches it, so the link is
        // checked here too. Paused and delayed tweens count as tweening.
        if (r.target == target && !r.complete && !LinkBroken(r)) return true;
    }
    return false;
}

void TweenManager::KillAll(bool complete) {
    for (std::size_t i = NextAlive(0); i < _records.size(); i = NextAlive(i + 1)) {
        Record& r = *_records[i];
        // Children are passed over because they die with their sequence.
        if (!r.inSequence) KillRecord(r, complete, true);
    }
}

} // namespace engine
