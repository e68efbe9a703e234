#include "game/services/SoundManager.h"

#include "engine/scene/World.h"

namespace Talvik {

void SoundManager::PlaySoundAtPosition(const glm::vec3& position, SoundEffectType type, bool random) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= 16) return;
    const std::int64_t frame = _world != nullptr ? _world->time().frameCount : -2;
    if (_world != nullptr && _frame[index] == frame) return;
    _frame[index] = frame;
    ++_played;
    _lastType = type;
    if (_backend) _backend(position, type, random);
}

} // namespace Talvik
