#include "game/units/PointGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <emmintrin.h>

namespace Talvik::PondRush {

namespace {
// Cells beyond this are folded together; only the hash is affected, never the exact distance test.
constexpr float kMaxCell = 1.0e9f;
constexpr std::size_t kMinBuckets = 16;
} // namespace

std::int64_t PointGrid::Cell(float coordinate) const {
    const float cell = std::floor(coordinate * _inverseCell);
    if (!(cell > -kMaxCell)) return static_cast<std::int64_t>(-kMaxCell); // also catches NaN
    if (cell > kMaxCell) return static_cast<std::int64_t>(kMaxCell);
    return static_cast<std::int64_t>(cell);
}

void PointGrid::WindowCells(float xLow, float xHigh, float zLow, float zHigh, std::int64_t& x0, std::int64_t& x1,
                            std::int64_t& z0, std::int64_t& z1) const {
    // Cell() of the four coordinates at once. Clamping before the floor gives the same cells as
    // clamping after it (floor is monotonic and the bounds are whole numbers); maxps takes the bound
    // for a NaN, as Cell() does. Within the bounds the truncation to int32 is exact, and floor is the
    // truncation less one where it rounded up.
    const __m128 scaled = _mm_mul_ps(_mm_setr_ps(xLow, xHigh, zLow, zHigh), _mm_set1_ps(_inverseCell));
    const __m128 clamped = _mm_min_ps(_mm_max_ps(scaled, _mm_set1_ps(-kMaxCell)), _mm_set1_ps(kMaxCell));
    const __m128i truncated = _mm_cvttps_epi32(clamped);
    const __m128 roundedUp = _mm_cmpgt_ps(_mm_cvtepi32_ps(truncated), clamped);
    // The comparison's all-ones lanes are -1 as integers.
    const __m128i cells = _mm_add_epi32(truncated, _mm_castps_si128(roundedUp));
    alignas(16) std::int32_t out[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(out), cells);
    x0 = out[0];
    x1 = out[1];
    z0 = out[2];
    z1 = out[3];
}

std::uint32_t PointGrid::BucketOfCell(std::int64_t cellX, std::int64_t cellZ) const {
    const auto column = static_cast<std::uint32_t>(static_cast<std::uint64_t>(cellX) & _maskX);
    const auto row = static_cast<std::uint32_t>(static_cast<std::uint64_t>(cellZ) & _maskZ);
    return column | row << _shiftZ;
}

void PointGrid::SetShape(std::size_t buckets) {
    // A power of two, split as evenly as it goes: 2^k buckets are 2^ceil(k/2) wide.
    const auto bits = static_cast<std::uint32_t>(std::countr_zero(buckets));
    _shiftZ = (bits + 1) / 2;
    _maskX = (1u << _shiftZ) - 1;
    _maskZ = (1u << (bits - _shiftZ)) - 1;
}

std::uint32_t PointGrid::Bucket(float x, float z) const { return BucketOfCell(Cell(x), Cell(z)); }

void PointGrid::Reset(float cellSize) {
    _count = 0;
    _pages.clear();
    _freePages = kNone;
    std::fill(_where.begin(), _where.end(), kNone);
    _cellSize = cellSize > 0.0f ? cellSize : 1.0f;
    _inverseCell = 1.0f / _cellSize;
    _heads.assign(std::max(_heads.size(), kMinBuckets), kNone);
    SetShape(_heads.size());
}

void PointGrid::Reserve(std::size_t points) {
    std::size_t buckets = std::max(_heads.size(), kMinBuckets);
    while (buckets < points) buckets *= 2;
    _heads.reserve(buckets);
    // Every bucket holds full pages and at most one part-filled page.
    _pages.reserve(points / kPageEntries + std::min(points, buckets) + 1);
    _where.reserve(points);
    _scratch.reserve(points);
}

void PointGrid::SetCellSize(float cellSize) {
    if (!(cellSize > 0.0f)) cellSize = 1.0f;
    if (cellSize == _cellSize) return;
    Rehash(std::max(_heads.size(), kMinBuckets), cellSize);
}

void PointGrid::Rehash(std::size_t buckets, float cellSize) {
    _scratch.clear();
    for (std::uint32_t head : _heads)
        for (std::uint32_t p = head; p != kNone; p = _pages[p].next)
            _scratch.insert(_scratch.end(), _pages[p].entries, _pages[p].entries + _pages[p].count);
    _pages.clear();
    _freePages = kNone;
    _heads.assign(buckets, kNone);
    SetShape(buckets);
    _cellSize = cellSize;
    _inverseCell = 1.0f / cellSize;
    for (const Entry& e : _scratch) Add(Bucket(e.x, e.z), e);
}

std::uint32_t PointGrid::NewPage() {
    if (_freePages != kNone) {
        const std::uint32_t p = _freePages;
        _freePages = _pages[p].next;
        return p;
    }
    _pages.emplace_back();
    return static_cast<std::uint32_t>(_pages.size() - 1);
}

void PointGrid::Add(std::uint32_t bucket, const Entry& entry) {
    std::uint32_t head = _heads[bucket];
    if (head == kNone || _pages[head].count == kPageEntries) {
        const std::uint32_t page = NewPage();
        _pages[page].next = head;
        _pages[page].count = 0;
        _heads[bucket] = head = page;
    }
    Page& page = _pages[head];
    const std::uint32_t slot = page.count++;
    page.entries[slot] = entry;
    _where[entry.id] = head << kSlotBits | slot;
}

void PointGrid::Take(std::uint32_t bucket, std::uint32_t where) {
    const std::uint32_t headIndex = _heads[bucket];
    Page& head = _pages[headIndex];
    const std::uint32_t lastWhere = headIndex << kSlotBits | (head.count - 1);
    if (where != lastWhere) {
        const Entry& last = head.entries[head.count - 1];
        At(where) = last;
        _where[last.id] = where;
    }
    if (--head.count == 0) {
        _heads[bucket] = head.next;
        head.next = _freePages;
        _freePages = headIndex;
    }
}

void PointGrid::Insert(std::uint32_t id, float x, float z) {
    if (id >= _where.size()) _where.resize(static_cast<std::size_t>(id) + 1, kNone);
    if (_where[id] != kNone) {
        Move(id, x, z);
        return;
    }
    if (_heads.empty()) Reset(_cellSize);
    // Grow the table with the points, so distinct cells seldom share a bucket.
    if (_count + 1 > _heads.size()) Rehash(_heads.size() * 2, _cellSize);
    Add(Bucket(x, z), Entry{x, z, id});
    ++_count;
}

void PointGrid::Move(std::uint32_t id, float x, float z) {
    if (!Contains(id)) return;
    const std::uint32_t where = _where[id];
    Entry& e = At(where);
    const std::uint32_t from = Bucket(e.x, e.z);
    const std::uint32_t to = Bucket(x, z);
    if (from == to) {
        e.x = x;
        e.z = z;
        return;
    }
    Take(from, where);
    Add(to, Entry{x, z, id});
}

void PointGrid::Remove(std::uint32_t id) {
    if (!Contains(id)) return;
    const std::uint32_t where = _where[id];
    const Entry& e = At(where);
    Take(Bucket(e.x, e.z), where);
    _where[id] = kNone;
    --_count;
}

void PointGrid::Rename(std::uint32_t from, std::uint32_t to) {
    if (!Contains(from) || from == to) return;
    if (to >= _where.size()) _where.resize(static_cast<std::size_t>(to) + 1, kNone);
    const std::uint32_t where = _where[from];
    At(where).id = to;
    _where[to] = where;
    _where[from] = kNone;
}

void PointGrid::Query(const glm::vec3& centre, float radius, std::vector<std::uint32_t>& out) const {
    if (_count == 0 || !(radius >= 0.0f)) return;
    const float radiusSqr = radius * radius;
    // A hair wider than the radius, so rounding at a cell border never hides a point.
    const float margin = radius * 1.0e-5f + 1.0e-6f;
    std::int64_t x0, x1, z0, z1;
    WindowCells(centre.x - radius - margin, centre.x + radius + margin, centre.z - radius - margin,
                centre.z + radius + margin, x0, x1, z0, z1);
    // A window wider than the table covers each of its columns (rows) once.
    const auto columns = static_cast<std::uint32_t>(std::min<std::int64_t>(x1 - x0 + 1, std::int64_t{_maskX} + 1));
    const auto rows = static_cast<std::uint32_t>(std::min<std::int64_t>(z1 - z0 + 1, std::int64_t{_maskZ} + 1));
    const auto column0 = static_cast<std::uint32_t>(static_cast<std::uint64_t>(x0));
    const auto row0 = static_cast<std::uint32_t>(static_cast<std::uint64_t>(z0));

    for (std::uint32_t i = 0; i < columns; ++i) {
        const std::uint32_t column = (column0 + i) & _maskX;
        for (std::uint32_t j = 0; j < rows; ++j) {
            const std::uint32_t bucket = column | ((row0 + j) & _maskZ) << _shiftZ;
            for (std::uint32_t p = _heads[bucket]; p != kNone; p = _pages[p].next) {
                const Page& page = _pages[p];
                for (std::uint32_t k = 0; k < page.count; ++k) {
                    const Entry& e = page.entries[k];
                    const float dx = e.x - centre.x;
                    const float dz = e.z - centre.z;
                    if (dx * dx + dz * dz <= radiusSqr) out.push_back(e.id);
                }
            }
        }
    }
}

} // namespace Talvik::PondRush
