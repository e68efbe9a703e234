#include "game/units/ToysController.h"

#include "engine/physics/CharacterMover.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchController.h"
#include "game/units/DMToy.h"
#include "game/units/SiblingPlacement.h"
#include "game/units/SnakeHead.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include <immintrin.h>

namespace Talvik::PondRush {

namespace {

// Ring spawns, top-ups and freed tails bring a match to about seven times the toys its level starts
// with (the most seen over every authored level and several seeds); the room is more than twice that.
constexpr std::size_t kRoomPerStartToy = 16;
// Room for the free list at least, and for one tail or one reach list at most: a stress level with
// tens of thousands of toys and hundreds of units lets those lists grow rather than reserving
// toys x units.
constexpr std::size_t kMinRoom = 1024;
constexpr std::size_t kMaxListRoom = 4096;

bool WithinReach(const glm::vec3& head, const glm::vec2& point, float reachSqr) {
    const float dx = point.x - head.x;
    const float dz = point.y - head.z;
    return dx * dx + dz * dz <= reachSqr;
}

} // namespace

void ToysController::OnAwake() {
    _free.Clear();
    _tailToys.clear();
    _spareTails.clear();
    _collectors.clear();
    _collisions.clear();
    _toysToCollect.clear();
}

void ToysController::ReserveForMatch() {
    std::size_t held = _free.size();
    for (const auto& [id, tail] : _tailToys) held += tail.toys.size();
    const std::size_t room = std::max(held * kRoomPerStartToy, kMinRoom);
    _free.Reserve(room);
    _tailRoom = std::max(_tailRoom, std::min(room, kMaxListRoom));
    for (auto& [id, tail] : _tailToys) ReserveTail(tail);
    for (auto& node : _spareTails) ReserveTail(node.mapped());
    const std::size_t collectors = _collectors.size();
    if (_toysToCollect.size() < collectors) _toysToCollect.resize(collectors);
    for (auto& list : _toysToCollect) list.reserve(_tailRoom);
    _tailList.reserve(collectors);
    _within.reserve(room);
    // At most one contact per head and foreign tail.
    _collisions.reserve(collectors * collectors);
}

void ToysController::ReserveTail(Tail& tail) const {
    tail.toys.reserve(_tailRoom);
    tail.positions.reserve(_tailRoom);
}

void ToysController::RegisterToy(engine::Transform& toy) { _free.Add(toy); }

void ToysController::WatchToy(engine::Transform& toy) { _free.Watch(toy); }

void ToysController::UnwatchToy(engine::Transform& toy) { _free.Unwatch(toy); }

void ToysController::ToyMoved(engine::Transform& toy) { _free.Moved(toy); }

void ToysController::ForgetToy(engine::Transform& toy, int ownerId) {
    if (_free.Remove(toy)) return;
    auto dropFrom = [&](Tail& tail) {
        auto it = std::find(tail.toys.begin(), tail.toys.end(), &toy);
        if (it == tail.toys.end()) return false;
        tail.toys.erase(it);
        return true;
    };
    if (ownerId >= 0) {
        // Its owner's tail goes before its toys when a unit dies or its scene unloads.
        auto it = _tailToys.find(ownerId);
        if (it == _tailToys.end() || dropFrom(it->second)) return;
    }
    for (auto& entry : _tailToys)
        if (dropFrom(entry.second)) return;
}

void ToysController::CopyIdleToysInOrder(std::vector<engine::Transform*>& out) const {
    const auto& toys = _free.toys();
    const auto& order = _free.order();
    std::vector<std::size_t> places(toys.size());
    for (std::size_t i = 0; i < places.size(); ++i) places[i] = i;
    std::sort(places.begin(), places.end(), [&](std::size_t a, std::size_t b) { return order[a] < order[b]; });
    out.clear();
    for (std::size_t place : places) out.push_back(toys[place]);
}

void ToysController::RegisterCollector(ICollector& collector) {
    if (IsRegistered(collector)) return;
    engine::GameObject& object = collector.GetSceneObject();
    auto* agent = dynamic_cast<DeathMatchAgent*>(&collector);
    if (agent == nullptr) agent = object.GetComponent<DeathMatchAgent>();
    _collectors.push_back(Collector{&collector, agent, &object.transform()});
    // The unit's tail entry, made now rather than at its first toy, which may come mid-match.
    std::map<int, Tail> made;
    ReserveTail(made[0]);
    _spareTails.reserve(_tailToys.size() + _spareTails.size() + 1);
    _spareTails.push_back(made.extract(made.begin()));
}

void ToysController::UnregisterCollector(ICollector& collector) {
    auto it = std::find_if(_collectors.begin(), _collectors.end(),
                           [&](const Collector& c) { return c.collector == &collector; });
    if (it == _collectors.end()) return;
    DeathMatchAgent* agent = it->agent;
    _collectors.erase(it);
    if (agent == nullptr) return;
    auto tail = _tailToys.find(agent->GetAgentId());
    if (tail == _tailToys.end()) return;
    // Kept, with its room, for whichever unit needs an entry next.
    auto node = _tailToys.extract(tail);
    node.mapped().toys.clear();
    node.mapped().positions.clear();
    node.mapped().head.Reset();
    _spareTails.push_back(std::move(node));
}

bool ToysController::IsRegistered(const ICollector& collector) const {
    return std::any_of(_collectors.begin(), _collectors.end(),
                       [&](const Collector& c) { return c.collector == &collector; });
}

float ToysController::Reach(DeathMatchAgent& agent) {
    const float radius = agent.characterMover != nullptr ? agent.characterMover->radius() : 0.0f;
    return 0.5f + radius * agent.transform().localScale().x;
}

void ToysController::CatchUpIdlePositions() {
    _free.CatchUp();
#ifndef NDEBUG
    assert(_free.StalePositions() == 0 && "a free toy moved without telling the toy registry");
#endif
}

const std::vector<engine::Transform*>& ToysController::IdleToysWithin(const glm::vec3& centre, float reach) {
    _within.clear();
    CatchUpIdlePositions();
    _free.QueryInListOrder(centre, reach, _within);
    return _within;
}

engine::Transform* ToysController::NearestIdleToy(const glm::vec3& from, float minSqr, float maxSqr) {
    CatchUpIdlePositions();
    return _free.Nearest(from, minSqr, maxSqr);
}

void ToysController::CheckCollisions() {
    CheckToys();
    CheckTails();
}

void ToysController::RefreshTailPositions(Tail& tail) {
    const std::size_t count = tail.toys.size();
    tail.positions.resize(count);
    if (count == 0) return;
    // Water-plane points only: contacts and bounds never look at the height.
    engine::Transform* const* toys = tail.toys.data();
    glm::vec2* points = tail.positions.data();
    // While the head's kept placements hold, the toys it placed are where it put them: when they are
    // this list's first toys, in the same order, their points are the head's. The rest (toys joined
    // since, or all of them) are read.
    std::size_t i = 0;
    if (const SnakeHead* head = tail.head.Get(); head != nullptr && head->KeptPlacementsHold()) {
        const std::size_t known = std::min(count, head->keptCount());
        if (std::memcmp(toys, head->keptToys(), known * sizeof(engine::Transform*)) == 0) {
            std::memcpy(points, head->keptPoints(), known * sizeof(glm::vec2));
            i = known;
        }
    }
    SiblingPlacement placement;
    for (; i < count; ++i) {
        const glm::vec3 p = placement.Position(*toys[i]);
        points[i] = glm::vec2(p.x, p.z);
    }
    // Then the bounds, two points at a time. min(point, bound) keeps the bound where the point is not
    // below it, as glm::min(bound, point) does (a NaN point leaves the bounds alone).
    static_assert(sizeof(glm::vec2) == 2 * sizeof(float));
    const float* xz = reinterpret_cast<const float*>(points);
    __m128 low = _mm_setr_ps(points[0].x, points[0].y, points[0].x, points[0].y);
    __m128 high = low;
    i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128 pair = _mm_loadu_ps(xz + 2 * i);
        low = _mm_min_ps(pair, low);
        high = _mm_max_ps(pair, high);
    }
    if (i < count) {
        const __m128 last = _mm_setr_ps(points[i].x, points[i].y, points[i].x, points[i].y);
        low = _mm_min_ps(last, low);
        high = _mm_max_ps(last, high);
    }
    low = _mm_min_ps(_mm_movehl_ps(low, low), low);
    high = _mm_max_ps(_mm_movehl_ps(high, high), high);
    alignas(16) float bounds[8];
    _mm_store_ps(bounds, low);
    _mm_store_ps(bounds + 4, high);
    tail.min = glm::vec2(bounds[0], bounds[1]);
    tail.max = glm::vec2(bounds[4], bounds[5]);
}

