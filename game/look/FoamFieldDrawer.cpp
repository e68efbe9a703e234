#include "game/look/FoamFieldDrawer.h"

#include "engine/render/InstancedRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/look/FoamBlock.h"
#include "game/look/FoamController.h"
#include "game/look/FoamDestroyer.h"

#include <vector>

namespace Talvik::PondRush {

void FoamFieldDrawer::OnLateFrame() {
    if (foamController == nullptr) return;
    const bool shrinking = foamDestroyer != nullptr && !foamDestroyer->blocks().empty();
    if (foamController->revision() == _revision && !shrinking && !_wasShrinking) return;
    _revision = foamController->revision();
    _wasShrinking = shrinking;

    // A field only loses blocks (the shrinking ones are still counted in its grid size), so room for
    // the whole grid covers every rebuild and the two buffers swapped with the batches stay allocated.
    const auto cells = static_cast<std::size_t>(foamController->width()) *
                       static_cast<std::size_t>(foamController->height());
    std::vector<glm::mat4>& blockMatrices = _blockMatrices;
    std::vector<glm::mat4>& shadowMatrices = _shadowMatrices;
    blockMatrices.clear();
    shadowMatrices.clear();
    blockMatrices.reserve(cells);
    shadowMatrices.reserve(cells);
    auto add = [&](const FoamBlock& block) {
        blockMatrices.push_back(block.transform().localToWorldMatrix() * blockMesh);
        if (block.shadowShown()) shadowMatrices.push_back(block.foamShadow->transform().localToWorldMatrix());
    };
    foamController->ForEachBlock(add);
    if (foamDestroyer != nullptr)
        for (const FoamDestroyer::Entry& e : foamDestroyer->blocks())
            if (e.life)
                if (const FoamBlock* b = e.block->gameObject().GetComponent<FoamBlock>()) add(*b);
    if (blocks != nullptr) blocks->SwapMatrices(blockMatrices);
    if (shadows != nullptr) shadows->SwapMatrices(shadowMatrices);
}

} // namespace Talvik::PondRush
