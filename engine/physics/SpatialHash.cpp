/*
 * Rebuilds the hashed grid by a counting sort, so that the ids of bucket b lie together in _items
 * from _start[b] up to _start[b + 1]. The boxes are not copied: queries read them through the
 * stored pointer, so the vector must outlive them.
 */
#include "engine/physics/SpatialHash.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

void SpatialHash::Build(const std::vector<Aabb2>& boxes, std::size_t count) {
    _boxes = &boxes;
    _count = static_cast<std::uint32_t>(count);
    // A power of two lets Bucket mask instead of divide, with at least two buckets per box: 100
    // boxes get 256.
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
    // Filling advances a copy, since queries still need the starts.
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
