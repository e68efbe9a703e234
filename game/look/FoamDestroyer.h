#pragma once
// Shrinks killed foam blocks to nothing over destroyTime, then removes them with the foam sound.
#include "engine/core/WeakRef.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Talvik {
class SoundManager;
}

namespace Talvik::PondRush {

class FoamBlock;

class FoamDestroyer {
public:
    struct Entry {
        engine::Transform* block = nullptr;
        // The block's scene may go first: such an entry is dropped, never touched.
        engine::WeakRef<engine::GameObject> life;
        float timeLeft = 0.0f;
        glm::vec3 startScale{1.0f};
    };

    float destroyTime = 0.5f;
    // Where the pop is heard; none: the live sound manager, if there is one.
    SoundManager* soundManager = nullptr;

    // Empties the lists, keeping room for a burst of eaten blocks.
    void Reset();
    // Queues the block once, however often it is touched while it shrinks.
    void StartDestroyFoamBlock(FoamBlock& foamBlock);
    void UpdateFoam(float dT);

    const std::vector<Entry>& blocks() const { return _blocks; }

private:
    std::vector<Entry> _blocks;
    std::vector<std::size_t> _blocksToDestroy;
};

} // namespace Talvik::PondRush
