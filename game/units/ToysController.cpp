#include "game/units/ToysController.h"

#include "engine/physics/CharacterMover.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchController.h"
#include "game/units/DMToy.h"

#include <algorithm>
#include <cassert>

namespace Talvik::PondRush {

namespace {

constexpr std::size_t kTailReserve = 128;

bool WithinReach(const glm::vec3& head, const glm::vec3& point, float reachSqr) {
    const float dx = point.x - head.x;
    const float dz = point.z - head.z;
    return dx * dx + dz * dz <= reachSqr;
}

} // namespace

void ToysController::OnAwake() {
    _free.Clear();
    _tailToys.clear();
    _collectors.clear();
    _collisions.clear();
    _toysToCollect.clear();
}

void ToysController::RegisterToy(engine::Transform& toy) { _free.Add(toy); }

void ToysController::WatchToy(engine::Transform& toy) { _free.Watch(toy); }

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
}

void ToysController::UnregisterCollector(ICollector& collector) {
    auto it = std::find_if(_collectors.begin(), _collectors.end(),
                           [&](const Collector& c) { return c.collector == &collector; });
    if (it == _collectors.end()) return;
    DeathMatchAgent* agent = it->agent;
    _collectors.erase(it);
    if (agent != nullptr) _tailToys.erase(agent->GetAgentId());
}

bool ToysController::IsRegistered(const ICollector& collector) const {
    return std::any_of(_collectors.begin(), _collectors.end(),
                       [&](const Collector& c) { return c.collector == &collector; });
}

float ToysController::Reach(DeathMatchAgent& agent) {
    const float radius = agent.characterMover != nullptr ? agent.characterMover->radius() : 0.0f;
    return 0.5f + radius * agent.transform().localScale().x;
}

void ToysController::CheckCollisions() {
    CheckToys();
    CheckTails();
}

void ToysController::RefreshTailPositions(Tail& tail) {
    const std::size_t count = tail.toys.size();
    tail.positions.resize(count);
    // The toys' transforms lie scattered in memory: ask for the ones a few steps ahead early.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(tail.toys[i + kAhead]);
        const glm::vec3 p = tail.toys[i]->position();
        tail.positions[i] = p;
        if (i == 0) {
            tail.min = tail.max = glm::vec2(p.x, p.z);
        } else {
            tail.min = glm::min(tail.min, glm::vec2(p.x, p.z));
            tail.max = glm::max(tail.max, glm::vec2(p.x, p.z));
        }
    }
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
            for (const glm::vec3& position : tail->positions) {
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

void ToysController::CollectToy(engine::Transform& toy, engine::Transform& collector) {
    _free.Remove(toy);
    if (DMToy* dmToy = toy.gameObject().GetComponent<DMToy>()) dmToy->OnCollectedBy(collector.gameObject());
    for (std::size_t c = 0; c < _collectors.size(); ++c) _collectors[c].collector->OnToyCollected(toy, collector);
    if (auto* agent = collector.gameObject().GetComponent<DeathMatchAgent>()) AddTail(agent->GetAgentId(), toy);
}

void ToysController::InsertToy(int collectorId, engine::Transform& toy) {
    _free.Remove(toy);
    AddTail(collectorId, toy);
}

const std::vector<engine::Transform*>* ToysController::GetTailToys(int agentId) const {
    auto it = _tailToys.find(agentId);
    return it != _tailToys.end() ? &it->second.toys : nullptr;
}

void ToysController::AddTail(int agentId, engine::Transform& toy) {
    auto [it, made] = _tailToys.try_emplace(agentId);
    Tail& tail = it->second;
    if (made) {
        // One allocation per tail and match rather than one per doubling as it grows.
        tail.toys.reserve(kTailReserve);
        tail.positions.reserve(kTailReserve);
    }
    tail.toys.push_back(&toy);
    tail.positions.emplace_back(0.0f);
}

} // namespace Talvik::PondRush
