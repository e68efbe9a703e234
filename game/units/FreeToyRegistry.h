#pragma once
// The toys lying free in the water, kept for the per-tick reach sweep: their water-plane positions
// side by side (one array per coordinate), a point grid over them kept up to date toy by toy, and
// each toy's registration number. A toy's position is written only when the registry is told the toy
// may have moved: when it registers (its spawner may still place it in the same tick), when a magnet
// takes it (re-read before every sweep until it leaves), or through Moved(). Heights are not kept:
// reach is measured in the water plane, so a toy rising from below the surface has not moved.
//
// Removal swaps the last toy into the hole, so the lists are in no particular order; whatever must
// see the toys in the order they registered sorts by registration number (Query does).
#include "game/units/PointGrid.h"
#include "game/units/PointerIndex.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace Talvik::PondRush {

class FreeToyRegistry {
public:
    void Clear();
    // Room for this many free toys: adding, moving, removing and querying up to it allocates nothing.
    void Reserve(std::size_t toys);

    // A toy already here keeps its place and number; its position is read again at the next Refresh.
    void Add(engine::Transform& toy);
    // Constant time. False when the toy was not here.
    bool Remove(engine::Transform& toy);
    bool Contains(const engine::Transform& toy) const { return _index.Find(&toy) != PointerIndex::kNone; }
    // Contains, for a toy about to be used: one destroyed without telling the registry is dropped.
    bool ContainsLive(const engine::Transform& toy);
    // The toy's position is read again at the next Refresh.
    void Moved(engine::Transform& toy);
    // The toy moves on its own for a while: its position is read again at every Refresh while it is here.
    void Watch(engine::Transform& toy);
    // Nothing moves the toy any more: its position is read once more at the next Refresh, then no more.
    void Unwatch(engine::Transform& toy);

    // Reads the positions of the toys that may have moved and sizes the grid's cells for the largest
    // reach of the coming queries. Run once before a round of queries.
    void Refresh(float maxReach);
    // Appends every toy with (dx)^2 + (dz)^2 <= reach^2, in registration order.
    void Query(const glm::vec3& centre, float reach, std::vector<engine::Transform*>& out);
    // Query for a caller that asks again and again from a place that moves a little each time (a
    // head, once per sweep): it answers the same, but remembers, under `slot`, a circle it found free
    // of toys, and answers "none" without looking while the reach stays inside it and no toy has
    // moved or come into it.
    void QueryFrom(std::size_t slot, const glm::vec3& centre, float reach, std::vector<engine::Transform*>& out);
    // Room for this many QueryFrom slots without allocating.
    void ReserveSlots(std::size_t slots) {
        _clear.reserve(slots);
        _validSlots.reserve(slots);
    }
    // How many QueryFrom calls a kept free circle answered without looking.
    std::size_t answersFromClearCircles() const { return _clearAnswers; }

    // For queries between sweeps (magnets, bots): reads again the positions of the toys that may have
    // moved, as Refresh does, but keeps every mark and every toy for the next Refresh, so the sweep
    // sees the registry exactly as it would have without this call.
    void CatchUp();
    // After CatchUp: appends every live toy with (dx)^2 + (dz)^2 <= reach^2 in the order of toys().
    void QueryInListOrder(const glm::vec3& centre, float reach, std::vector<engine::Transform*>& out);
    // After CatchUp: the live toy with minSqr <= dot(d, d) < maxSqr (d = its position - from, in
    // three dimensions) nearest to `from`, of two at the same distance the lower number; nullptr if none.
    engine::Transform* Nearest(const glm::vec3& from, float minSqr, float maxSqr) const;

    std::size_t size() const { return _toys.size(); }
    const std::vector<engine::Transform*>& toys() const { return _toys; }
    // Parallel to toys(): lower numbers registered earlier.
    const std::vector<std::uint64_t>& order() const { return _order; }
    // Toys whose kept position differs from their transform's, leaving out those the next Refresh
    // reads again: anything above zero means a toy moved without the registry being told.
    std::size_t StalePositions() const;

private:
    static constexpr std::uint32_t kNone = PointerIndex::kNone;
    enum class Reread : std::uint8_t { No, Once, Always };

    void ReadPosition(std::uint32_t place);
    // A kept position was written: free circles that might now hold it are given up.
    void Placed(float x, float z);
    // Appends the found places within reach in registration order.
    void AppendInOrder(std::vector<engine::Transform*>& out);
    void SetReread(std::uint32_t place, Reread how);
    void DropReread(std::uint32_t place);
    void RemoveAt(std::uint32_t place);

    std::vector<engine::Transform*> _toys;
    std::vector<std::weak_ptr<const bool>> _lives;
    std::vector<float> _x;
    std::vector<float> _z;
    std::vector<std::uint64_t> _order;
    std::vector<Reread> _reread;
    std::vector<std::uint32_t> _rereadPlace; // place in _rereadList, or kNone
    std::vector<std::uint32_t> _rereadList;  // places read again at the next Refresh
    std::uint64_t _nextOrder = 0;
    PointerIndex _index;
    PointGrid _grid;
    bool _gridSized = false;
    std::vector<std::uint32_t> _found;
    // QueryFrom's circles, by slot: no kept toy position lies within `radius` of (x, z).
    struct ClearCircle {
        float x = 0.0f;
        float z = 0.0f;
        float radius = 0.0f;
        bool valid = false;
        bool lookWide = true;      // the slot's next query looks wider than its reach
        bool answered = false;     // the circle answered a query since it was found
        std::uint32_t listed = 0;  // its place in _validSlots while valid
    };
    std::vector<ClearCircle> _clear;
    std::vector<std::uint32_t> _validSlots; // the slots whose circle is valid
    void GiveUpCircle(std::uint32_t slot);
    std::size_t _clearAnswers = 0;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> _ranked;
};

} // namespace Talvik::PondRush
