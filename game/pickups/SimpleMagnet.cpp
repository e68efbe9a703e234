/*
 * Pulls objects by smooth damping on each physics tick while the switch is on. The optional single
 * target is handled first, moving either it or the magnet's own object, and then every listed item
 * is drawn to where the magnet stands. Targets are stored with a weak reference to their object,
 * which the tick checks before using the transform, because an item may be destroyed mid-pull.
 */
#include "game/pickups/SimpleMagnet.h"

#include "engine/core/Time.h"
#include "engine/math/Smooth.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Talvik::PondRush {

std::vector<engine::Transform*> SimpleMagnet::GetTargets() const {
    std::vector<engine::Transform*> out;
    out.reserve(_multipleTargets.size());
    for (const Target& t : _multipleTargets)
        if (t.life) out.push_back(t.transform);
    return out;
}

bool SimpleMagnet::HasTarget(const engine::Transform* t) const {
    return std::any_of(_multipleTargets.begin(), _multipleTargets.end(),
                       [&](const Target& e) { return e.transform == t && e.life; });
}

// Passing null clears the single target but still switches the magnet on, so listed items are
// pulled all the same.
void SimpleMagnet::MagnetToTarget(engine::Transform* t) {
    target = t;
    _trackedTarget = t;
    _targetLife.Reset(t != nullptr ? &t->gameObject() : nullptr);
    _magnetOn = true;
}

void SimpleMagnet::OnCreate() { _multipleTargets.reserve(kTargetsRoom); }

// Only live entries count as duplicates, so a dead one awaiting the next purge does not block a
// new object at the same address.
void SimpleMagnet::AddTargetToMagnet(engine::Transform* t) {
    if (t == nullptr || HasTarget(t)) return;
    _multipleTargets.push_back({t, engine::WeakRef<engine::GameObject>(&t->gameObject())});
}

void SimpleMagnet::RemoveTargetToMagnet(engine::Transform* t) {
    auto it = std::find_if(_multipleTargets.begin(), _multipleTargets.end(),
                           [&](const Target& e) { return e.transform == t; });
    if (it != _multipleTargets.end()) _multipleTargets.erase(it);
}

void SimpleMagnet::OnPhysics() {
    if (!_magnetOn) return;
    const float dt = time().deltaTime;
    if (target != nullptr) {
        // The single target may be wired directly as a field: start tracking its life on first sight.
        if (target != _trackedTarget) {
            _trackedTarget = target;
            _targetLife.Reset(&target->gameObject());
        }
        if (!_targetLife) {
            target = nullptr;
            _trackedTarget = nullptr;
        } else {
            engine::Transform& mover = magnetType == SimpleMagnetType::MagnetMe ? transform() : *target;
            engine::Transform& goal = magnetType == SimpleMagnetType::MagnetMe ? *target : transform();
            mover.SetPosition(engine::SmoothDamp(mover.position(), goal.position(), _cachedCurrentVel, dampenValue, dt));
        }
    }
    // The loop below uses the transforms unchecked, so dead entries must go first; the rest keep
    // their order.
    _multipleTargets.erase(std::remove_if(_multipleTargets.begin(), _multipleTargets.end(),
                                          [](const Target& e) { return !e.life; }),
                           _multipleTargets.end());
    // Read after the single-target step, since MagnetMe may just have moved this object.
    const glm::vec3 goal = transform().position();
    for (const Target& t : _multipleTargets) {
        // A fresh velocity per item: each covers the same fraction of its remaining way every tick.
        _cachedCurrentVel = glm::vec3(0.0f);
        t.transform->SetPosition(engine::SmoothDamp(t.transform->position(), goal, _cachedCurrentVel, dampenValue, dt));
    }
}

} // namespace Talvik::PondRush
