/*
 * Fills authored points with gates and keeps a list of the point indexes still free. Spawn takes a
 * random index out of that list, draws a template by weight and attaches a child component that
 * remembers the index. When the gate is destroyed, the child hands the index back through
 * OnPowerupDestroy, so a later Spawn can use the point again.
 */
#include "game/pickups/MathPowerupsSpawner.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"

#include <numeric>

namespace Talvik::PondRush {

void MathPowerupsSpawner::OnStart() {
    if (spawnOnStart) Spawn(0);
}

std::size_t MathPowerupsSpawner::ChooseByWeight(const std::vector<WeightedTemplate>& templates, int r) {
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (r <= templates[i].weight) return i;
        r -= templates[i].weight;
    }
    // Reached when the draw exceeds the sum of the weights. The 0 for an empty list is no valid
    // index, so callers must rule that case out first, as ChooseTemplate does.
    return templates.empty() ? 0 : templates.size() - 1;
}

const WeightedTemplate* MathPowerupsSpawner::ChooseTemplate() {
    if (templates.empty()) return nullptr;
    // Summed once and then kept, so weights edited after the first draw do not change the range of
    // r.
    if (_totalWeight <= 0)
        _totalWeight = std::accumulate(templates.begin(), templates.end(), 0,
                                       [](int sum, const WeightedTemplate& t) { return sum + t.weight; });
    const int r = world().random().Range(0, _totalWeight);
    return &templates[ChooseByWeight(templates, r)];
}

void MathPowerupsSpawner::Spawn(int count) {
    // The list is built by the first call: four positions give 0, 1, 2, 3. Positions added later
    // are not picked up.
    if (!_inited) {
        _inited = true;
        _freeIndexes.resize(spawnPositions.size());
        std::iota(_freeIndexes.begin(), _freeIndexes.end(), 0);
    }
    if (count == 0) count = objectsCount;
    for (int n = 0; n < count; ++n) {
        if (_freeIndexes.empty()) return;
        const int r = world().random().Range(0, static_cast<int>(_freeIndexes.size()));
        const int point = _freeIndexes[static_cast<std::size_t>(r)];
        // Erases by place in the list, not by point number, so no later turn of the loop can draw
        // the same point.
        _freeIndexes.erase(_freeIndexes.begin() + r);

        const WeightedTemplate* chosen = ChooseTemplate();
        if (chosen == nullptr || chosen->objectTemplate == nullptr) {
            engine::Log::Error("MathPowerupsSpawner: '" + gameObject().name() + "' has no gate template to place");
            // No gate was made that could free the point later, so it goes back here.
            _freeIndexes.push_back(point);
            return;
        }
        const glm::vec3 local = spawnPositions[static_cast<std::size_t>(point)];
        const glm::vec3 position = objectsRoot != nullptr ? objectsRoot->TransformPoint(local) : local;
        const glm::quat rotation = objectsRoot != nullptr ? objectsRoot->rotation() : glm::quat(1, 0, 0, 0);
        engine::GameObject& gate = chosen->objectTemplate->Instantiate(world(), position, rotation, objectsRoot);
        gate.AddComponent<MathPowerupsSpawnerChild>().SetOwner(this, point);
    }
}

void MathPowerupsSpawner::OnPowerupDestroy(int pointIndex) { _freeIndexes.push_back(pointIndex); }

void MathPowerupsSpawnerChild::SetOwner(MathPowerupsSpawner* value, int index) {
    // Held weakly because the spawner may be destroyed before its gates.
    _owner.Reset(value);
    _pointIndex = index;
}

void MathPowerupsSpawnerChild::OnDestroy() {
    // Only a gate that is gone frees its point: one merely switched off still stands on it and may be
    // switched on again.
    if (MathPowerupsSpawner* owner = _owner.Get()) owner->OnPowerupDestroy(_pointIndex);
    _owner.Reset();
}

} // namespace Talvik::PondRush
