#pragma once
// Broad phase for the water plane: boxes in x-z are bucketed into a hashed uniform grid, rebuilt from
// scratch whenever the owner asks. Storage is reused, so steady rebuilds do not allocate.
#include "engine/physics/Geometry.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class SpatialHash {
public:
    explicit SpatialHash(float cellSize) : _cell(cellSize > 0.0f ? cellSize : 4.0f), _inv(1.0f / _cell) {}

    // Replaces the content with boxes[0..n); ids are their indexes.
    void Build(const std::vector<Aabb2>& boxes, std::size_t count);

    // Calls fn(index) once for every stored box overlapping query, in a fixed order.
    template <class F>
    void Query(const Aabb2& query, F&& fn) {
        if (_count == 0) return;
        if (++_stamp == 0) {
            std::fill(_stamps.begin(), _stamps.end(), 0u);
            _stamp = 1;
        }
        for (std::uint32_t id : _big) Visit(id, query, fn);
        int x0, z0, x1, z1;
        if (!CellRange(query, x0, z0, x1, z1) || CellsIn(x0, z0, x1, z1) > kMaxQueryCells) {
            for (std::uint32_t id = 0; id < _count; ++id) Visit(id, query, fn);
            return;
        }
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const std::uint32_t b = Bucket(x, z);
                for (std::uint32_t i = _start[b]; i < _start[b + 1]; ++i) Visit(_items[i], query, fn);
            }
    }

private:
    static constexpr long kMaxItemCells = 64;
    static constexpr long kMaxQueryCells = 256;

    template <class F>
    void Visit(std::uint32_t id, const Aabb2& query, F& fn) {
        if (_stamps[id] == _stamp) return;
        _stamps[id] = _stamp;
        if ((*_boxes)[id].Overlaps(query)) fn(id);
    }
    // The cell index floor(v) of a cell coordinate well inside the int range, without the library's
    // floor: truncation, one lower for negative fractions.
    static int FloorCell(float v) {
        const int i = static_cast<int>(v);
        return v < static_cast<float>(i) ? i - 1 : i;
    }
    bool CellRange(const Aabb2& box, int& x0, int& z0, int& x1, int& z1) const {
        const float lim = 1.0e9f;
        const float fx0 = box.min.x * _inv, fz0 = box.min.y * _inv;
        const float fx1 = box.max.x * _inv, fz1 = box.max.y * _inv;
        // Non-finite or absurd boxes are not bucketed; they are checked on every query instead.
        if (!(std::fabs(fx0) < lim && std::fabs(fz0) < lim && std::fabs(fx1) < lim && std::fabs(fz1) < lim))
            return false;
        x0 = FloorCell(fx0);
        z0 = FloorCell(fz0);
        x1 = FloorCell(fx1);
        z1 = FloorCell(fz1);
        return x0 <= x1 && z0 <= z1;
    }
    static long CellsIn(int x0, int z0, int x1, int z1) {
        return (static_cast<long>(x1) - x0 + 1) * (static_cast<long>(z1) - z0 + 1);
    }
    std::uint32_t Bucket(int x, int z) const {
        const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
        return h & _mask;
    }

    float _cell;
    float _inv;  // 1 / _cell
    const std::vector<Aabb2>* _boxes = nullptr;
    std::uint32_t _count = 0;
    std::uint32_t _mask = 0;
    std::vector<std::uint32_t> _start;
    std::vector<std::uint32_t> _items;
    std::vector<std::uint32_t> _big;
    std::vector<std::uint32_t> _cursor;
    std::vector<std::uint32_t> _stamps;
    std::uint32_t _stamp = 0;
};

} // namespace engine::physics_detail