void ToysController::FindToysInReach() {
    for (auto& list : _toysToCollect) list.clear();
    if (_toysToCollect.size() < _collectors.size()) _toysToCollect.resize(_collectors.size());

    float maxReach = 0.0f;
    for (const Collector& collector : _collectors)
        if (collector.agent != nullptr) maxReach = std::max(maxReach, Reach(*collector.agent));
    _free.Refresh(maxReach);
#ifndef NDEBUG
    // Every place that moves a free toy must tell the registry; a missed one shows here.
    assert(_free.StalePositions() == 0 && "a free toy moved without telling the toy registry");
#endif
    if (_free.size() == 0) return;
    for (std::size_t c = 0; c < _collectors.size(); ++c) {
        const Collector& collector = _collectors[c];
        if (collector.agent == nullptr) continue;
        _free.Query(collector.transform->position(), Reach(*collector.agent), _toysToCollect[c]);
    }
}

void ToysController::CheckToys() {
    FindToysInReach();

    // Lowest collector index first, so a toy reached by two heads goes to the one registered first;
    // a toy taken earlier in this pass is no longer free and is skipped.
    for (std::size_t c = 0; c < _toysToCollect.size() && c < _collectors.size(); ++c) {
        auto& found = _toysToCollect[c];
        if (found.empty()) continue;
        engine::Transform& head = *_collectors[c].transform;
        for (engine::Transform* toy : found) {
            if (!_free.ContainsLive(*toy)) continue;
            CollectToy(*toy, head);
        }
    }

    for (auto& list : _toysToCollect) list.clear();
}

