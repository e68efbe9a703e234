#include "game/look/FoamDestroyer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/look/FoamBlock.h"
#include "game/services/SoundManager.h"

#include <algorithm>

namespace Talvik::PondRush {

void FoamDestroyer::Reset() {
    // Room for a burst of blocks eaten at once, made here so a shrinking block never grows the lists.
    constexpr std::size_t kRoom = 1024;
    _blocks.clear();
    _blocksToDestroy.clear();
    _blocks.reserve(kRoom);
    _blocksToDestroy.reserve(kRoom);
}

void FoamDestroyer::StartDestroyFoamBlock(FoamBlock& foamBlock) {
    engine::Transform* t = &foamBlock.transform();
    if (std::any_of(_blocks.begin(), _blocks.end(), [t](const Entry& e) { return e.block == t && e.life; })) return;
    _blocks.push_back({t, engine::WeakRef<engine::GameObject>(&foamBlock.gameObject()), destroyTime, t->localScale()});
}

void FoamDestroyer::UpdateFoam(float dT) {
    // Entries whose scene went (the block destroyed without us) are dropped first.
    _blocks.erase(std::remove_if(_blocks.begin(), _blocks.end(), [](const Entry& e) { return !e.life; }), _blocks.end());
    for (std::size_t i = 0; i < _blocks.size(); ++i) {
        Entry& e = _blocks[i];
        e.timeLeft -= dT;
        if (e.timeLeft <= 0.0f) {
            e.timeLeft = 0.0f;
            _blocksToDestroy.push_back(i);
        }
        // Spherical interpolation toward zero keeps the scale's direction and shrinks its length evenly.
        const float t = destroyTime > 0.0f ? 1.0f - e.timeLeft / destroyTime : 1.0f;
        e.block->SetLocalScale(e.startScale * (1.0f - std::clamp(t, 0.0f, 1.0f)));
    }
    SoundManager* sound = soundManager != nullptr ? soundManager : SoundManager::Instance();
    for (auto it = _blocksToDestroy.rbegin(); it != _blocksToDestroy.rend(); ++it) {
        Entry& e = _blocks[*it];
        if (sound != nullptr) sound->PlaySoundAtPosition(e.block->position(), SoundEffectType::foam_destory, false);
        e.block->gameObject().world().Destroy(e.block->gameObject());
        _blocks.erase(_blocks.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    _blocksToDestroy.clear();
}

} // namespace Talvik::PondRush
