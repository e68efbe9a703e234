/*
 * Builds the upgrade screen from its layout file, along with a display duck, a camera that draws
 * it into a texture, a canvas for the coins and, where there is a lobby, the unit card. One
 * texture feeds both pictures, and a per-frame switch turns the camera on while either is visible.
 * The holder on the screen's root owns the texture and the skin controller; the other parts only
 * point at them. Objects are recorded as they are made, so a content error part way through can
 * remove them again.
 */
#include "app/UnitUpgradeBuilder.h"
#include "game/skins/DeathMatchAgentMaterial.h"

#include "app/GameAssets.h"
#include "app/ScreensBuilder.h"
#include "app/UiLayout.h"
#include "app/UnitBuilder.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTree.h"
#include "game/look/SimpleRotationAnimation.h"
#include "game/services/LocalizationManager.h"
#include "game/skins/PlayerSkinController.h"
#include "game/skins/UnitSkinBehaviour.h"
#include "game/ui/ButtonNotificationMark.h"
#include "game/ui/DefaultSelection.h"
#include "game/ui/PricedButton.h"
#include "game/ui/ScalePopAnimator.h"
#include "game/ui/SpriteButton.h"
#include "game/ui/UnitLevelBadge.h"
#include "game/ui/UnitUpgrade3dView.h"
#include "game/ui/UnitUprgadeUI.h"

#include <memory>
#include <vector>

