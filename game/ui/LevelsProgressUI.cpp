/*
 * Fills the level strip from the player's win counter: the label, the two pool pictures, a state
 * and number for the icons, then the positions of the pool pictures around the grid. It works
 * everything out anew from the profile and the balance, so Init can run again after either the
 * level or the language changes.
 */
#include "game/ui/LevelsProgressUI.h"

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/match/GameBalance.h"
#include "game/profile/PlayerData.h"
#include "game/services/LocalizationManager.h"
#include "game/ui/LevelIcon.h"
#include "game/ui/PoolIconsCollection.h"

#include <algorithm>
#include <vector>

namespace Talvik {
namespace {

// Walks depth first in child order, and Init takes that order as the level order, so moving icons
// in the hierarchy renumbers them. The search does not go below an icon it has found.
void CollectIcons(engine::Transform& t, std::vector<LevelIcon*>& out) {
    for (engine::Transform* child : t.children()) {
        if (auto* icon = child->gameObject().GetComponent<LevelIcon>()) out.push_back(icon);
        else CollectIcons(*child, out);
    }
}

void SetIcon(engine::UiImage* image, const PoolIcon& icon) {
    if (image == nullptr) return;
    image->sprite = icon.sprite;
    image->color = icon.color;
}

void MoveX(engine::GameObject* object, float x, float y) {
    if (object == nullptr) return;
    if (auto* rt = object->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({x, y});
}

} // namespace

void LevelsProgressUI::Init() {
    if (playerData == nullptr || gameBalance == nullptr) return;
    const int win = playerData->CurrentWin();
    if (levelLabel != nullptr) {
        const std::string word = localization != nullptr ? localization->GetText("level") : std::string("level");
        levelLabel->SetText(engine::Format("{0} {1}", {word, std::to_string(win)}));
    }

    const auto world = gameBalance->GetWorldByLevelIndex(win);
    if (!world) return;
    // With no world after this one, the next picture repeats the current pool.
    const auto next = gameBalance->GetWorldByLevelIndex(world->lastLevelIndex + 1);
    if (poolIconsCollection != nullptr) {
        SetIcon(currentPoolIcon, poolIconsCollection->GetIconForPoolById(world->poolId));
        SetIcon(nextPoolIcon, poolIconsCollection->GetIconForPoolById(next ? next->poolId : world->poolId));
    }

    const int cycled = gameBalance->GetCycledLevelIndex(win);
    const int first = world->firstLevelIndex;
    std::vector<LevelIcon*> icons;
    if (grid != nullptr) CollectIcons(grid->gameObject().transform(), icons);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // With a world of levels 5 to 9, a win counter of 27 and a cycled index of 7, icons 5 and
        // 6 are completed, 7 is current, and the numbers read 25 to 29.
        const int level = first + static_cast<int>(i);
        LevelIcon& icon = *icons[i];
        if (level > world->lastLevelIndex) {
            icon.gameObject().SetActive(false);
            continue;
        }
        // An earlier Init for a shorter world may have hidden this icon.
        icon.gameObject().SetActive(true);
        using S = LevelIcon::LevelIconState;
        icon.Init(level < cycled ? S::Completed : (level == cycled ? S::Current : S::Normal), false);
        // The number the player sees counts on from the real level, also in a repeated world.
        icon.SetNumber(win + (level - cycled));
    }

    if (grid == nullptr || currentPoolObject == nullptr) return;
    // Counts the gaps between icons, not the icons, and at least 3 so the pictures keep apart in a
    // short world. Five levels with cells of 50 and spacing of 10 give h = 60 * 0.5 * 4 = 120, the
    // distance from the middle of the row to its outer icon centres.
    const int n = std::max(world->lastLevelIndex - world->firstLevelIndex, 3);
    const float h = (grid->cellSize.x + grid->spacing.x) * 0.5f * static_cast<float>(n);
    float y = 0.0f;
    if (auto* rt = currentPoolObject->GetComponent<engine::RectTransform>()) y = rt->anchoredPosition().y;
    MoveX(currentPoolObject, -h - currentPoolWidth, y);
    MoveX(nextPoolObject, h + (nextPoolWidth + currentPoolWidth) * 0.5f, y);
}

} // namespace Talvik
