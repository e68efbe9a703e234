#pragma once
// Paints a freshly created level with its colour set: the units' shared foam and the water pair of the
// level number being played. Runs once, when the level object is created.
#include "engine/scene/Component.h"

#include <functional>

namespace engine {
class Material;
}

namespace Talvik::PondRush {

class LevelColorSet;
class UnitFoamColor;

class LevelColorApplier : public engine::Component {
public:
    const LevelColorSet* colorSet = nullptr;
    const UnitFoamColor* unitFoamColor = nullptr; // may be absent
    engine::Material* waterMaterial = nullptr;    // may be absent
    // The level number the water colour pair is chosen by (the player's win counter).
    std::function<int()> levelIndex;

    void Apply();

protected:
    void OnCreate() override { Apply(); }
};

} // namespace Talvik::PondRush
