#include "game/units/FreeToyRegistry.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <xmmintrin.h>

namespace Talvik::PondRush {

namespace {

// Cells grow a little past the reach that needs them, so a unit growing step by step does not
// resort the grid at every step.
constexpr float kCellHeadroom = 1.2f;
// QueryFrom looks this many times the reach around its centre, so that the free circle it keeps
// outlasts a few steps of its caller.
constexpr float kClearLookAhead = 1.5f;
// The free circles' tests leave this much room (relative, then absolute) for the rounding of the
// distances they compare, which is a few parts in ten million: a toy is never missed for it.
constexpr float kClearSlack = 1.0e-4f;
constexpr float kClearFloor = 1.0e-6f;

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

} // namespace

void FreeToyRegistry::Clear() {
    _toys.clear();
    _lives.clear();
    _x.clear();
    _z.clear();
    _order.clear();
    _reread.clear();
    _rereadPlace.clear();
    _rereadList.clear();
    _nextOrder = 0;
    _index.Clear();
    _grid.Reset(1.0f);
    _gridSized = false;
    _clear.clear();
    _validSlots.clear();
    _clearAnswers = 0;
}

void FreeToyRegistry::Reserve(std::size_t toys) {
    _toys.reserve(toys);
    _lives.reserve(toys);
    _x.reserve(toys);
    _z.reserve(toys);
    _order.reserve(toys);
    _reread.reserve(toys);
    _rereadPlace.reserve(toys);
    _rereadList.reserve(toys);
    _index.Reserve(toys);
    _grid.Reserve(toys);
    _found.reserve(toys);
    _ranked.reserve(toys);
}

void FreeToyRegistry::Add(engine::Transform& toy) {
    std::uint32_t place = _index.Find(&toy);
    if (place != kNone) {
        if (!_lives[place].expired()) {
            SetReread(place, Reread::Once);
            return;
        }
        // A toy destroyed without telling the registry, its address now taken by a new one.
        RemoveAt(place);
    }
    place = static_cast<std::uint32_t>(_toys.size());
    const glm::vec3 p = toy.position();
    _toys.push_back(&toy);
    _lives.emplace_back(toy.gameObject().Life());
    _x.push_back(p.x);
    _z.push_back(p.z);
    _order.push_back(_nextOrder++);
    _reread.push_back(Reread::No);
    _rereadPlace.push_back(kNone);
    _index.Set(&toy, place);
    _grid.Insert(place, p.x, p.z);
    Placed(p.x, p.z);
    // Spawners place a toy after it has registered.
    SetReread(place, Reread::Once);
}

bool FreeToyRegistry::Remove(engine::Transform& toy) {
    const std::uint32_t place = _index.Find(&toy);
    if (place == kNone) return false;
    RemoveAt(place);
    return true;
}

bool FreeToyRegistry::ContainsLive(const engine::Transform& toy) {
    const std::uint32_t place = _index.Find(&toy);
    if (place == kNone) return false;
    if (!_lives[place].expired()) return true;
    RemoveAt(place);
    return false;
}

void FreeToyRegistry::Moved(engine::Transform& toy) {
    const std::uint32_t place = _index.Find(&toy);
    if (place != kNone) SetReread(place, Reread::Once);
}

void FreeToyRegistry::Watch(engine::Transform& toy) {
    const std::uint32_t place = _index.Find(&toy);
    if (place != kNone) SetReread(place, Reread::Always);
}

void FreeToyRegistry::Unwatch(engine::Transform& toy) {
    const std::uint32_t place = _index.Find(&toy);
    if (place != kNone && _reread[place] == Reread::Always) _reread[place] = Reread::Once;
}

void FreeToyRegistry::SetReread(std::uint32_t place, Reread how) {
    if (_reread[place] == Reread::Always) return;
    _reread[place] = how;
    if (_rereadPlace[place] == kNone) {
        _rereadPlace[place] = static_cast<std::uint32_t>(_rereadList.size());
        _rereadList.push_back(place);
    }
}

void FreeToyRegistry::DropReread(std::uint32_t place) {
    const std::uint32_t at = _rereadPlace[place];
    _reread[place] = Reread::No;
    if (at == kNone) return;
    const std::uint32_t last = _rereadList.back();
    _rereadList[at] = last;
    _rereadPlace[last] = at;
    _rereadList.pop_back();
    _rereadPlace[place] = kNone;
}

void FreeToyRegistry::RemoveAt(std::uint32_t place) {
    DropReread(place);
    _grid.Remove(place);
    _index.Erase(_toys[place]);
    const auto last = static_cast<std::uint32_t>(_toys.size() - 1);
    if (place != last) {
        _toys[place] = _toys[last];
        _lives[place] = std::move(_lives[last]);
        _x[place] = _x[last];
        _z[place] = _z[last];
        _order[place] = _order[last];
        _reread[place] = _reread[last];
        _rereadPlace[place] = _rereadPlace[last];
        if (_rereadPlace[place] != kNone) _rereadList[_rereadPlace[place]] = place;
        _grid.Rename(last, place);
        _index.Set(_toys[place], place);
    }
    _toys.pop_back();
    _lives.pop_back();
    _x.pop_back();
    _z.pop_back();
    _order.pop_back();
    _reread.pop_back();
    _rereadPlace.pop_back();
}

void FreeToyRegistry::ReadPosition(std::uint32_t place) {
    const glm::vec3 p = _toys[place]->position();
    if (SameBits(p.x, _x[place]) && SameBits(p.z, _z[place])) return;
    _x[place] = p.x;
    _z[place] = p.z;
    _grid.Move(place, p.x, p.z);
    Placed(p.x, p.z);
}

void FreeToyRegistry::Placed(float x, float z) {
    // From the back: giving a circle up moves the last one, already looked at, into its place.
    for (std::size_t i = _validSlots.size(); i-- > 0;) {
        const ClearCircle& circle = _clear[_validSlots[i]];
        const float dx = x - circle.x;
        const float dz = z - circle.z;
        const float keep = circle.radius * (1.0f + kClearSlack) + kClearFloor;
        // Given up unless surely outside (a NaN distance gives it up too).
        if (dx * dx + dz * dz > keep * keep) continue;
        // A circle that toys keep landing in before it saved a look costs more looks than it saves:
        // the slot's next query looks no wider than its reach.
        if (!circle.answered) _clear[_validSlots[i]].lookWide = false;
        GiveUpCircle(_validSlots[i]);
    }
}

void FreeToyRegistry::GiveUpCircle(std::uint32_t slot) {
    ClearCircle& circle = _clear[slot];
    circle.valid = false;
    const std::uint32_t last = _validSlots.back();
    _validSlots[circle.listed] = last;
    _clear[last].listed = circle.listed;
    _validSlots.pop_back();
}

void FreeToyRegistry::Refresh(float maxReach) {
    const float needed = std::max(2.0f * maxReach, 1.0f);
    if (!_gridSized) {
        _grid.SetCellSize(needed);
        _gridSized = true;
    } else if (needed > _grid.cellSize()) {
        _grid.SetCellSize(needed * kCellHeadroom);
    }
    // From the back: taking an entry out moves the last one, already read, into its place.
    for (std::size_t i = _rereadList.size(); i-- > 0;) {
        const std::uint32_t place = _rereadList[i];
        if (_lives[place].expired()) {
            RemoveAt(place);
            continue;
        }
        ReadPosition(place);
        if (_reread[place] == Reread::Once) DropReread(place);
    }
}

void FreeToyRegistry::Query(const glm::vec3& centre, float reach, std::vector<engine::Transform*>& out) {
    _found.clear();
    _grid.Query(centre, reach, _found);
    AppendInOrder(out);
}

void FreeToyRegistry::AppendInOrder(std::vector<engine::Transform*>& out) {
    if (_found.size() <= 1) {
        for (std::uint32_t place : _found) out.push_back(_toys[place]);
        return;
    }
    _ranked.clear();
    for (std::uint32_t place : _found) _ranked.emplace_back(_order[place], place);
    std::sort(_ranked.begin(), _ranked.end());
    for (const auto& [order, place] : _ranked) out.push_back(_toys[place]);
}

void FreeToyRegistry::QueryFrom(std::size_t slot, const glm::vec3& centre, float reach,
                                std::vector<engine::Transform*>& out) {
    if (_toys.empty()) return;
    if (slot >= _clear.size()) _clear.resize(slot + 1);
    ClearCircle& circle = _clear[slot];
    if (circle.valid) {
        // Every toy within reach of the centre would lie within moved + reach of the circle's
        // centre, and there is none there. (NaN or infinite figures fail the test and look.)
        const float dx = centre.x - circle.x;
        const float dz = centre.z - circle.z;
        const float moved = std::sqrt(dx * dx + dz * dz);
        if ((moved + reach) * (1.0f + kClearSlack) + kClearFloor < circle.radius) {
            ++_clearAnswers;
            circle.answered = true;
            return;
        }
        GiveUpCircle(static_cast<std::uint32_t>(slot));
    }
    _found.clear();
    if (!circle.lookWide) {
        // It found toys last time and likely finds some again (a crowd, or a toy it is taking):
        // looking wider would only read more points. It looks wide again once it finds none.
        _grid.Query(centre, reach, _found);
        circle.lookWide = _found.empty();
        AppendInOrder(out);
        return;
    }
    const float wide = reach * kClearLookAhead;
    _grid.Query(centre, wide, _found);
    // The toys within reach, by the same test a query of that reach makes; the nearest of the rest
    // bounds the circle kept free.
    const float reachSqr = reach * reach;
    float nearestSqr = wide * wide;
    std::size_t kept = 0;
    for (const std::uint32_t place : _found) {
        const float dx = _x[place] - centre.x;
        const float dz = _z[place] - centre.z;
        const float sqr = dx * dx + dz * dz;
        if (sqr <= reachSqr) {
            _found[kept++] = place;
        } else if (sqr < nearestSqr) {
            nearestSqr = sqr;
        }
    }
    _found.resize(kept);
    circle.lookWide = kept == 0;
    if (kept == 0 && wide > reach && reach >= 0.0f && std::isfinite(wide) && std::isfinite(centre.x) &&
        std::isfinite(centre.z)) {
        circle.x = centre.x;
        circle.z = centre.z;
        circle.radius = std::sqrt(nearestSqr);
        circle.valid = true;
        circle.answered = false;
        circle.listed = static_cast<std::uint32_t>(_validSlots.size());
        _validSlots.push_back(static_cast<std::uint32_t>(slot));
    }
    AppendInOrder(out);
}

void FreeToyRegistry::CatchUp() {
    for (const std::uint32_t place : _rereadList)
        if (!_lives[place].expired()) ReadPosition(place);
}

void FreeToyRegistry::QueryInListOrder(const glm::vec3& centre, float reach, std::vector<engine::Transform*>& out) {
    _found.clear();
    _grid.Query(centre, reach, _found);
    std::sort(_found.begin(), _found.end());
    for (std::uint32_t place : _found)
        if (!_lives[place].expired()) out.push_back(_toys[place]);
}

engine::Transform* FreeToyRegistry::Nearest(const glm::vec3& from, float minSqr, float maxSqr) const {
    engine::Transform* nearest = nullptr;
    float best = maxSqr;
    std::uint64_t bestOrder = 0;
    const std::size_t count = _toys.size();
    const float* xs = _x.data();
    const float* zs = _z.data();
    // The distance in the water plane is never more than the full one (rounding included), so a toy
    // already farther than the best in the plane cannot win: its transform stays unread.
    auto consider = [&](std::size_t place) {
        const float dx = xs[place] - from.x;
        const float dz = zs[place] - from.z;
        if (dx * dx + dz * dz > best) return;
        if (_lives[place].expired()) return;
        const glm::vec3 d = _toys[place]->position() - from;
        const float s = glm::dot(d, d);
        if (s >= minSqr && (s < best || (s == best && nearest != nullptr && _order[place] < bestOrder))) {
            best = s;
            bestOrder = _order[place];
            nearest = _toys[place];
        }
    };
    // Four toys at a time through the plane test (the same IEEE operations lane by lane); the few
    // that pass go through the whole test one by one, in place order, against the best so far.
    const __m128 fromX = _mm_set1_ps(from.x);
    const __m128 fromZ = _mm_set1_ps(from.z);
    std::size_t place = 0;
    for (; place + 4 <= count; place += 4) {
        const __m128 dx = _mm_sub_ps(_mm_loadu_ps(xs + place), fromX);
        const __m128 dz = _mm_sub_ps(_mm_loadu_ps(zs + place), fromZ);
        const __m128 plane = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dz, dz));
        // Not greater than the best (a NaN distance passes, as in the one-toy test).
        int pass = _mm_movemask_ps(_mm_cmpngt_ps(plane, _mm_set1_ps(best)));
        while (pass != 0) {
            consider(place + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(pass))));
            pass &= pass - 1;
        }
    }
    for (; place < count; ++place) consider(place);
    return nearest;
}

std::size_t FreeToyRegistry::StalePositions() const {
    std::size_t stale = 0;
    for (std::size_t place = 0; place < _toys.size(); ++place) {
        if (_reread[place] != Reread::No || _lives[place].expired()) continue;
        const glm::vec3 p = _toys[place]->position();
        if (!SameBits(p.x, _x[place]) || !SameBits(p.z, _z[place])) ++stale;
    }
    return stale;
}

} // namespace Talvik::PondRush
