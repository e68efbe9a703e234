/*
 * Runs a skin picker that borrows the match camera and the player's unit while it is open. Init
 * splits the catalogue into tabs once; Show saves the camera and the unit's heading, then aims the
 * camera at the unit, and StartHide puts them back. Clicks go from a SkinButton to SetUnitSkin,
 * which dresses the unit and stores the skin only if it is owned. _currentSkinId is the skin worn
 * on screen, and it differs from the stored one during a preview. A rewarded video ends in
 * OnSkinAdsFinished, which credits that skin and refreshes the buttons.
 */
#include "game/ui/UnitSkinsUI.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/match/AgentIds.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentAnimator.h"
#include "game/match/DeathMatchController.h"
#include "game/profile/PlayerData.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/skins/PlayerSkinController.h"
#include "game/skins/SkinsCollection.h"
#include "game/skins/UnitSkinBehaviour.h"
#include "game/ui/SkinButton.h"
#include "game/ui/SkinsTabButton.h"
#include "game/ui/UnitModelRotator.h"
#include "game/units/SceneCameraObserver.h"
#include "game/units/SmoothFollow.h"
#include "game/units/SmoothRotate.h"

namespace Talvik {

void UnitSkinsUI::Init() {
    SingleScreen::Init();
    for (SkinsTabButton* tab : tabsButtons)
        if (tab != nullptr) tab->SetCallback([this](int index) { OnTabClick(index); });
    SplitTabs();
}

// The catalogue is in ascending id order; each tab starts at its start id.
void UnitSkinsUI::SplitTabs() {
    _skinsPerTab.assign(tabsStartId.size(), {});
    if (skinsCollection == nullptr || tabsStartId.empty()) return;
    const auto& skins = skinsCollection->GetAllSkins();
    int tabIndex = static_cast<int>(tabsStartId.size()) - 1;
    // Walks from the highest id down, moving to the previous tab when an id falls below the
    // current start. With starts 0 and 100, ids 101 and 100 go to the second tab, and id 7 steps
    // down to the first.
    for (auto it = skins.rbegin(); it != skins.rend(); ++it) {
        if (it->id < tabsStartId[static_cast<std::size_t>(tabIndex)]) --tabIndex;
        // An id below the first tab's start belongs nowhere; the walk ends, as the remaining ids
        // are lower still.
        if (tabIndex < 0) {
            engine::Log::Error("UnitSkinsUI: tabIndex < 0");
            return;
        }
        auto& list = _skinsPerTab[static_cast<std::size_t>(tabIndex)];
        // Inserting at the front undoes the reverse walk, so the list ascends again. It holds
        // pointers into the catalogue, whose entries must stay in place while the tabs are used.
        list.insert(list.begin(), &*it);
    }
}

// Looks the unit up afresh on each call and gives null when the controller, the agent or its skin
// component is absent, so callers must test the result.
PondRush::UnitSkinBehaviour* UnitSkinsUI::PlayerUnit() const {
    if (dmController == nullptr) return nullptr;
    const auto& agents = dmController->GetAgents();
    auto found = agents.find(PondRush::kPlayerAgentId);
    if (found == agents.end() || found->second == nullptr) return nullptr;
    return found->second->gameObject().GetComponent<PondRush::UnitSkinBehaviour>();
}

void UnitSkinsUI::Show() {
    // The rotator turns the duck to face the close-up; its own heading is given back on close.
    PondRush::UnitSkinBehaviour* unit = PlayerUnit();
    if (modelRotator != nullptr && unit != nullptr && !_unitTurned) {
        engine::Transform& t = unit->gameObject().transform();
        // Saved once per opening: on a repeated Show the unit already has the close-up heading.
        // The target is set before SingleScreen::Show because the rotator's OnEnable turns
        // whatever target it has at that moment.
        _oldUnitRotation = t.rotation();
        _unitTurned = true;
        modelRotator->objectToRotate = &t;
    }
    SingleScreen::Show();
    _currentSkinId = playerData != nullptr ? playerData->CurrentSkinId() : 0;
    UpdateTabs();
    InitButtons();
    UpdateUnitSkin(_currentSkinId);

    // A second show while still shown must not remember the close-up as the camera to go back to.
    if (!_cameraTaken) {
        if (cameraObserver != nullptr) cameraObserver->TakeOver();
        if (cameraRotate != nullptr) {
            _oldCameraEulers = cameraRotate->GetTargetEulers();
            _oldSmoothFactor = cameraRotate->GetSmoothFactor();
        }
        if (cameraFollow != nullptr) {
            _oldCameraOffset = cameraFollow->GetOffset();
            _oldSmoothTime = cameraFollow->GetSmoothTime();
            _oldFollowTarget = cameraFollow->GetTarget();
        }
        if (mainCamera != nullptr) _oldCameraFOV = mainCamera->fieldOfView;
        _cameraTaken = true;
    }
    if (mainCamera != nullptr) mainCamera->fieldOfView = camFOV;
    if (cameraRotate != nullptr) {
        cameraRotate->SetSmoothFactor(camRotateFactor);
        cameraRotate->SetTargetEulers(cameraEulers);
    }
    if (cameraFollow != nullptr) {
        cameraFollow->SetSmoothTime(cameraSmoothTime);
        cameraFollow->SetOffset(cameraOffset);
        // The lobby may look at the whole pool; the close-up looks at the duck.
        if (unit != nullptr) cameraFollow->SetTarget(&unit->gameObject().transform());
    }

    _inited = true;
    SetUpclose(true);
    if (upgradeEffect != nullptr) upgradeEffect->SetActive(false);
    if (adsButton != nullptr) adsButton->SetActive(false);
    Utils::AnalyticsManager::OnSkinsScreenShow();
}

void UnitSkinsUI::StartHide() {
    SingleScreen::StartHide();
    SetUpclose(false);
    if (_cameraTaken) {
        if (cameraRotate != nullptr) {
            cameraRotate->SetTargetEulers(_oldCameraEulers);
            cameraRotate->SetSmoothFactor(_oldSmoothFactor);
        }
        // The follow smoothing goes back too, so the lobby camera is exactly as it was.
        if (cameraFollow != nullptr) {
            cameraFollow->SetOffset(_oldCameraOffset);
            cameraFollow->SetSmoothTime(_oldSmoothTime);
            cameraFollow->SetTarget(_oldFollowTarget);
        }
        if (mainCamera != nullptr) mainCamera->fieldOfView = _oldCameraFOV;
        _cameraTaken = false;
        if (cameraObserver != nullptr) cameraObserver->GiveBack();
    }
    if (_unitTurned) {
        // The unit is looked up again; if it has gone, there is no heading to restore, but the
        // rotator still lets go of its target.
        if (PondRush::UnitSkinBehaviour* unit = PlayerUnit()) unit->gameObject().transform().SetRotation(_oldUnitRotation);
        if (modelRotator != nullptr) modelRotator->objectToRotate = nullptr;
        _unitTurned = false;
    }
    // A preview that was not unlocked comes off; a video still playing no longer counts for it.
    if (adsManager != nullptr && adsManager->RewardedAdsDidFinish) adsManager->RewardedAdsDidFinish = nullptr;
    if (playerData != nullptr && _currentSkinId != playerData->CurrentSkinId()) {
        _currentSkinId = playerData->CurrentSkinId();
        if (PondRush::UnitSkinBehaviour* unit = PlayerUnit()) unit->ApplySkinById(_currentSkinId);
        Utils::AnalyticsManager::OnSkinSet(_currentSkinId);
    }
}

void UnitSkinsUI::UpdateTabs() {
    for (std::size_t i = 0; i < tabsButtons.size(); ++i)
        if (tabsButtons[i] != nullptr) tabsButtons[i]->SetActive(static_cast<int>(i) == _currentTab);
    for (std::size_t i = 0; i < tabsBacks.size(); ++i)
        for (engine::GameObject* o : tabsBacks[i].objects)
            if (o != nullptr) o->SetActive(static_cast<int>(i) == _currentTab);
}

glm::vec4 UnitSkinsUI::IconColor(const PondRush::UnitSkinData& skin) const {
    if (skin.bodyMaterial != nullptr && skin.bodyMaterial->HasColor("_Color")) return skin.bodyMaterial->GetColor("_Color");
    return defaultIconColor;
}

void UnitSkinsUI::InitButtons() {
    const std::size_t tab = static_cast<std::size_t>(_currentTab);
    const auto* skins = tab < _skinsPerTab.size() ? &_skinsPerTab[tab] : nullptr;
    const glm::vec4 frame = tab < tabsColors.size() ? tabsColors[tab] : glm::vec4(1.0f);
    // Button i stands for the i-th skin of the tab. With 9 buttons and 5 skins, buttons 0 to 4 are
    // filled and 5 to 8 are hidden.
    for (std::size_t i = 0; i < skinButtons.size(); ++i) {
        SkinButton* button = skinButtons[i];
        if (button == nullptr) continue;
        // A tab shorter than the grid leaves its spare buttons hidden.
        const bool used = skins != nullptr && i < skins->size();
        button->gameObject().SetActive(used);
        if (!used) continue;
        const PondRush::UnitSkinData& skin = *(*skins)[i];
        const std::string sprite = iconSprite ? iconSprite(skin) : std::string();
        // A ready-made sprite is tinted white to keep its own colours; the fallback circle takes
        // the skin's colour.
        button->Init(skin.id, sprite.empty() ? "circle" : sprite, sprite.empty() ? IconColor(skin) : glm::vec4(1.0f), frame,
                     [this](int id) { SetUnitSkin(id); });
        if (button->nameLabel != nullptr) button->nameLabel->text = localize ? localize(skin.localizationKey) : "";
    }
    UpdateButtons();
}

void UnitSkinsUI::UpdateButtons() {
    if (playerData == nullptr || skinsCollection == nullptr) return;
    for (SkinButton* button : skinButtons) {
        // Hidden buttons may still carry an id from a longer tab, so they are passed over.
        if (button == nullptr || !button->gameObject().activeSelf()) continue;
        const int id = button->GetSkinId();
        // Compared with the stored skin, not _currentSkinId, so a previewed locked skin keeps its
        // progress display.
        if (id == playerData->CurrentSkinId()) {
            button->SetActive();
        } else if (playerData->IsSkinOwned(id)) {
            button->SetNormal();
        } else {
            const PondRush::UnitSkinData* skin = skinsCollection->GetSkinById(id);
            // An id the catalogue does not know counts as needing one video.
            button->SetLocked(skin != nullptr ? skin->unlockAdsCount : 1, playerData->GetSkinAdsCount(id));
        }
    }
}

void UnitSkinsUI::SetUpclose(bool value) {
    PondRush::UnitSkinBehaviour* unit = PlayerUnit();
    if (unit == nullptr || unit->GetBodyAnimator() == nullptr) return;
    unit->GetBodyAnimator()->OnUpclose(value);
}

void UnitSkinsUI::UpdateUnitSkin(int skinId) {
    // The close-up is switched off before the change and on after it; SetUpclose fetches the body
    // animator each time, so the second call reaches whichever one the unit has once the skin is
    // applied.
    SetUpclose(false);
    if (PondRush::UnitSkinBehaviour* unit = PlayerUnit()) unit->ApplySkinById(skinId);
    SetUpclose(true);
    UpdateButtons();
}

void UnitSkinsUI::OnTabClick(int tabIndex) {
    if (tabIndex < 0 || tabIndex >= static_cast<int>(_skinsPerTab.size()) || tabIndex == _currentTab) return;
    _currentTab = tabIndex;
    UpdateTabs();
    InitButtons();
}

void UnitSkinsUI::SetUnitSkin(int skinId) {
    if (playerData == nullptr || IgnoresClicks()) return;
    // Set for locked skins too. With skin 3 stored, a click on locked 7 makes this 7 while the
    // profile keeps 3; StartHide sees the difference and dresses the unit in 3 again.
    _currentSkinId = skinId;
    const bool owned = playerData->IsSkinOwned(skinId);
    if (owned) {
        playerData->SetCurrentSkinId(skinId, true);
        if (playerSkinController != nullptr) playerSkinController->ApplyCurrentSkin();
    }
    if (adsButton != nullptr) adsButton->SetActive(!owned);
    UpdateUnitSkin(skinId);
}

void UnitSkinsUI::OnAdsButtonClick() {
    if (adsManager == nullptr || IgnoresClicks() || !adsManager->IsRewardedAdsAvailable()) return;
    // The handler goes in before the video starts, so that a result delivered during ShowRewarded
    // still finds it.
    adsManager->RewardedAdsDidFinish = [this](bool success) { OnSkinAdsFinished(success); };
    adsManager->ShowRewarded();
}

void UnitSkinsUI::OnSkinAdsFinished(bool success) {
    if (!success || playerData == nullptr) return;
    const int skinId = _currentSkinId;
    playerData->OnAdsForSkinWatched(skinId);
    UpdateButtons();
    Utils::AnalyticsManager::OnAdsReward("skin_unlock", std::to_string(skinId), playerData->GetSkinAdsCount(skinId));
    // Only when the stored skin is the one on show are the other models dressed again and the ads
    // button hidden; otherwise the button stays for another video.
    if (playerData->CurrentSkinId() == skinId) {
        if (playerSkinController != nullptr) playerSkinController->ApplyCurrentSkin();
        if (upgradeEffect != nullptr) {
            upgradeEffect->SetActive(false);
            upgradeEffect->SetActive(true);
        }
        if (adsButton != nullptr) adsButton->SetActive(false);
    }
}

} // namespace Talvik
