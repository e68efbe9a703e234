#pragma once
// The skins screen: the camera closes in on the player's duck, a grid of skin buttons shows one tab
// of the catalogue. An owned skin is worn and stored at once; a locked one is worn as a preview and
// offers a rewarded video, each completed video counting towards its unlock. Closing restores the
// camera exactly and takes off a preview that was not unlocked.
#include "game/skins/UnitSkinData.h"
#include "game/ui/SingleScreen.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace Talvik {

class AdsManager;
class SkinButton;
class SkinsTabButton;
class UnitModelRotator;

namespace PondRush {
class DeathMatchController;
class PlayerSkinController;
class SceneCameraObserver;
class SkinsCollection;
class SmoothFollow;
class SmoothRotate;
class UnitSkinBehaviour;
} // namespace PondRush

class UnitSkinsUI : public SingleScreen {
public:
    struct SkinsTabBack {
        std::vector<engine::GameObject*> objects;
    };

    const PondRush::SkinsCollection* skinsCollection = nullptr;
    std::vector<SkinButton*> skinButtons;
    std::vector<SkinsTabButton*> tabsButtons;
    std::vector<SkinsTabBack> tabsBacks;
    std::vector<int> tabsStartId;
    std::vector<glm::vec4> tabsColors;
    // The camera rig's parts and the main camera; any may be missing (that part is left alone).
    PondRush::SmoothRotate* cameraRotate = nullptr;
    PondRush::SmoothFollow* cameraFollow = nullptr;
    engine::Camera* mainCamera = nullptr;
    // The lobby's camera switch: held while the close-up has the camera (optional).
    PondRush::SceneCameraObserver* cameraObserver = nullptr;
    glm::vec3 cameraOffset{0.0f};
    glm::vec3 cameraEulers{0.0f};
    float cameraSmoothTime = 0.3f;
    float camRotateFactor = 0.95f;
    float camFOV = 50.0f;
    // The player's unit is agent 0 of the registry, looked up on every show.
    PondRush::DeathMatchController* dmController = nullptr;
    // Re-dresses the other display models once the stored skin changes (optional).
    PondRush::PlayerSkinController* playerSkinController = nullptr;
    engine::GameObject* adsButton = nullptr;
    AdsManager* adsManager = nullptr;
    engine::GameObject* upgradeEffect = nullptr;
    // Turns the player's duck while dragged; pointed at the unit on every show (optional).
    UnitModelRotator* modelRotator = nullptr;
    // Icon colour of a skin without its own material (a hat on the standard duck).
    glm::vec4 defaultIconColor{1.0f, 0.82f, 0.25f, 1.0f};
    // The sprite of a skin's ready-made icon; empty (or no function) shows the skin's colour on a
    // circle, or whatever the button's own icon model draws.
    std::function<std::string(const PondRush::UnitSkinData&)> iconSprite;
    // Turns a skin's localization key into its shown name (names stay empty without it).
    std::function<std::string(const std::string&)> localize;

    ScreenType GetScreenType() const override { return ScreenType::UnitSkins; }
    void Init() override;
    void Show() override;
    void StartHide() override;

    void OnTabClick(int tabIndex);
    void SetUnitSkin(int skinId);
    void OnAdsButtonClick();

    int currentTab() const { return _currentTab; }
    int currentSkinId() const { return _currentSkinId; }
    const std::vector<std::vector<const PondRush::UnitSkinData*>>& skinsPerTab() const { return _skinsPerTab; }
    // The swatch an icon shows for a skin: its material's colour, or defaultIconColor.
    glm::vec4 IconColor(const PondRush::UnitSkinData& skin) const;

private:
    PondRush::UnitSkinBehaviour* PlayerUnit() const;
    void SplitTabs();
    void UpdateTabs();
    void InitButtons();
    void UpdateButtons();
    void UpdateUnitSkin(int skinId);
    void SetUpclose(bool value);
    void OnSkinAdsFinished(bool success);

    std::vector<std::vector<const PondRush::UnitSkinData*>> _skinsPerTab;
    int _currentSkinId = 0;
    int _currentTab = 0;
    glm::vec3 _oldCameraOffset{0.0f};
    glm::vec3 _oldCameraEulers{0.0f};
    float _oldCameraFOV = 0.0f;
    float _oldSmoothFactor = 1.0f;
    float _oldSmoothTime = 0.3f;
    engine::Transform* _oldFollowTarget = nullptr;
    bool _inited = false;
    glm::quat _oldUnitRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _unitTurned = false;
    bool _cameraTaken = false;
};

} // namespace Talvik
