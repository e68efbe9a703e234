#pragma once
// Marks an object inside a foam field: on its first frame it opens the blocks around it, then rests.
#include "engine/scene/Component.h"

namespace Talvik::PondRush {

class FoamController;

class FoamDestroyerObject : public engine::Cloneable<FoamDestroyerObject> {
public:
    FoamController* foamController = nullptr;

protected:
    void OnFrame() override;
};

} // namespace Talvik::PondRush
