#pragma once
// The root of a body model (the standard duck or a replacement): its attachment points, its ring
// bone and the renderer a skin may recolour.
#include "engine/scene/Component.h"
#include "game/skins/UnitSkinData.h"

#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class Transform;
} // namespace engine

namespace Talvik::PondRush {

class TorusBone;

class UnitSkinBody : public engine::Cloneable<UnitSkinBody> {
public:
    struct Bone {
        UnitSkinData::UnitBone unitBone = UnitSkinData::UnitBone::Hat;
        engine::Transform* boneTransform = nullptr;
    };

    std::vector<Bone> bones;
    TorusBone* torusBone = nullptr;
    engine::MeshRenderer* bodyRenderer = nullptr;
    engine::Material* defaultMaterial = nullptr;

    // Hat on its bone (any earlier hat removed) and the skin's body material, or the default one.
    void ApplySkin(const UnitSkinData& skinData);
    // Removes whatever hangs on the bones.
    void ClearBones();
    void AttachTorus(engine::Transform& torus);
    void DetachTorus();
    int GetCurrentSkinId() const { return _currentSkinId; }

private:
    int _currentSkinId = -1;
};

} // namespace Talvik::PondRush
