#include "engine/physics/SpatialHash.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

// The cell index floor(v) of a cell coordinate well inside the int range, without the library's
// floor: truncation, one lower for negative fractions.
int FloorCell(float v) {
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

} // namespace

bool SpatialHash::CellRange(const Aabb2& box, int& x0, int& z0, int& x1, int& z1) const {
    const float lim = 1.0e9f;
    const float fx0 = box.min.x * _inv, fz0 = box.min.y * _inv;
    const float fx1 = box.max.x * _inv, fz1 = box.max.y * _inv;
    // Non-finite or absurd boxes are not bucketed; they are checked on every query instead.
    if (!(std::fabs(fx0) < lim && std::fabs(fz0) < lim && std::fabs(fx1) < lim && std::fabs(fz1) < lim)) return false;
    x0 = FloorCell(fx0);
    z0 = FloorCell(fz0);
    x1 = FloorCell(fx1);
    z1 = FloorCell(fz1);
    return x0 <= x1 && z0 <= z1;
}

void SpatialHash::Build(const std::vector<Aabb2>& boxes, std::size_t count) {
    _boxes = &boxes;
    _count = static_cast<std::uint32_t>(count);
    std::uint32_t buckets = 64;
    while (buckets < 2 * _count) buckets *= 2;
    _mask = buckets - 1;
    _start.assign(buckets + 1, 0u);
    _big.clear();
    if (_stamps.size() < _count) _stamps.resize(_count, 0u);
    std::fill(_stamps.begin(), _stamps.begin() + _count, 0u);
    _stamp = 0;

    // Counting sort: count the entries of every bucket, turn counts into starts, then fill.
    std::size_t total = 0;
    for (std::uint32_t id = 0; id < _count; ++id) {
        int x0, z0, x1, z1;
        if (!CellRange(boxes[id], x0, z0, x1, z1) || CellsIn(x0, z0, x1, z1) > kMaxItemCells) continue;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                ++_start[Bucket(x, z) + 1];
                ++total;
            }
    }
    for (std::uint32_t b = 0; b < buckets; ++b) _start[b + 1] += _start[b];
    if (_items.size() < total) _items.resize(total);
    _cursor.assign(_start.begin(), _start.end() - 1);
    for (std::uint32_t id = 0; id < _count; ++id) {
        int x0, z0, x1, z1;
        if (!CellRange(boxes[id], x0, z0, x1, z1) || CellsIn(x0, z0, x1, z1) > kMaxItemCells) {
            _big.push_back(id);
            continue;
        }
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) _items[_cursor[Bucket(x, z)]++] = id;
    }
}

} // namespace engine::physics_detail
