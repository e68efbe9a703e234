#pragma once
// A hashed grid over points of the water plane, rebuilt from scratch each time (counting sort), for
// "which points lie within r of here" queries. Its lists keep their capacity between builds, so a
// rebuild with no more points than before does not allocate.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Talvik::PondRush {

class PointGrid {
public:
    // cellSize should be at least twice the largest query radius (a query then looks at <= 4 cells).
    void Build(const glm::vec3* points, std::size_t count, float cellSize);
    // Appends to out, in increasing order, the index of every point with (dx)^2 + (dz)^2 <= radius^2.
    void Query(const glm::vec3& centre, float radius, std::vector<std::uint32_t>& out) const;

    std::size_t size() const { return _count; }

private:
    std::uint32_t Bucket(std::int64_t cellX, std::int64_t cellZ) const;
    std::int64_t Cell(float coordinate) const;

    const glm::vec3* _points = nullptr;
    std::size_t _count = 0;
    float _inverseCell = 1.0f;
    std::uint32_t _mask = 0;
    std::vector<std::uint32_t> _bucketStart; // bucket b holds _entries[_bucketStart[b] .. _bucketStart[b + 1])
    std::vector<std::uint32_t> _entries;     // point indices, ascending within each bucket
    std::vector<std::uint32_t> _cursor;
};

} // namespace Talvik::PondRush
