#pragma once
// A grid over points of the water plane for "which points lie within r of here" queries, kept up to
// date point by point: its owner adds, moves and takes out points by id (small dense numbers it
// chooses), so points lying still cost nothing from one query round to the next. Cells wrap around a
// table of W x H buckets (cell (x, z) goes to bucket (x mod W, z mod H)), so the cells of one query
// window never share a bucket unless the window is wider than the table, and then each bucket is
// looked at once. Each bucket's points sit together in fixed-size pages taken from one pool, so a
// query reads a few short runs of memory and, once the pool has grown to the most pages ever in use
// (or Reserve made room), nothing allocates.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Talvik::PondRush {

class PointGrid {
public:
    // Empties the grid. cellSize should be at least twice the largest query radius (a query then
    // looks at <= 4 cells); a larger radius only costs time.
    void Reset(float cellSize);
    // Keeps the points, sorted into cells of the new size.
    void SetCellSize(float cellSize);
    // Room for this many points (ids below it) without allocating, whatever cells they fall in.
    void Reserve(std::size_t points);
    float cellSize() const { return _cellSize; }
    std::size_t size() const { return _count; }
    bool Contains(std::uint32_t id) const { return id < _where.size() && _where[id] != kNone; }

    // Adds a point under an id that is not in the grid.
    void Insert(std::uint32_t id, float x, float z);
    // Moves a point that is in the grid (cheap while it stays in its cell).
    void Move(std::uint32_t id, float x, float z);
    // Takes a point out (nothing when the id is not in the grid).
    void Remove(std::uint32_t id);
    // The point known as `from` is known as `to` from now on; `to` must not be in the grid.
    void Rename(std::uint32_t from, std::uint32_t to);

    // Appends the id of every point with (dx)^2 + (dz)^2 <= radius^2, in no particular order.
    void Query(const glm::vec3& centre, float radius, std::vector<std::uint32_t>& out) const;

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;
    static constexpr std::uint32_t kPageEntries = 10; // a page is two cache lines
    static constexpr std::uint32_t kSlotBits = 4;

    struct Entry {
        float x;
        float z;
        std::uint32_t id;
    };
    // All pages of a bucket but its first are full; removal fills the hole from the first page.
    struct Page {
        std::uint32_t next = kNone;
        std::uint32_t count = 0;
        Entry entries[kPageEntries];
    };

    std::int64_t Cell(float coordinate) const;
    // Cell() of a query window's four edges.
    void WindowCells(float xLow, float xHigh, float zLow, float zHigh, std::int64_t& x0, std::int64_t& x1,
                     std::int64_t& z0, std::int64_t& z1) const;
    std::uint32_t Bucket(float x, float z) const;
    std::uint32_t BucketOfCell(std::int64_t cellX, std::int64_t cellZ) const;
    std::uint32_t NewPage();
    void Add(std::uint32_t bucket, const Entry& entry);
    void Take(std::uint32_t bucket, std::uint32_t where);
    Entry& At(std::uint32_t where) { return _pages[where >> kSlotBits].entries[where & ((1u << kSlotBits) - 1)]; }
    void Rehash(std::size_t buckets, float cellSize);
    void SetShape(std::size_t buckets);

    float _cellSize = 1.0f;
    float _inverseCell = 1.0f;
    // The table is (_maskX + 1) buckets wide and (_maskZ + 1) deep; a bucket is column | row << _shiftZ.
    std::uint32_t _maskX = 0;
    std::uint32_t _maskZ = 0;
    std::uint32_t _shiftZ = 0;
    std::size_t _count = 0;
    std::vector<std::uint32_t> _heads; // bucket -> its first page, or kNone
    std::vector<Page> _pages;
    std::uint32_t _freePages = kNone;  // pages given back, chained through `next`
    std::vector<std::uint32_t> _where; // id -> page << kSlotBits | slot, or kNone
    std::vector<Entry> _scratch;       // the points while they are sorted anew
};

} // namespace Talvik::PondRush