void ToysController::CheckTails() {
    _collisions.clear();

    // The tails in agent-id order, as a list: each head looks through all of them.
    _tailList.clear();
    for (auto& [tailId, tail] : _tailToys) {
        RefreshTailPositions(tail);
        if (!tail.positions.empty()) _tailList.emplace_back(tailId, &tail);
    }

    for (const Collector& collector : _collectors) {
        if (collector.agent == nullptr) continue;
        const int headId = collector.agent->GetAgentId();
        const float reach = Reach(*collector.agent);
        const float reachSqr = reach * reach;
        const glm::vec3 head = collector.transform->position();
        const float margin = reach + reach * 1.0e-5f + 1.0e-6f;
        for (const auto& [tailId, tail] : _tailList) {
            if (tailId == headId) continue;
            if (head.x < tail->min.x - margin || head.x > tail->max.x + margin || head.z < tail->min.y - margin ||
                head.z > tail->max.y + margin)
                continue;
            // One contact per foreign tail, at its first toy within reach.
            for (const glm::vec2& position : tail->positions) {
                if (WithinReach(head, position, reachSqr)) {
                    _collisions.emplace_back(tailId, headId);
                    break;
                }
            }
        }
    }

    if (dmController != nullptr)
        for (const auto& [tailId, headId] : _collisions) dmController->OnTailCollision(tailId, headId, 0);
    _collisions.clear();
}

DeathMatchAgent* ToysController::AgentOf(engine::Transform& collector) const {
    // A registered head's agent is known; a unit's components are many to look through.
    for (const Collector& c : _collectors)
        if (c.transform == &collector && c.agent != nullptr) return c.agent;
    return collector.gameObject().GetComponent<DeathMatchAgent>();
}

void ToysController::CollectToy(engine::Transform& toy, engine::Transform& collector) {
    _free.Remove(toy);
    DeathMatchAgent* agent = AgentOf(collector);
    if (DMToy* dmToy = toy.gameObject().GetComponent<DMToy>()) {
        if (agent != nullptr)
            dmToy->OnCollectedBy(*agent);
        else
            dmToy->OnCollectedBy(collector.gameObject());
    }
    for (std::size_t c = 0; c < _collectors.size(); ++c) _collectors[c].collector->OnToyCollected(toy, collector);
    if (agent != nullptr) AddTail(agent->GetAgentId(), toy);
}

void ToysController::InsertToy(int collectorId, engine::Transform& toy) {
    _free.Remove(toy);
    // At the front, where the head puts a ring's toys.
    AddTail(collectorId, toy, true);
}

const std::vector<engine::Transform*>* ToysController::GetTailToys(int agentId) const {
    auto it = _tailToys.find(agentId);
    return it != _tailToys.end() ? &it->second.toys : nullptr;
}

const std::vector<glm::vec2>* ToysController::GetTailPoints(int agentId) const {
    auto it = _tailToys.find(agentId);
    return it != _tailToys.end() ? &it->second.positions : nullptr;
}

SnakeHead* ToysController::HeadOf(int agentId) const {
    for (const Collector& c : _collectors) {
        if (c.agent == nullptr || c.agent->GetAgentId() != agentId) continue;
        return c.agent->snakeHead != nullptr ? c.agent->snakeHead : c.agent->gameObject().GetComponent<SnakeHead>();
    }
    return nullptr;
}

void ToysController::AddTail(int agentId, engine::Transform& toy, bool atFront) {
    auto it = _tailToys.find(agentId);
    if (it == _tailToys.end()) {
        if (!_spareTails.empty()) {
            auto node = std::move(_spareTails.back());
            _spareTails.pop_back();
            node.key() = agentId;
            it = _tailToys.insert(std::move(node)).position;
        } else {
            it = _tailToys.try_emplace(agentId).first;
            ReserveTail(it->second);
        }
    }
    Tail& tail = it->second;
    if (atFront)
        tail.toys.insert(tail.toys.begin(), &toy);
    else
        tail.toys.push_back(&toy);
    tail.positions.emplace_back(0.0f);
    if (tail.head.Get() == nullptr) tail.head.Reset(HeadOf(agentId));
}

} // namespace Talvik::PondRush
