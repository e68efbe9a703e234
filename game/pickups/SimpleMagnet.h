#pragma once
// Moves items toward the unit by critically damped smoothing, every physics tick while switched on.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class GameObject;
class Transform;
}

namespace Talvik::PondRush {

enum class SimpleMagnetType : int {
    // The magnet's own object moves toward its single target.
    MagnetMe = 0,
    // The single target moves toward the magnet.
    MagnetTarget = 1,
};

class SimpleMagnet : public engine::Component {
public:
    // Optional single target (the match pulls through the target list instead).
    engine::Transform* target = nullptr;
    SimpleMagnetType magnetType = SimpleMagnetType::MagnetMe;
    // Smoothing time in seconds.
    float dampenValue = 0.1f;

    // The items being pulled, in the order they were added (destroyed ones are left out).
    std::vector<engine::Transform*> GetTargets() const;
    // Calls f(transform) for every live target, without making a list.
    template <class F>
    void ForEachTarget(F&& f) const {
        for (const Target& t : _multipleTargets)
            if (t.life) f(*t.transform);
    }
    bool HasTarget(const engine::Transform* t) const;
    void ResetTargets() { _multipleTargets.clear(); }
    void MagnetToTarget(engine::Transform* t);
    void AddTargetToMagnet(engine::Transform* t);
    void RemoveTargetToMagnet(engine::Transform* t);
    void MagnetOn(bool value) { _magnetOn = value; }
    bool IsMagnetOn() const { return _magnetOn; }

protected:
    void OnCreate() override;
    void OnPhysics() override;

private:
    // Room for a crowd of pulled items, taken when the unit is made rather than mid-match.
    static constexpr std::size_t kTargetsRoom = 256;
    struct Target {
        engine::Transform* transform = nullptr;
        // An item may be destroyed while pulled (its level goes away).
        engine::WeakRef<engine::GameObject> life;
    };

    std::vector<Target> _multipleTargets;
    engine::WeakRef<engine::GameObject> _targetLife;
    const engine::Transform* _trackedTarget = nullptr;
    bool _magnetOn = false;
    glm::vec3 _cachedCurrentVel{0.0f};
};

} // namespace Talvik::PondRush