namespace pond {
namespace {

namespace PR = Talvik::PondRush;

constexpr const char* kLayoutFile = "ui/unit_upgrade.json";

// What the view needs for as long as the scene: the texture the camera draws into and the controller
// that keeps the display duck in the profile's skin.
class UnitViewHolder final : public engine::Component {
public:
    // The camera keeps a raw pointer to this texture and the pictures keep its id, so it has to
    // live as long as they are in use.
    std::unique_ptr<engine::RenderTexture> texture;
    PR::PlayerSkinController skins;
};

// Draws the view only while a picture of it is on screen (the lobby card or the screen), and dresses
// the duck each time a picture comes up: by then the profile is loaded, and the skin may have changed
// on the skins screen in between.
class ViewCameraSwitch final : public engine::Component {
public:
    engine::Camera* camera = nullptr;
    // Being active in the hierarchy is what counts as on screen; null entries are skipped. The
    // screen's picture goes in first, the lobby card's only when there is a lobby.
    std::vector<engine::GameObject*> pictures;
    PR::UnitSkinBehaviour* model = nullptr;
    PR::PlayerSkinController* skins = nullptr;

protected:
    // Works on the change from hidden to shown, not on the state. With the pictures hidden, shown,
    // shown, hidden, shown over five frames, the skin is applied on the second and fifth frames
    // only. Going straight from the card to the screen with no hidden frame between does not apply
    // it again.
    void OnFrame() override {
        bool shown = false;
        for (const engine::GameObject* p : pictures) shown = shown || (p != nullptr && p->activeInHierarchy());
        if (camera != nullptr && camera->enabled() != shown) camera->SetEnabled(shown);
        if (shown && !_shown && skins != nullptr) {
            // The null test makes registration happen once, on the first showing. It has to come
            // before ApplyCurrentSkin so that the controller already knows this duck when it
            // applies the skin.
            if (model != nullptr && model->skinController == nullptr) {
                model->skinController = skins;
                skins->RegisterPlayerInstance(model);
            }
            skins->ApplyCurrentSkin();
        }
        // Stored last, because the test above needs the value of the previous frame.
        _shown = shown;
    }

private:
    bool _shown = false;
};

// The display duck in its studio, and its camera drawing into the holder's texture.
PR::UnitSkinBehaviour* BuildModel(engine::World& world, GameAssets& a, const engine::JsonView& v, UnitViewHolder& holder,
                                  engine::Camera*& cameraOut, std::vector<engine::GameObject*>& made) {
    const int pixels = v.Int("viewPixels", 384);
    // Checked before the texture is allocated, so a bad layout value cannot ask for an empty or
    // huge one.
    if (pixels < 16 || pixels > 2048) v["viewPixels"].Fail("expected 16 to 2048");
    holder.texture = std::make_unique<engine::RenderTexture>(pixels, pixels);
    holder.skins.playerData = &a.playerData;
    const engine::JsonView s = v["view"];
    const glm::vec3 spot = s["position"].AsVec3();
    engine::GameObject& duck = world.CreateObject("UnitUpgradeModel");
    // Recorded right after creation: the reads from the layout below can fail, and the caller can
    // only destroy what is in this list.
    made.push_back(&duck);
    duck.transform().SetPosition(spot);
    duck.transform().SetEulerAngles(s["eulers"].AsVec3());
    UnitLinks links;
    links.skins = &a.skins;
    links.look = &a.look; // the swim ring only: the match's effects stay off
    UnitOptions options;
    // Of the optional parts only dress stays on, and the brain stays None, so the duck gets its
    // model, ring and skin but nothing that moves it or plays the match. That is why the links
    // above can leave the controllers, the input and the toys null.
    options.mover = options.moveableBody = options.tail = options.scaleByPower = options.ringSpawner = false;
    options.magnet = options.powerups = options.deathTimer = options.labelAnchor = options.look = false;
    const UnitParts parts = BuildUnit(duck, links, options);
    PR::UnitSkinBehaviour* skin = parts.skin;
    // The ring in the player's own colour, as in a match.
    if (parts.material != nullptr) {
        // An id without an entry in the colours gives null, and the duck then keeps the material
        // BuildUnit gave it. The data must be set before it is applied.
        if (const PR::UnitMaterialData* colour = a.colours.Get(a.playerData.TorsoMaterialId())) {
            parts.material->SetMaterialData(colour);
            parts.material->ApplyMaterial();
        }
    }
    duck.AddComponent<Talvik::Animations::SimpleRotationAnimation>().rotateSpeed = {0.0f, s.Float("spin", 30.0f), 0.0f};

    engine::GameObject& cameraObject = world.CreateObject("UnitUpgradeCamera");
    made.push_back(&cameraObject);
    // The offset is added along the world axes and does not turn with the duck's own angles.
    // Moving the position in the layout therefore moves duck and camera together and keeps the
    // framing.
    cameraObject.transform().SetPosition(spot + s["cameraOffset"].AsVec3());
    cameraObject.transform().SetEulerAngles(s["cameraEulers"].AsVec3());
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = s.Float("fieldOfView", 40.0f);
    // The duck has to lie between 0.5 and 8 units in front of the camera to be drawn, which limits
    // how long cameraOffset can usefully be.
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 8.0f;
    camera.backgroundColor = s["background"].AsColor();
    camera.targetTexture = holder.texture.get();
    // Same size as the texture, so the picture is square and fills it whatever viewPixels says.
    camera.SetPixelSize(pixels, pixels);
    cameraOut = &camera;
    return skin;
}

// Fills out step by step and may throw ContentError at many points, so out can be half filled when
// it does; the caller resets it.
void BuildLayout(engine::World& world, GameAssets& a, const PR::ScreensSettings& settings, engine::GameObject* lobbyCanvas,
                 UnitUpgradeScreen& out, std::vector<engine::GameObject*>& made) {
    const engine::ContentFile& doc = a.LayoutFile(kLayoutFile);
    const engine::JsonView v = doc.root();
    Talvik::LocalizationManager& loc = a.localization.manager;
    engine::GameObject& root = engine::UiTree::Build(world, v["layout"], nullptr);
    made.push_back(&root);
    LocalizeTexts(root, loc);
    auto& holder = root.AddComponent<UnitViewHolder>();
    engine::Camera* camera = nullptr;
    // Comes before the screen is wired, since the screen, the pictures and the camera switch all
    // need the texture, the model or the camera made here.
    out.model = BuildModel(world, a, v, holder, camera, made);
    // Holds the manager by reference. The screen and the lobby badge both receive this function,
    // so the assets must outlive them.
    auto localize = [&loc](const std::string& key) { return loc.GetText(key); };

    auto& screen = root.AddComponent<Talvik::UnitUprgadeUI>();
    screen.playerData = &a.playerData;
    screen.levelups = &a.unitLevelups;
    screen.playerSkinController = &holder.skins;
    screen.localize = localize;
    // The coins display is laid out for the screens' own canvas: it gets one of those, drawn over this
    // screen and shown with it.
    engine::GameObject& coinsCanvas = world.CreateObject("UnitUpgradeCoins");
    made.push_back(&coinsCanvas);
    auto& coinsUi = coinsCanvas.AddComponent<engine::UiCanvas>();
    coinsUi.referenceResolution = settings.referenceResolution;
    coinsUi.matchWidthOrHeight = settings.matchWidthOrHeight;
    // One above the screen's own order: a root at 20 puts the coins at 21. The fixed 17 applies
    // only when the root carries no canvas.
    coinsUi.sortOrder = root.GetComponent<engine::UiCanvas>() != nullptr ? root.GetComponent<engine::UiCanvas>()->sortOrder + 1 : 17;
    screen.playerDataUI = &CoinsDisplay(world, coinsCanvas, a, settings);
    screen.connectedObject = &coinsCanvas;
    // This canvas is not a child of the root, so deactivating the root below does not hide it; it
    // needs its own call.
    coinsCanvas.SetActive(false);
    screen.unitSpeedLabel = NodeComponent<engine::UiText>(root, "Level");

    engine::GameObject& view = Node(root, "Frame/View");
    NodeComponent<engine::UiRawImage>(root, "Frame/View")->renderTarget = holder.texture->id();
    auto& view3d = view.AddComponent<Talvik::UnitUpgrade3dView>();
    view3d.playerData = &a.playerData;
    view3d.upgardeEffect = &Node(root, "Frame/Effect");
    view3d.upgardeEffect->AddComponent<Talvik::ScalePopAnimator>();
    view3d.effectLifeTime = v.Float("effectLifeTime", 1.5f);
    if (view3d.effectLifeTime <= 0.0f) v["effectLifeTime"].Fail("expected above 0");
    out.view = &view3d;

    engine::GameObject& upgrade = Node(root, "Upgrade");
    auto& price = upgrade.AddComponent<Talvik::PricedButton>();
    price.priceLabels.push_back(NodeComponent<engine::UiText>(upgrade, "Value"));
    screen.upgradeButton = &price;
    auto& sprite = upgrade.AddComponent<Talvik::SpriteButton>();
    sprite.normal = &Node(upgrade, "Normal");
    // Pressing shows no different picture, as both states share one object.
    sprite.pressed = sprite.normal;
    sprite.disabled = &Node(upgrade, "Disabled");
    // The button sits below the root that carries the screen, so the captured pointer is used only
    // within one object tree.
    Talvik::UnitUprgadeUI* self = &screen;
    sprite.OnPointerDownEvent = [self] { self->OnUpgradeButtonClick(); };
    screen.upgradeSpriteButton = &sprite;
    auto& mark = upgrade.AddComponent<Talvik::ButtonNotificationMark>();
    mark.notificationMarks.push_back(&Node(upgrade, "Mark"));
    screen.notificationButton = &mark;

    engine::GameObject& back = Node(root, "Back");
    Talvik::GameMessagesManager* messages = &a.messages;
    back.AddComponent<Talvik::SpriteButton>().OnPointerDownEvent = [messages] { messages->OnSingleScreenBackButtonClick(); };
    auto& selection = root.AddComponent<Talvik::DefaultSelection>();
    selection.preferred = {&upgrade, &back};

    // On the camera's object, which stays active while the pictures come and go.
    auto& cameraSwitch = camera->gameObject().AddComponent<ViewCameraSwitch>();
    cameraSwitch.camera = camera;
    cameraSwitch.model = out.model;
    cameraSwitch.skins = &holder.skins;
    cameraSwitch.pictures.push_back(&view);
    out.screen = &screen;
    // The screen starts hidden. Its picture is then inactive too, so the camera is switched off
    // unless the lobby card is showing.
    root.SetActive(false);

    if (lobbyCanvas == nullptr) return;
    // The lobby's card shows the same live picture and opens the screen.
    engine::GameObject& card = Node(*lobbyCanvas, "Main/UnitCard");
    engine::GameObject& cardView = Node(card, "View");
    engine::UiRawImage* cardPicture = NodeComponent<engine::UiRawImage>(card, "View");
    engine::UiText* cardLabel = NodeComponent<engine::UiText>(card, "Label");
    engine::GameObject& cardMarkObject = Node(card, "Mark");
    cardPicture->renderTarget = holder.texture->id();
    cameraSwitch.pictures.push_back(&cardView);
    auto& badge = card.AddComponent<Talvik::UnitLevelBadge>();
    badge.playerData = &a.playerData;
    badge.levelups = &a.unitLevelups;
    badge.levelLabel = cardLabel;
    badge.localize = localize;
    auto& cardMark = card.AddComponent<Talvik::ButtonNotificationMark>();
    cardMark.notificationMarks.push_back(&cardMarkObject);
    badge.notificationMark = &cardMark;
    card.AddComponent<Talvik::SpriteButton>().OnPointerDownEvent = [messages] { messages->ShowUnitUpgradeUI(); };
    card.AddComponent<Talvik::ScalePopAnimator>();
    out.lobbyCard = &badge;
}

} // namespace

UnitUpgradeScreen BuildUnitUpgrade(engine::World& world, GameAssets& a, const PR::ScreensSettings& settings,
                                   engine::GameObject* lobbyCanvas) {
    // Stays open over the whole build, so creation hooks run only once the references between the
    // components are set.
    engine::World::BuildScope scope(world);
    UnitUpgradeScreen out;
    std::vector<engine::GameObject*> made;
    try {
        BuildLayout(world, a, settings, lobbyCanvas, out, made);
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string("UnitUpgradeBuilder: ") + e.what());
        // Newest first: coins canvas, camera, duck, then the root. The root goes last because its
        // holder owns the texture the camera draws into and the controller the duck's skin uses.
        // Other exceptions are not caught here and pass to the caller without this cleanup.
        for (auto it = made.rbegin(); it != made.rend(); ++it) world.DestroyImmediate(**it);
        out = UnitUpgradeScreen{};
    }
    return out;
}

} // namespace pond
