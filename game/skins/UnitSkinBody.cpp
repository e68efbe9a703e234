/*
 * Dresses a single body model. ApplySkin empties the bones, puts the skin's object under the first
 * matching bone and sets the renderer's shared material, using the last applied id to skip
 * repeated requests. The ring calls pass straight to the TorusBone, and a body without one ignores
 * them.
 */
#include "game/skins/UnitSkinBody.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/skins/TorusBone.h"

namespace Talvik::PondRush {

namespace {

// Walks the whole subtree, so nested parts of a hat land on the same layer as the body wearing it.
void SetLayerRecursive(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children()) SetLayerRecursive(child->gameObject(), layer);
}

} // namespace

void UnitSkinBody::ApplySkin(const UnitSkinData& skinData) {
    if (_currentSkinId == skinData.id) return;
    _currentSkinId = skinData.id;
    // Runs before the template check, so a skin that only brings a material also takes off the
    // earlier hat.
    ClearBones();

    if (skinData.objectTemplate != nullptr && skinData.objectTemplate->valid()) {
        engine::Transform* bone = nullptr;
        for (const Bone& b : bones)
            if (b.unitBone == skinData.attachBone && b.boneTransform != nullptr) {
                bone = b.boneTransform;
                break;
            }
        if (bone != nullptr) {
            engine::GameObject& hat = skinData.objectTemplate->Instantiate(world(), bone);
            // Zero position and the identity rotation (w comes first) seat the hat at the bone's
            // origin, whatever offset its template carries.
            hat.transform().SetLocalPosition(glm::vec3(0.0f));
            hat.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            SetLayerRecursive(hat, gameObject().layer());
        } else {
            engine::Log::Warning("UnitSkinBody: '" + gameObject().name() + "' has no bone for skin " +
                                 std::to_string(skinData.id) + ", nothing attached");
        }
    }

    // Falling back to the default material is what removes the colour of the previous skin.
    if (bodyRenderer != nullptr)
        bodyRenderer->SetSharedMaterial(skinData.bodyMaterial != nullptr ? skinData.bodyMaterial : defaultMaterial);
}

void UnitSkinBody::ClearBones() {
    for (const Bone& b : bones) {
        if (b.boneTransform == nullptr) continue;
        // Copy: destroying changes nothing in the list now, but hiding at once keeps a replaced hat
        // from showing beside the new one until the end of the frame.
        const engine::TransformList children = b.boneTransform->children();
        for (engine::Transform* child : children) {
            engine::GameObject& object = child->gameObject();
            // An object destroyed earlier in the same frame can still be listed as a child, for
            // example when two skins are applied in a row.
            if (object.destroyPending()) continue;
            object.SetActive(false);
            world().Destroy(object);
        }
    }
}

void UnitSkinBody::AttachTorus(engine::Transform& torus) {
    if (torusBone != nullptr) torusBone->Attach(torus);
}

void UnitSkinBody::DetachTorus() {
    if (torusBone != nullptr) torusBone->Detach();
}

} // namespace Talvik::PondRush
