#pragma once
// Draws a foam field's blocks and their edge shadows as two instanced batches: the blocks are scene
// objects without renderers of their own. The batches are rebuilt only when the grid changes or while
// blocks shrink.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
class InstancedRenderer;
}

namespace Talvik::PondRush {

class FoamController;
class FoamDestroyer;

class FoamFieldDrawer : public engine::Cloneable<FoamFieldDrawer> {
public:
    FoamController* foamController = nullptr;
    FoamDestroyer* foamDestroyer = nullptr;
    engine::InstancedRenderer* blocks = nullptr;
    engine::InstancedRenderer* shadows = nullptr;
    // The block mesh's placement inside a block's object.
    glm::mat4 blockMesh{1.0f};

protected:
    void OnLateFrame() override;

private:
    std::uint64_t _revision = std::numeric_limits<std::uint64_t>::max();
    bool _wasShrinking = false;
    // Rebuild buffers, swapped with the batches' lists.
    std::vector<glm::mat4> _blockMatrices;
    std::vector<glm::mat4> _shadowMatrices;
};

} // namespace Talvik::PondRush
