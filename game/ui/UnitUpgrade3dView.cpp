/*
 * Restarts a short effect whenever the profile changes, whatever the change was.
 * OnPlayerDataChanged calls ShowEffect, which picks or makes a pool member and hands its index to
 * Play; OnFrame counts its time down and switches it off. _upgradeEffects and _timers are
 * parallel, so both must grow together.
 */
#include "game/ui/UnitUpgrade3dView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/profile/PlayerData.h"
#include "game/ui/ScalePopAnimator.h"

#include <algorithm>

namespace Talvik {

void UnitUpgrade3dView::OnEnable() {
    if (playerData != nullptr && !_listening) {
        playerData->AddListener(this);
        _listening = true;
    }
    if (upgardeEffect == nullptr) return;
    upgardeEffect->SetActive(false);
    // Once: the view is shown again on every visit, its template stays one member of the pool.
    if (std::find(_upgradeEffects.begin(), _upgradeEffects.end(), upgardeEffect) == _upgradeEffects.end()) {
        _upgradeEffects.push_back(upgardeEffect);
        _timers.push_back(-1.0f);
    }
}

void UnitUpgrade3dView::OnDisable() {
    if (_listening && playerData != nullptr) playerData->RemoveListener(this);
    _listening = false;
}

void UnitUpgrade3dView::ShowEffect() {
    // Idle is judged by the object's active flag, not by its timer.
    for (std::size_t i = 0; i < _upgradeEffects.size(); ++i)
        if (_upgradeEffects[i] != nullptr && !_upgradeEffects[i]->activeSelf()) {
            Play(i);
            return;
        }
    if (upgardeEffect != nullptr && effectCopy != nullptr && effectCopy->valid()) {
        engine::GameObject& copy = effectCopy->Instantiate(world(), upgardeEffect->transform().parent());
        // The copy shares the original's parent and takes its local position, so both play at the
        // same place.
        copy.transform().SetLocalPosition(upgardeEffect->transform().localPosition());
        _upgradeEffects.push_back(&copy);
        _timers.push_back(-1.0f);
        Play(_upgradeEffects.size() - 1);
        return;
    }
    // No way to copy it: the one that has played longest starts again.
    if (_timers.empty()) return;
    // The least time left marks the longest played: with 0.4 and 1.1 seconds left, the first
    // restarts.
    Play(static_cast<std::size_t>(std::min_element(_timers.begin(), _timers.end()) - _timers.begin()));
}

void UnitUpgrade3dView::Play(std::size_t index) {
    engine::GameObject* effect = _upgradeEffects[index];
    // Going through off restarts an effect that is still on.
    effect->SetActive(false);
    effect->SetActive(true);
    if (auto* pop = effect->GetComponent<ScalePopAnimator>()) pop->SetTrigger("Appear");
    _timers[index] = effectLifeTime;
}

void UnitUpgrade3dView::OnFrame() {
    const float dt = world().time().deltaTime;
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        if (_timers[i] < 0.0f) continue;
        _timers[i] -= dt;
        // Zero still counts as playing, as in playingEffects: from 1.5, three steps of 0.5 leave 0
        // and the fourth switches it off.
        if (_timers[i] < 0.0f && _upgradeEffects[i] != nullptr) _upgradeEffects[i]->SetActive(false);
    }
}

std::size_t UnitUpgrade3dView::playingEffects() const {
    return static_cast<std::size_t>(std::count_if(_timers.begin(), _timers.end(), [](float t) { return t >= 0.0f; }));
}

void UnitUpgrade3dView::OnPlayerDataChanged(PlayerData&, PlayerDataType) { ShowEffect(); }

} // namespace Talvik
