#include "game/units/PointGrid.h"

#include <algorithm>
#include <cmath>

namespace Talvik::PondRush {

namespace {
// Cells beyond this are folded together; only the hash is affected, never the exact distance test.
constexpr float kMaxCell = 1.0e9f;
} // namespace

std::int64_t PointGrid::Cell(float coordinate) const {
    const float cell = std::floor(coordinate * _inverseCell);
    if (!(cell > -kMaxCell)) return static_cast<std::int64_t>(-kMaxCell); // also catches NaN
    if (cell > kMaxCell) return static_cast<std::int64_t>(kMaxCell);
    return static_cast<std::int64_t>(cell);
}

std::uint32_t PointGrid::Bucket(std::int64_t cellX, std::int64_t cellZ) const {
    const auto x = static_cast<std::uint64_t>(cellX) * 73856093u;
    const auto z = static_cast<std::uint64_t>(cellZ) * 19349663u;
    return static_cast<std::uint32_t>((x ^ z) & _mask);
}

void PointGrid::Build(const glm::vec3* points, std::size_t count, float cellSize) {
    _points = points;
    _count = count;
    _inverseCell = cellSize > 0.0f ? 1.0f / cellSize : 1.0f;
    std::uint32_t buckets = 16;
    while (buckets < count) buckets <<= 1;
    _mask = buckets - 1;

    _bucketStart.assign(buckets + 1, 0);
    _cursor.resize(buckets);
    _entries.resize(count);
    for (std::size_t i = 0; i < count; ++i) ++_bucketStart[Bucket(Cell(points[i].x), Cell(points[i].z)) + 1];
    for (std::uint32_t b = 0; b < buckets; ++b) _bucketStart[b + 1] += _bucketStart[b];
    std::copy(_bucketStart.begin(), _bucketStart.end() - 1, _cursor.begin());
    for (std::size_t i = 0; i < count; ++i)
        _entries[_cursor[Bucket(Cell(points[i].x), Cell(points[i].z))]++] = static_cast<std::uint32_t>(i);
}

void PointGrid::Query(const glm::vec3& centre, float radius, std::vector<std::uint32_t>& out) const {
    if (_count == 0 || !(radius >= 0.0f)) return;
    const std::size_t first = out.size();
    const float radiusSqr = radius * radius;
    // A hair wider than the radius, so rounding at a cell border never hides a point.
    const float margin = radius * 1.0e-5f + 1.0e-6f;
    const std::int64_t x0 = Cell(centre.x - radius - margin), x1 = Cell(centre.x + radius + margin);
    const std::int64_t z0 = Cell(centre.z - radius - margin), z1 = Cell(centre.z + radius + margin);

    // Distinct cells may share a bucket: visit each bucket once so no point is reported twice.
    constexpr int kMaxVisited = 16;
    std::uint32_t visited[kMaxVisited];
    int visitedCount = 0;
    bool overflow = false;
    for (std::int64_t cx = x0; cx <= x1 && !overflow; ++cx) {
        for (std::int64_t cz = z0; cz <= z1; ++cz) {
            const std::uint32_t b = Bucket(cx, cz);
            if (std::find(visited, visited + visitedCount, b) != visited + visitedCount) continue;
            if (visitedCount == kMaxVisited) {
                overflow = true;
                break;
            }
            visited[visitedCount++] = b;
            for (std::uint32_t k = _bucketStart[b]; k < _bucketStart[b + 1]; ++k) {
                const glm::vec3& p = _points[_entries[k]];
                const float dx = p.x - centre.x;
                const float dz = p.z - centre.z;
                if (dx * dx + dz * dz <= radiusSqr) out.push_back(_entries[k]);
            }
        }
    }
    if (overflow) {
        // A radius far larger than the cells: fall back to looking at every point.
        out.resize(first);
        for (std::size_t i = 0; i < _count; ++i) {
            const float dx = _points[i].x - centre.x;
            const float dz = _points[i].z - centre.z;
            if (dx * dx + dz * dz <= radiusSqr) out.push_back(static_cast<std::uint32_t>(i));
        }
        return;
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

} // namespace Talvik::PondRush
