#pragma once
// The grid of the current foam field: which cell holds which block, and the rules that let the foam be
// eaten only from its openings inward (a destroyed block, or an object marked inside the field, switches
// on the contact volumes of the blocks around it).
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

namespace Talvik::PondRush {

class FoamBlock;

class FoamController {
public:
    // The sides whose neighbour shows an edge shadow when a block goes: left, right, and the row above.
    static constexpr std::array<glm::ivec2, 3> _shadowNeighboursOffset{{{-1, 0}, {1, 0}, {0, 1}}};
    static constexpr std::array<glm::ivec2, 8> _allNeighboursOffset{
        {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}}};

    // Forgets the grid: no blocks, width and height 0.
    void OnLevelInitialize();
    // Stores the field's values and makes a new grid of empty cells.
    void OnSpawnFoamStart(int width, int height, float blockSize, const glm::vec3& gridCenter);
    // Out of the grid: ignored.
    void AddBlock(FoamBlock* newBlock, int x, int y);
    // Empties the cell, shows the shadows of its shadow-side neighbours and activates all its neighbours.
    void OnDestroyFoamBlock(int x, int y);
    // Activates the block under the object and its 8 neighbours.
    void OnInteractableObjectSpawn(const engine::Transform& objectTransform);
    // A block that goes without being killed (its scene unloaded) leaves its cell.
    void ForgetBlock(const FoamBlock* block, int x, int y);

    FoamBlock* GetBlock(int x, int y) const;
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    int width() const { return _width; }
    int height() const { return _height; }
    float blockSize() const { return _blockSize; }
    const glm::vec3& gridCenter() const { return _gridCenter; }
    // Every block still in the grid, row by row.
    template <class F>
    void ForEachBlock(F&& f) const {
        for (FoamBlock* b : _blocks)
            if (b != nullptr) f(*b);
    }
    // Grows on every change of the grid, so a drawer knows when to rebuild.
    std::uint64_t revision() const { return _revision; }

private:
    void ActivateAround(int x, int y);

    // Row-major: cell (x, y) at y * width + x.
    std::vector<FoamBlock*> _blocks;
    int _width = 0;
    int _height = 0;
    float _blockSize = 1.0f;
    glm::vec3 _gridCenter{0.0f};
    std::uint64_t _revision = 0;
};

} // namespace Talvik::PondRush
