#pragma once
// One catalogue skin: a hat on the hat bone, a replacement body, or a material for the standard body.
#include <string>

namespace engine {
class Material;
class ObjectTemplate;
} // namespace engine

namespace Talvik::PondRush {

struct UnitSkinData {
    enum class SkinType { Hat = 0, Body = 1, Material = 2 };
    enum class UnitBone { Hat = 0 };

    int id = 0;
    SkinType skinType = SkinType::Hat;
    std::string localizationKey;
    std::string icon;
    UnitBone attachBone = UnitBone::Hat;
    // Hat: the hat object. Body: the whole body, whose root carries a UnitSkinBody.
    const engine::ObjectTemplate* objectTemplate = nullptr;
    // Material for the standard body; the body's own default when null.
    engine::Material* bodyMaterial = nullptr;
    int unlockAdsCount = 1;
};

} // namespace Talvik::PondRush
