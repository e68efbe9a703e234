/*
 * Keeps a row-major array of block pointers and opens neighbours as cells empty. OnSpawnFoamStart
 * sizes the array, and AddBlock fills it afterwards, since cells outside the current size are
 * ignored. A kill empties its cell, then shows shadows and switches on colliders around it, which
 * lets the next contact carry on from there. Changes to the grid raise the revision.
 */
#include "game/look/FoamController.h"

#include "engine/scene/Transform.h"
#include "game/look/FoamBlock.h"

#include <cmath>

namespace Talvik::PondRush {

void FoamController::OnLevelInitialize() {
    _blocks.clear();
    _width = 0;
    _height = 0;
    // The revision goes up instead of back to 0, so a value remembered from the previous grid no
    // longer matches.
    ++_revision;
}

void FoamController::OnSpawnFoamStart(int width, int height, float blockSize, const glm::vec3& gridCenter) {
    // Negative sizes become 0 here, because the cast to size_t below would turn them into huge
    // counts.
    _width = width > 0 ? width : 0;
    _height = height > 0 ? height : 0;
    _blockSize = blockSize;
    _gridCenter = gridCenter;
    _blocks.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), nullptr);
    ++_revision;
}

void FoamController::AddBlock(FoamBlock* newBlock, int x, int y) {
    if (!Inside(x, y)) return;
    _blocks[static_cast<std::size_t>(y * _width + x)] = newBlock;
    ++_revision;
}

FoamBlock* FoamController::GetBlock(int x, int y) const {
    return Inside(x, y) ? _blocks[static_cast<std::size_t>(y * _width + x)] : nullptr;
}

void FoamController::ForgetBlock(const FoamBlock* block, int x, int y) {
    // The cell is cleared only if it still holds this very block, so a late call cannot remove
    // another one stored there since.
    if (Inside(x, y) && GetBlock(x, y) == block) {
        _blocks[static_cast<std::size_t>(y * _width + x)] = nullptr;
        ++_revision;
    }
}

// GetBlock gives null for empty and outside cells, so edges and corners need no special case.
void FoamController::ActivateAround(int x, int y) {
    for (const glm::ivec2& o : _allNeighboursOffset)
        if (FoamBlock* b = GetBlock(x + o.x, y + o.y)) b->ActivateCollider();
}

void FoamController::OnDestroyFoamBlock(int x, int y) {
    if (Inside(x, y)) _blocks[static_cast<std::size_t>(y * _width + x)] = nullptr;
    for (const glm::ivec2& o : _shadowNeighboursOffset)
        if (FoamBlock* b = GetBlock(x + o.x, y + o.y)) b->ShowShadow(true);
    ActivateAround(x, y);
    ++_revision;
}

void FoamController::OnInteractableObjectSpawn(const engine::Transform& objectTransform) {
    if (_blocks.empty() || _width == 0 || _height == 0) return;
    const glm::vec3 p = objectTransform.position();
    // To the nearest cell; an exact half goes to the even one.
    const int x = static_cast<int>(std::nearbyint((p.x - _gridCenter.x + _width * 0.5f * _blockSize) / _blockSize));
    // Inverts the spawner's layout: with height 4, block size 1 and centre z 0, an object at z 0.6
    // gives 2.6 and so row 3, whose unjittered block lies at z 1.
    const int y = static_cast<int>(std::nearbyint((p.z - _gridCenter.z + _height * 0.5f * _blockSize) / _blockSize));
    if (FoamBlock* b = GetBlock(x, y)) b->ActivateCollider();
    // The ring around runs even when the centre lies outside the grid.
    ActivateAround(x, y);
}

} // namespace Talvik::PondRush
