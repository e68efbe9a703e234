#pragma once
// Drives the scene's foam destroyer: a fresh list on its first tick, the shrinking every frame.
#include "engine/scene/Component.h"

namespace Talvik::PondRush {

class FoamDestroyer;

class FoamDestroyerMono : public engine::Cloneable<FoamDestroyerMono> {
public:
    FoamDestroyer* foamDestroyer = nullptr;

protected:
    void OnStart() override;
    void OnFrame() override;
};

} // namespace Talvik::PondRush
