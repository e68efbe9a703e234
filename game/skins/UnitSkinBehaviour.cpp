/*
 * Switches a duck between its standard body and a replacement one, keeping the body shown, the
 * place of the swim ring and the body the animator drives in step. ApplySkinById makes sure Init
 * has run, finds the catalogue entry, then either brings in a replacement body or returns to the
 * standard one and dresses it. Whichever path it takes past the lookup, it ends by giving the ring
 * and the animator to the body that is active.
 */
#include "game/skins/UnitSkinBehaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/RequiredRefs.h"
#include "engine/scene/World.h"
#include "game/match/DeathMatchAgentAnimator.h"
#include "game/skins/PlayerSkinController.h"
#include "game/skins/SkinsCollection.h"
#include "game/skins/UnitSkinBody.h"

namespace Talvik::PondRush {

void UnitSkinBehaviour::SetAnimatorBody(UnitSkinBody& body) {
    if (bodyAnimator != nullptr) bodyAnimator->SetBody(body.gameObject());
}

void UnitSkinBehaviour::OnCreate() {
    engine::CheckRequired(*this, "UnitSkinBehaviour",
                          {{"skinsCollection", skinsCollection},
                           {"defaultBody", defaultBody},
                           {"torusTransform", torusTransform}});
}

void UnitSkinBehaviour::Init() {
    // An Init that comes too early returns without setting the flag, so a later call can still do
    // the work. The flag is set before the registration below, so a call back into ApplySkinById
    // from there would not start Init again.
    if (_inited || !wired()) return;
    _inited = true;
    SetAnimatorBody(*defaultBody);
    defaultBody->AttachTorus(*torusTransform);
    if (skinController != nullptr) skinController->RegisterPlayerInstance(this);
}

void UnitSkinBehaviour::ApplySkinById(int id) {
    // A skin can be requested before OnStart has run, and the ring must already hang from the
    // standard body by then.
    Init();
    if (!wired() || id == _currentSkinId) return;
    const UnitSkinData* entry = skinsCollection->GetSkinById(id);
    if (entry == nullptr) {
        engine::Log::Error("UnitSkinBehaviour: skin " + std::to_string(id) + " is not in the catalogue, wearing the default");
        const int fallback = skinsCollection->GetDefaultSkinId();
        // Stops the recursion: a default that is itself missing ends here. With id 99 unknown and
        // default 0 present, the second call finds 0 and goes no deeper.
        if (fallback == id || skinsCollection->GetSkinById(fallback) == nullptr) return;
        ApplySkinById(fallback);
        return;
    }
    _currentSkinId = id;

    UnitSkinBody* replacement = _currentBody.Get();
    if (entry->skinType == UnitSkinData::SkinType::Body) {
        defaultBody->gameObject().SetActive(false);
        // The old holder lets go before the new one attaches. The other way round, the new bone
        // would remember the old bone as the ring's parent, and the later detach would pull the
        // ring off the new body.
        defaultBody->DetachTorus();
        if (replacement != nullptr) {
            if (replacement->GetCurrentSkinId() == id) {
                replacement->gameObject().SetActive(true);
            } else {
                // The ring hangs from this body: take it off before the body goes, or it goes too.
                replacement->DetachTorus();
                world().Destroy(replacement->gameObject());
                // Destruction can wait until the end of the frame, so the old body is hidden now
                // to keep it from showing beside the new one.
                replacement->gameObject().SetActive(false);
                _currentBody.Reset();
                replacement = nullptr;
            }
        }
        if (replacement == nullptr) {
            if (entry->objectTemplate == nullptr || !entry->objectTemplate->valid()) {
                engine::Log::Error("UnitSkinBehaviour: body skin " + std::to_string(id) + " has no body model");
                // No replacement came about, so the steps taken above are undone: standard body
                // visible, ring back on it, animator pointed at it.
                defaultBody->gameObject().SetActive(true);
                defaultBody->AttachTorus(*torusTransform);
                SetAnimatorBody(*defaultBody);
                return;
            }
            // The new body becomes a sibling of the standard one and copies its local position and
            // rotation. Its scale stays as the template has it.
            engine::Transform* parent = defaultBody->transform().parent();
            engine::GameObject& body = entry->objectTemplate->Instantiate(world(), parent);
            body.transform().SetLocalPosition(defaultBody->transform().localPosition());
            body.transform().SetLocalRotation(defaultBody->transform().localRotation());
            replacement = body.GetComponent<UnitSkinBody>();
            if (replacement == nullptr) {
                engine::Log::Error("UnitSkinBehaviour: body model of skin " + std::to_string(id) + " has no UnitSkinBody");
                world().Destroy(body);
                body.SetActive(false);
                defaultBody->gameObject().SetActive(true);
                defaultBody->AttachTorus(*torusTransform);
                SetAnimatorBody(*defaultBody);
                return;
            }
            _currentBody.Reset(replacement);
        }
        replacement->AttachTorus(*torusTransform);
        SetAnimatorBody(*replacement);
        return;
    }

    // Hat or material: back on the standard body.
    if (replacement != nullptr) {
        replacement->gameObject().SetActive(false);
        defaultBody->gameObject().SetActive(true);
        replacement->DetachTorus();
        defaultBody->AttachTorus(*torusTransform);
    }
    // Runs on the standard body for hats and materials alike; ApplySkin tells them apart by which
    // of the entry's pointers are set.
    defaultBody->ApplySkin(*entry);
    SetAnimatorBody(*defaultBody);
}

} // namespace Talvik::PondRush
