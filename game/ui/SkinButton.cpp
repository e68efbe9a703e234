/*
 * Init ties the button to one skin id and paints its icons and frames; SetNormal, SetActive or
 * SetLocked then picks the face through ShowFace. Init leaves the face alone, so face() stays -1
 * until one of them runs. A tap reports the stored id and changes no face here.
 */
#include "game/ui/SkinButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/skins/UnitSkinBehaviour.h"

namespace Talvik {

void SkinButton::Init(int skinId, const std::string& sprite, const glm::vec4& iconColor, const glm::vec4& frameColor,
                      std::function<void(int)> clickCallback) {
    _skinId = skinId;
    _clickCallback = std::move(clickCallback);
    SetIcon(sprite, iconColor);
    if (iconModel != nullptr) iconModel->ApplySkinById(skinId);
    for (engine::UiImage* frame : frames)
        if (frame != nullptr) frame->color = frameColor;
}

void SkinButton::SetIcon(const std::string& sprite, const glm::vec4& color) {
    for (engine::UiImage* icon : icons) {
        if (icon == nullptr) continue;
        icon->sprite = sprite;
        icon->color = color;
    }
}

void SkinButton::ShowFace(int face) {
    _face = face;
    if (normalButton != nullptr) normalButton->SetActive(face == 0);
    if (inUseButton != nullptr) inUseButton->SetActive(face == 1);
    if (unlockButton != nullptr) unlockButton->SetActive(face == 2);
}

void SkinButton::SetNormal() { ShowFace(0); }
void SkinButton::SetActive() { ShowFace(1); }

// The label puts the videos done first: (5, 2) reads "2/5".
void SkinButton::SetLocked(int unlockAdsCount, int unlockAdsDone) {
    ShowFace(2);
    if (unlockForAdsLabel != nullptr)
        unlockForAdsLabel->text = std::to_string(unlockAdsDone) + "/" + std::to_string(unlockAdsCount);
}

// The face is not checked, so a tap on a locked skin reaches the callback too.
void SkinButton::OnButtonClick() {
    if (_clickCallback) _clickCallback(_skinId);
}

} // namespace Talvik
