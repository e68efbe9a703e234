#pragma once
// The lobby's level strip: the current world's levels as icons (completed, current, ahead), the
// level number, and the pictures of the current and the next pool either side of the strip.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class UiImage;
class UiText;
}

namespace Talvik {

class LocalizationManager;
class PlayerData;
class PoolIconsCollection;
namespace PondRush {
class GameBalance;
}

class LevelsProgressUI : public engine::Component {
public:
    engine::GameObject* currentPoolObject = nullptr;
    engine::GameObject* nextPoolObject = nullptr;
    engine::UiImage* currentPoolIcon = nullptr;
    engine::UiImage* nextPoolIcon = nullptr;
    // Holds the level icons; its cell width and horizontal spacing space the pool pictures.
    engine::GridLayoutGroup* grid = nullptr;
    engine::UiText* levelLabel = nullptr;
    float currentPoolWidth = 0.0f;
    float nextPoolWidth = 0.0f;
    const PondRush::GameBalance* gameBalance = nullptr;
    PlayerData* playerData = nullptr;
    const PoolIconsCollection* poolIconsCollection = nullptr;
    LocalizationManager* localization = nullptr;

    void Init();
};

} // namespace Talvik
