#pragma once
// One skin of the skins screen: its icon in coloured frames and one of three faces (owned, in use,
// locked with the videos watched so far). A tap hands the skin id to the screen.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class UiImage;
class UiText;
} // namespace engine

namespace Talvik {

namespace PondRush {
class UnitSkinBehaviour;
}

class SkinButton : public engine::Component {
public:
    std::vector<engine::UiImage*> frames;
    std::vector<engine::UiImage*> icons;
    engine::GameObject* normalButton = nullptr;
    engine::GameObject* inUseButton = nullptr;
    engine::GameObject* unlockButton = nullptr;
    engine::UiText* unlockForAdsLabel = nullptr;
    // The skin's name, when the button has a place for it.
    engine::UiText* nameLabel = nullptr;
    // A duck of its own, seen by the camera whose picture is the icon: dressed in the button's skin.
    // Without it the icons show the skin's colour.
    PondRush::UnitSkinBehaviour* iconModel = nullptr;

    // Icon sprite and swatch colour are both set: a sprite-less icon shows the skin's colour.
    void Init(int skinId, const std::string& sprite, const glm::vec4& iconColor, const glm::vec4& frameColor,
              std::function<void(int)> clickCallback);
    void SetIcon(const std::string& sprite, const glm::vec4& color);
    void SetNormal();
    void SetActive();
    void SetLocked(int unlockAdsCount, int unlockAdsDone);
    void OnButtonClick();
    int GetSkinId() const { return _skinId; }

    // Which face shows: 0 normal, 1 in use, 2 locked (-1 before the first update).
    int face() const { return _face; }

private:
    void ShowFace(int face);

    int _skinId = 0;
    int _face = -1;
    std::function<void(int)> _clickCallback;
};

} // namespace Talvik
