#pragma once
// The 3D view of the player's duck on the upgrade screens: plays its upgrade effect whenever the
// profile changes. Effects are pooled: an idle instance is reused, else a copy joins the pool, and
// each one switches itself off after `effectLifeTime` seconds.
#include "engine/scene/Component.h"
#include "game/profile/IPlayerDataListener.h"

#include <vector>

namespace engine {
class GameObject;
class ObjectTemplate;
}

namespace Talvik {

class UnitUpgrade3dView : public engine::Component, public IPlayerDataListener {
public:
    PlayerData* playerData = nullptr;
    // The effect in the scene, kept switched off: the first member of the pool.
    engine::GameObject* upgardeEffect = nullptr;
    // Builds a further copy of the effect when every pooled one is playing (none: the oldest restarts).
    const engine::ObjectTemplate* effectCopy = nullptr;
    float effectLifeTime = 1.5f;

    void ShowEffect();
    void OnPlayerDataChanged(PlayerData& data, PlayerDataType dataType) override;

    std::size_t pooledEffects() const { return _upgradeEffects.size(); }
    std::size_t playingEffects() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Play(std::size_t index);

    std::vector<engine::GameObject*> _upgradeEffects;
    std::vector<float> _timers; // seconds left per effect, -1 when idle
    bool _listening = false;
};

} // namespace Talvik
