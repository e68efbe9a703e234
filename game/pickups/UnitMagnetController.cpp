#include "game/pickups/UnitMagnetController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RequiredRefs.h"
#include "game/pickups/CoinsController.h"
#include "game/pickups/PickableItem.h"
#include "game/pickups/SimpleMagnet.h"
#include "game/units/ToysController.h"

#include <cmath>

namespace Talvik::PondRush {

void UnitMagnetController::DropTargets() {
    // The items stop where they are; the toy registry need not read them every tick any more.
    if (toysController != nullptr) magnet->ForEachTarget([this](engine::Transform& t) { toysController->UnwatchToy(t); });
    magnet->ResetTargets();
}

void UnitMagnetController::Enable() {
    if (!wired()) return;
    DropTargets();
    magnet->MagnetOn(true);
    magnet->SetEnabled(true);
    _active = true;
}

void UnitMagnetController::Disable() {
    _active = false;
    if (!wired()) return;
    DropTargets();
    magnet->MagnetOn(false);
    magnet->SetEnabled(false);
}

void UnitMagnetController::OnCreate() {
    _cachedTransform = &transform();
    engine::CheckRequired(*this, "UnitMagnetController", {{"magnet", magnet}});
    Recalculate();
}

void UnitMagnetController::OnUnitPowerChange() { Recalculate(); }

void UnitMagnetController::SetMagnetRadius(float r) {
    _realR = r;
    _realRInited = true;
    Recalculate();
}

void UnitMagnetController::Recalculate() {
    // The power component may call before creation: the authored value is the base radius either way.
    if (!_realRInited) {
        _realR = magnetRadius;
        _realRInited = true;
    }
    float r = _realR;
    if (useTransformScale) r *= transform().localScale().x;
    magnetRadius = r;
    _sqrR = r * r;
}

void UnitMagnetController::OnPhysics() {
    if (!_active) return;
    if (coinsController != nullptr) CheckList(coinsController->GetIdleCoins(), nullptr);
    if (toysController != nullptr) {
        // Only the toys the registry finds near, in its list's order, as a pass over the whole list
        // would take them. The search reaches a little farther than the exact test CheckList makes.
        const float reach = std::sqrt(_sqrR) * 1.0001f + 1.0e-4f;
        CheckList(toysController->IdleToysWithin(_cachedTransform->position(), reach), toysController);
    }
}

void UnitMagnetController::CheckList(const std::vector<engine::Transform*>& items, ToysController* toys) {
    _myPos = _cachedTransform->position();
    _myPos.y = 0.0f;
    for (engine::Transform* item : items) {
        _tPos = item->position();
        _tPos.y = 0.0f;
        const glm::vec3 d = _tPos - _myPos;
        if (d.x * d.x + d.z * d.z > _sqrR) continue;
        PickableItem* pickable = item->gameObject().GetComponent<PickableItem>();
        if (pickable == nullptr || pickable->IsBusy() || !pickable->AllowMagnet()) continue;
        pickable->SetOwner(_cachedTransform);
        magnet->AddTargetToMagnet(item);
        // The magnet moves the toy from now on; the toy registry keeps free toys' positions.
        if (toys != nullptr) toys->WatchToy(*item);
    }
}

void UnitMagnetController::FreeTarget(engine::Transform* t) {
    if (t == nullptr) return;
    if (PickableItem* pickable = t->gameObject().GetComponent<PickableItem>()) {
        engine::Transform* owner = pickable->GetOwner();
        if (owner != nullptr && owner != &transform()) {
            UnitMagnetController* other = owner->gameObject().GetComponent<UnitMagnetController>();
            if (other != nullptr && other != this) other->FreeTarget(t);
        }
        pickable->SetOwner(nullptr);
    }
    if (wired()) magnet->RemoveTargetToMagnet(t);
}

void UnitMagnetController::FreeAllTargets() {
    if (!wired()) return;
    for (engine::Transform* t : magnet->GetTargets())
        if (PickableItem* pickable = t->gameObject().GetComponent<PickableItem>()) pickable->SetOwner(nullptr);
    DropTargets();
}

} // namespace Talvik::PondRush
