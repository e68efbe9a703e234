#pragma once
// The toy registry: free toys, every agent's tail, and the collectors (agents). Once per physics
// tick the match runs CheckCollisions(): heads near free toys collect them, heads near a foreign
// tail die. Contacts are plain distances in the water plane, not physics contacts, so the result
// does not depend on collider overlap order.
//
// A running match allocates nothing here: ReserveForMatch, run when the level is set up, gives the
// free list, the reach lists, every tail and the contact list room for many times the toys the level
// starts with, and each registered collector brings a tail entry of its own, kept spare until its
// first toy. Lists that outgrow that room (a level far busier than the authored ones) still grow,
// and then allocate.
#include "engine/core/WeakRef.h"
#include "game/units/FreeToyRegistry.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Talvik::PondRush {

class DeathMatchAgent;
class DeathMatchController;
class SnakeHead;

class ToysController {
public:
    class ICollector {
    public:
        virtual ~ICollector() = default;
        // Told about every toy any collector collects (collectable: the toy, collector: the head).
        virtual void OnToyCollected(engine::Transform& collectable, engine::Transform& collector) = 0;
        // The collector's root object; the sweep reads the agent, its mover and its position there.
        virtual engine::GameObject& GetSceneObject() const = 0;
    };

    // Receives the tail contacts.
    DeathMatchController* dmController = nullptr;

    // Empties every list (a new game scene starts).
    void OnAwake();
    // The level is set up: room in every list for the toys the match will bring (a multiple of those
    // there are now). Only ever grows the room.
    void ReserveForMatch();

    // A toy lies free in the water (created free, or freed when its unit died).
    void RegisterToy(engine::Transform& toy);
    // A free toy will move on its own for a while (a magnet pulls it): the sweep reads its position
    // again every tick until it leaves the free list.
    void WatchToy(engine::Transform& toy);
    // The pull has ended (the magnet let go): read once more, then only when told again.
    void UnwatchToy(engine::Transform& toy);
    // A free toy was put somewhere else: the next sweep reads its position again.
    void ToyMoved(engine::Transform& toy);
    // The toy is being destroyed: out of the free list or its owner's tail (ownerId: the agent whose
    // tail holds it; -1 looks through every tail). Neither pass checks toys' lives, so a toy must say
    // when it goes away (DMToy does).
    void ForgetToy(engine::Transform& toy, int ownerId = -1);
    void RegisterCollector(ICollector& collector);
    // Removes the collector and its tail entries; the toys are freed by the unit's tail.
    void UnregisterCollector(ICollector& collector);

    // The free toys, in no particular order (a collection moves the last one into the gap).
    const std::vector<engine::Transform*>& GetIdleToys() const { return _free.toys(); }
    // Parallel to GetIdleToys(): each free toy's registration number, lower for earlier (a toy freed
    // again counts from its new registration). Ties between free toys go to the lower number.
    const std::vector<std::uint64_t>& GetIdleOrder() const { return _free.order(); }
    // The free toys in registration order.
    void CopyIdleToysInOrder(std::vector<engine::Transform*>& out) const;
    bool IsIdle(const engine::Transform& toy) const { return _free.Contains(toy); }
    // Free toys whose kept position is not where the toy is, though nothing told the registry it
    // might have moved (0 unless some code moves free toys behind its back).
    std::size_t CountStaleIdlePositions() const { return _free.StalePositions(); }
    // Reach queries of the sweep that a head's kept free circle answered without looking at the grid.
    std::size_t CountClearCircleAnswers() const { return _free.answersFromClearCircles(); }

    // Between sweeps (magnets, bots), with positions read where the toys are now. The free toys
    // within reach of `centre` in the water plane, in the order of GetIdleToys(); the list is the
    // registry's own and holds until the next call.
    const std::vector<engine::Transform*>& IdleToysWithin(const glm::vec3& centre, float reach);
    // The free toy nearest to `from` with minSqr <= dot(d, d) < maxSqr (d = toy - from), of two at
    // the same distance the one registered first; nullptr when there is none.
    engine::Transform* NearestIdleToy(const glm::vec3& from, float minSqr, float maxSqr);

    // Free toys first, then tails.
    void CheckCollisions();
    // The first half of CheckToys, without collecting: every free toy within each collector's reach,
    // by collector index (registration order), each list in the toys' registration order.
    void FindToysInReach();
    const std::vector<std::vector<engine::Transform*>>& toysInReach() const { return _toysToCollect; }
    void CheckToys();
    void CheckTails();

    // A free toy joins the collector's tail, with power, sound and colour.
    void CollectToy(engine::Transform& toy, engine::Transform& collector);
    // A toy joins a tail without collection effects (ring spawns).
    void InsertToy(int collectorId, engine::Transform& toy);

    // The agent's tail as the registry sees it; nullptr when the agent has no tail entry.
    const std::vector<engine::Transform*>* GetTailToys(int agentId) const;
    // The water-plane points (x, z) the last tail pass took for those toys, in the same order.
    const std::vector<glm::vec2>* GetTailPoints(int agentId) const;
    std::size_t GetCollectorsCount() const { return _collectors.size(); }
    bool IsRegistered(const ICollector& collector) const;

    // 0.5 + mover radius x the collector's local x scale.
    static float Reach(DeathMatchAgent& agent);

private:
    struct Collector {
        ICollector* collector = nullptr;
        DeathMatchAgent* agent = nullptr;
        engine::Transform* transform = nullptr;
    };

    FreeToyRegistry _free;
    // Each agent's tail toys with their water-plane positions (x, z), refreshed at the start of each
    // tail pass. The toys are in the order of the head's tail, so that the pass can take the positions
    // the head placed them at.
    struct Tail {
        std::vector<engine::Transform*> toys;
        std::vector<glm::vec2> positions;
        engine::WeakRef<SnakeHead> head; // the agent's, once known
        // Water-plane bounds of the positions: a head farther than its reach from them skips the tail.
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    std::map<int, Tail> _tailToys;
    // Tail entries made for registered collectors and not in use yet (or freed by a unit's death):
    // a unit's first toy, and a unit's death, move a map entry without allocating.
    std::vector<std::map<int, Tail>::node_type> _spareTails;
    std::size_t _tailRoom = 128; // what a new or spare tail reserves: one allocation per tail, not one per doubling
    std::vector<std::pair<int, Tail*>> _tailList; // the tail pass's list of non-empty tails

    void AddTail(int agentId, engine::Transform& toy, bool atFront = false);
    SnakeHead* HeadOf(int agentId) const;
    DeathMatchAgent* AgentOf(engine::Transform& collector) const;
    void ReserveTail(Tail& tail) const;
    static void RefreshTailPositions(Tail& tail);

    std::vector<Collector> _collectors;
    std::vector<std::pair<int, int>> _collisions;
    // Indexed by collector index; the inner lists keep their capacity between ticks.
    std::vector<std::vector<engine::Transform*>> _toysToCollect;
    std::vector<engine::Transform*> _within; // IdleToysWithin's answer
    void CatchUpIdlePositions();
};

} // namespace Talvik::PondRush
