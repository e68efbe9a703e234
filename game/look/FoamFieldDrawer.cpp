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

    std::vector<glm::mat4> blockMatrices;
    std::vector<glm::mat4> shadowMatrices;
    auto add = [&](const FoamBlock& block) {
        blockMatrices.push_back(block.transform().localToWorldMatrix() * blockMesh);
        if (block.shadowShown()) shadowMatrices.push_back(block.foamShadow->transform().localToWorldMatrix());
    };
    foamController->ForEachBlock(add);
    if (foamDestroyer != nullptr)
        for (const FoamDestroyer::Entry& e : foamDestroyer->blocks())
            if (e.life)
                if (const FoamBlock* b = e.block->gameObject().GetComponent<FoamBlock>()) add(*b);
    if (blocks != nullptr) blocks->SetMatrices(std::move(blockMatrices));
    if (shadows != nullptr) shadows->SetMatrices(std::move(shadowMatrices));
}

} // namespace Talvik::PondRush
