/*
 * Builds the skins screen: a draggable backdrop, a row of tabs, a grid of skin buttons, and the
 * back and ads buttons, all handed to one screen component that runs them. The icons take one of
 * two paths for the whole grid: pictures from a complete cache, registered as sprites, or a live
 * duck with its own camera and render texture for each cell. The duck and camera pair can also be
 * built separately by other callers. The screen is wired inside a build scope and left inactive,
 * and it keeps pointers into the game assets, which must outlive it.
 */
#include "app/SkinsScreenBuilder.h"

#include "app/GameAssets.h"
#include "app/UiNodeBuilders.h"
#include "app/UnitBuilder.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiSprites.h"
#include "game/skins/SkinIconCache.h"
#include "game/skins/SkinsCollection.h"
#include "game/skins/UnitSkinBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/ClickAction.h"
#include "game/ui/DefaultSelection.h"
#include "game/ui/ScaleButton.h"
#include "game/ui/ScreensSettings.h"
#include "game/ui/SkinButton.h"
#include "game/ui/SkinsTabButton.h"
#include "game/ui/SpriteButton.h"
#include "game/ui/UnitModelRotator.h"
#include "game/ui/UnitSkinsUI.h"

namespace pond {
namespace {

namespace PR = Talvik::PondRush;

// Over the lobby, under the results and the cover.
constexpr int kSkinsOrder = 15;

// The skins labels are outlined; everything else comes from the shared helper.
engine::UiText& OutlinedLabel(engine::World& world, engine::GameObject& parent, const std::string& name,
                              const PR::UiPlacement& place, float fontSize, const std::string& text) {
    auto& label = pond::Label(world, parent, name, place, fontSize, text);
    // Only a default: callers may replace the material afterwards, as the button helper does when
    // its settings name one.
    label.material = "outlined";
    return label;
}

std::string Text(GameAssets& a, const std::string& key) { return a.localization.manager.GetText(key); }

engine::GameObject& Button(engine::World& world, engine::GameObject& parent, const std::string& name,
                           const PR::UiButtonSettings& s, GameAssets& a, std::function<void()> onClick) {
    // The sprite, label and click handler share one object tree; only the outer image takes
    // presses, so a press on the text counts for the button.
    engine::GameObject& o = Placed(world, parent, name, s.place);
    Image(o, s.sprite, s.color, true);
    engine::UiText& label = OutlinedLabel(world, o, "Label", s.label.place, s.label.fontSize, Text(a, s.label.text));
    label.color = s.label.color;
    if (!s.label.material.empty()) label.material = s.label.material;
    // A minimum font size of zero or less means a fixed size; a positive one lets the text shrink
    // down to it.
    label.autoSize = s.label.minFontSize > 0.0f;
    if (label.autoSize) label.minFontSize = s.label.minFontSize;
    o.AddComponent<Talvik::ScaleButton>();
    o.AddComponent<Talvik::ClickAction>().onClick = std::move(onClick);
    return o;
}

// One face of a skin button: a plate over the whole cell with a short text at its foot.
engine::GameObject& Face(engine::World& world, engine::GameObject& cell, const std::string& name, const glm::vec4& color,
                         float fontSize, const std::string& text, engine::UiText** labelOut) {
    engine::GameObject& face = Stretched(world, cell, name);
    // The plate is sized from the cell's sizeDelta, so the cell must have been placed with a real
    // size first.
    const glm::vec2 size = cell.GetComponent<engine::RectTransform>()->sizeDelta();
    // All heights follow the font: at size 20 the plate is 28 high, centred 16 above the cell's
    // bottom edge, and its text box is 26 high.
    engine::GameObject& plate = Placed(world, face, "Plate", {{0.5f, 0.0f}, {0.0f, fontSize * 0.8f}, {size.x, fontSize * 1.4f}});
    Image(plate, "button", color, false);
    engine::UiText& label = OutlinedLabel(world, plate, "Text", {{0.5f, 0.5f}, {0.0f, 0.0f}, {size.x, fontSize * 1.3f}}, fontSize, text);
    if (labelOut != nullptr) *labelOut = &label;
    return face;
}

// Where the icon ducks swim: far below the pool, each in its own spot, out of every other view.
const glm::vec3 kIconStudio{0.0f, -500.0f, 0.0f};
// Wider than the icon camera's far plane of 8, so a neighbouring duck never gets into the picture.
constexpr float kIconSpacing = 20.0f;
constexpr int kIconPixels = PR::SkinIconCache::kPixels;

// The one link between the sprite table and the screen's iconSprite callback; both must build the
// name here or the icons are not found.
std::string IconSpriteName(int skinId) { return "skin_icon_" + std::to_string(skinId); }

// Puts every cached icon into the sprite table under its skin's sprite name.
void AddCachedIconSprites(engine::World& world, const PR::SkinIconCache& cache, const PR::SkinsCollection& skins) {
    // Adds an entry for each skin without looking whether its picture exists, so it is called only
    // when the cache is complete.
    auto& sprites = world.Get<engine::UiSprites>();
    for (const PR::UnitSkinData& skin : skins.GetAllSkins()) {
        engine::UiSprite sprite;
        sprite.name = IconSpriteName(skin.id);
        sprite.kind = engine::UiQuadKind::Sprite;
        sprite.texture = sprites.AddTexture(cache.IconPath(skin.id).string());
        sprite.pixelSize = glm::vec2(static_cast<float>(kIconPixels));
        sprites.Add(std::move(sprite));
    }
}

// Keeps the icons' render targets as long as the screen.
class SkinIconTextures final : public engine::Component {
public:
    // Held by pointer so that a texture keeps its address while the list grows; the icon cameras
    // hold that address.
    std::vector<std::unique_ptr<engine::RenderTexture>> textures;
};

} // namespace

// Shared by the live cameras and the plate behind each icon, so the picture's edges do not show
// against the cell.
glm::vec4 SkinIconBackground() { return {0.1f, 0.2f, 0.32f, 1.0f}; }

SkinIconModel BuildSkinIconModel(engine::World& world, PR::SkinsCollection& skins, Look* look, const glm::vec3& spot,
                                 const glm::vec4& background, engine::RenderTexture* texture) {
    // The unit is wired before its creation hooks run, also when the caller builds outside a scope.
    engine::World::BuildScope scope(world);
    engine::GameObject& duck = world.CreateObject("SkinIconModel");
    duck.transform().SetPosition(spot);
    duck.transform().SetEulerAngles({0.0f, 200.0f, 0.0f});
    UnitLinks links;
    links.skins = &skins;
    links.look = look; // the swim ring only: the match's effects stay off
    UnitOptions options;
    // Switches off what belongs to a playing unit, such as movement, the magnet and the death
    // timer, and leaves a duck for display.
    options.mover = options.moveableBody = options.tail = options.scaleByPower = options.ringSpawner = false;
    options.magnet = options.powerups = options.deathTimer = options.labelAnchor = options.look = false;
    SkinIconModel model;
    model.skin = BuildUnit(duck, links, options).skin;
    engine::GameObject& cameraObject = world.CreateObject("SkinIconCamera");
    // The camera is 1.4 above and 2.2 in front of the duck's spot. Tilted down 18 degrees, its
    // centre line passes about 0.7 above the spot (1.4 - 2.2 * tan 18), so the duck's body rather
    // than its base is in the middle. The spot is about 2.6 away, well between the clip planes.
    cameraObject.transform().SetPosition(spot + glm::vec3(0.0f, 1.4f, -2.2f));
    cameraObject.transform().SetEulerAngles({18.0f, 0.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 40.0f;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 8.0f;
    camera.backgroundColor = background;
    // Without a texture the camera keeps its default target, and the caller has to give it one if
    // the picture should go elsewhere.
    if (texture != nullptr) {
        camera.targetTexture = texture;
        // The camera must use the texture's size, not the window's, or the picture would have the
        // wrong proportions.
        camera.SetPixelSize(texture->width(), texture->height());
    }
    model.camera = &camera;
    return model;
}

Talvik::UnitSkinsUI* BuildSkinsScreen(engine::World& world, GameAssets& a, const SkinsCamera& cam) {
    const PR::SkinsScreenSettings& s = a.screens.skins;
    // Checked before anything is created, so a refusal leaves no half-built screen behind. Callers
    // must be ready for null.
    if (s.tabs.empty()) {
        engine::Log::Error("SkinsScreen: the layout has no tabs; the skins screen is left out");
        return nullptr;
    }
    engine::World::BuildScope scope(world);
    engine::GameObject& root = world.CreateObject("SkinsScreen");
    auto& canvas = root.AddComponent<engine::UiCanvas>();
    canvas.referenceResolution = a.screens.referenceResolution;
    canvas.matchWidthOrHeight = a.screens.matchWidthOrHeight;
    canvas.sortOrder = kSkinsOrder;
    auto& screen = root.AddComponent<Talvik::UnitSkinsUI>();
    screen.playerData = &a.playerData;
    // These are borrowed pointers, as are the camera parts below; the screen owns none of them.
    screen.skinsCollection = &a.skins;
    screen.dmController = &a.dmController;
    screen.adsManager = a.adsManager;
    screen.cameraRotate = cam.rotate;
    screen.cameraFollow = cam.follow;
    screen.cameraObserver = cam.observer;
    screen.mainCamera = cam.camera;
    screen.cameraOffset = s.cameraOffset;
    screen.cameraEulers = s.cameraEulers;
    screen.cameraSmoothTime = s.cameraSmoothTime;
    screen.camRotateFactor = s.camRotateFactor;
    screen.camFOV = s.camFOV;
    screen.backNavigation = true;
    auto& textures = root.AddComponent<SkinIconTextures>();
    // Icons rendered before are shown as pictures; only without them does every button keep a duck and
    // a camera of its own drawing live.
    const PR::SkinIconCache* cache = a.skinIcons != nullptr && a.skinIcons->Complete(a.skins) ? a.skinIcons : nullptr;
    // A cache that lacks even one skin counts as no cache, so pictures and live ducks are never
    // mixed in one grid.
    if (cache != nullptr) {
        AddCachedIconSprites(world, *cache, a.skins);
        screen.iconSprite = [](const PR::UnitSkinData& skin) { return IconSpriteName(skin.id); };
    }
    Talvik::LocalizationManager* texts = &a.localization.manager;
    // Looks the text up at each call, unlike the title, tab and button labels, whose text is
    // fetched once while building.
    screen.localize = [texts](const std::string& key) { return texts->GetText(key); };

    // The whole screen takes presses (nothing reaches the joystick) and turns the duck when dragged.
    engine::GameObject& dragArea = Stretched(world, root, "DragArea");
    // Fully transparent: it is there to catch presses, not to be seen.
    Image(dragArea, "", glm::vec4(0.0f), true);
    auto& rotator = dragArea.AddComponent<Talvik::UnitModelRotator>();
    rotator.screenCamera = cam.camera;
    screen.modelRotator = &rotator;

    engine::GameObject& panel = Placed(world, root, "Panel", s.panel);
    Image(panel, "roundedRect", s.panelColor, true);
    OutlinedLabel(world, root, "Title", s.title.place, s.title.fontSize, Text(a, s.title.text)).color = s.title.color;

    Talvik::UnitSkinsUI* self = &screen;
    engine::GameObject& back =
        Button(world, root, "BackButton", s.backButton, a, [&a] { a.messages.OnSingleScreenBackButtonClick(); });

    for (std::size_t i = 0; i < s.tabs.size(); ++i) {
        PR::UiPlacement place = s.firstTab;
        // Tabs run to the right from the first: with a spacing of 150 the third one, i = 2, is 300
        // further along.
        place.position.x += s.tabSpacing * static_cast<float>(i);
        engine::GameObject& tab = Placed(world, root, "Tab" + std::to_string(i), place);
        // The invisible image on the tab itself takes the press; the two plates over it only show
        // the state.
        Image(tab, "", glm::vec4(0.0f), true);
        engine::GameObject& normal = Stretched(world, tab, "Normal");
        Image(normal, "button", s.tabColor, false);
        engine::GameObject& open = Stretched(world, tab, "Open");
        Image(open, "button", s.openTabColor, false);
        OutlinedLabel(world, tab, "Label", {{0.5f, 0.5f}, {0.0f, 0.0f}, place.size}, s.tabFontSize, Text(a, s.tabs[i].text));
        auto& sprite = tab.AddComponent<Talvik::SpriteButton>();
        sprite.normal = &normal;
        sprite.pressed = &normal;
        // The open tab is shown through the button's disabled look, and a press has no look of its
        // own.
        sprite.disabled = &open;
        auto& button = tab.AddComponent<Talvik::SkinsTabButton>();
        button.spriteButton = &sprite;
        button.tabIndex = static_cast<int>(i);
        // Capturing the reference binds to the component it names, not to the loop's variable, so
        // the handler stays valid after this pass.
        tab.AddComponent<Talvik::ClickAction>().onClick = [&button] { button.OnButtonClick(); };
        // The three lists run in parallel: entry i of each belongs to tab i, so they must be
        // filled together.
        screen.tabsButtons.push_back(&button);
        screen.tabsStartId.push_back(s.tabs[i].startId);
        screen.tabsColors.push_back(s.tabs[i].color);
    }

    for (int row = 0; row < s.rows; ++row) {
        for (int col = 0; col < s.columns; ++col) {
            PR::UiPlacement place = s.firstCell;
            // Rows go downwards, hence the minus on y. With 3 columns, row 1 and column 2 give
            // cell "Skin5".
            place.position += glm::vec2(s.cellStep.x * static_cast<float>(col), -s.cellStep.y * static_cast<float>(row));
            engine::GameObject& cell = Placed(world, root, "Skin" + std::to_string(row * s.columns + col), place);
            auto& frame = Image(cell, "button", glm::vec4(1.0f), true);
            engine::GameObject& inner = Node(world, cell, "Inner");
            // The inset of 10 leaves a rim of the outer image visible, and that image is the frame
            // handed to the button.
            inner.GetComponent<engine::RectTransform>()->Stretch(10.0f);
            Image(inner, "button", SkinIconBackground(), false);
            auto& button = cell.AddComponent<Talvik::SkinButton>();
            button.frames.push_back(&frame);
            // The icon is the game's own picture of the skin on a duck: rendered before, or live by its camera.
            const int index = row * s.columns + col;
            // Limited by width and height: a 200 by 260 cell gives min(170, 124.8) = 124.8. The
            // icon's centre then lies 74.4 below the cell's top edge, which leaves a margin of 12
            // above it.
            const float icon = std::min(place.size.x - 30.0f, place.size.y * 0.48f);
            engine::GameObject& iconObject =
                Placed(world, cell, "Icon", {{0.5f, 1.0f}, {0.0f, -icon * 0.5f - 12.0f}, {icon, icon}});
            if (cache != nullptr) {
                // Has no sprite yet; which skin a cell shows depends on the open tab, so the name
                // comes later through iconSprite.
                button.icons.push_back(&Image(iconObject, "", glm::vec4(1.0f), false));
            } else {
                // Stored with the screen before the camera and the image refer to it; a local
                // texture would be gone while they still used it.
                textures.textures.push_back(std::make_unique<engine::RenderTexture>(kIconPixels, kIconPixels));
                auto& picture = iconObject.AddComponent<engine::UiRawImage>();
                picture.renderTarget = textures.textures.back()->id();
                // Lets a press on the picture reach the cell below.
                picture.raycastTarget = false;
                // Cell 5, for example, gets its duck at x = 100, y = -500.
                const glm::vec3 spot = kIconStudio + glm::vec3(kIconSpacing * static_cast<float>(index), 0.0f, 0.0f);
                // The button keeps the duck's skin component, so the same model can be dressed
                // again when the cell shows another skin.
                button.iconModel =
                    BuildSkinIconModel(world, a.skins, &a.look, spot, SkinIconBackground(), textures.textures.back().get()).skin;
            }
            button.nameLabel = &OutlinedLabel(world, cell, "Name", {{0.5f, 0.5f}, {0.0f, -s.nameFontSize * 0.9f}, {place.size.x - 16.0f, s.nameFontSize * 1.3f}},
                                      s.nameFontSize, "");
            // Every cell gets all three faces, owned, in use and locked, one over the other; the
            // button has the pointers to choose between them.
            button.normalButton = &Face(world, cell, "Owned", glm::vec4(0.18f, 0.62f, 0.31f, 1.0f), s.stateFontSize, "", nullptr);
            button.inUseButton =
                &Face(world, cell, "InUse", glm::vec4(0.95f, 0.7f, 0.2f, 1.0f), s.stateFontSize, Text(a, "skins_in_use"), nullptr);
            engine::UiText* count = nullptr;
            // The locked face is the only one whose text is kept, because its content is not known
            // while building.
            button.unlockButton = &Face(world, cell, "Locked", s.lockedColor, s.stateFontSize, "", &count);
            button.unlockForAdsLabel = count;
            cell.AddComponent<Talvik::ScaleButton>();
            cell.AddComponent<Talvik::ClickAction>().onClick = [&button] { button.OnButtonClick(); };
            // Added row by row, so a button's place in this list equals its cell index.
            screen.skinButtons.push_back(&button);
        }
    }

    engine::GameObject& ads = Button(world, root, "AdsButton", s.adsButton, a, [self] { self->OnAdsButtonClick(); });
    screen.adsButton = &ads;
    // Enter or a controller's confirm: the first skin of the tab; the arrows move over the grid.
    auto& selection = root.AddComponent<Talvik::DefaultSelection>();
    for (Talvik::SkinButton* b : screen.skinButtons) selection.preferred.push_back(&b->gameObject());
    // Last in the list, as the choice left when no skin button can be selected.
    selection.preferred.push_back(&back);
    // Hidden only once everything is wired, and before the scope closes.
    root.SetActive(false);
    return &screen;
}

// The button only sends a message and holds no pointer to the skins screen, so the two can be
// built in either order. The handler keeps a reference to the assets, which must outlive the lobby
// canvas.
void AddSkinsLobbyButton(engine::World& world, GameAssets& a, engine::GameObject& lobbyCanvas) {
    engine::World::BuildScope scope(world);
    Button(world, lobbyCanvas, "SkinsButton", a.screens.skins.lobbyButton, a, [&a] { a.messages.ShowUnitSkinsUI(); });
}

} // namespace pond
