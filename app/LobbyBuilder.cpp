/*
 * Builds the lobby screen and fills it from a JSON layout: nodes are looked up by path, given
 * behaviour components, and linked to the player data, the services and each other. BuildLobby
 * first has the shared builder make the screen, then BuildLayout adds a separate canvas and
 * records what it makes in both the LobbyUI and the returned LobbyScreen. A content error anywhere
 * in the layout destroys that canvas and clears those links, leaving the bare screen. Click
 * handlers hold plain pointers to the components they call, so those components must live as long
 * as the buttons.
 */
#include "app/LobbyBuilder.h"

#include "app/GameAssets.h"
#include "app/ScreensBuilder.h"
#include "app/UiLayout.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiWideLayout.h"
#include "game/services/RateUsDialog.h"
#include "game/ui/LevelIcon.h"
#include "game/ui/LevelsProgressUI.h"
#include "game/ui/LobbyUI.h"
#include "game/ui/OfflineCoinsButton.h"
#include "game/ui/PlayerDataUI.h"
#include "game/ui/PlayerUpgradeButton.h"
#include "game/ui/PlayerUprgadesUI.h"
#include "game/ui/PoolIconsCollection.h"
#include "game/ui/ScalePopAnimator.h"
#include "game/ui/BannerInset.h"
#include "game/ui/ButtonNotificationMark.h"
#include "game/core/TimerBehaviour.h"
#include "game/ui/DefaultSelection.h"
#include "game/ui/OfflineCoinsDialog.h"
#include "game/ui/SpriteButton.h"

#include <memory>

namespace pond {

namespace {

constexpr const char* kLayoutFile = "ui/lobby.json";

// The pool pictures live as long as the scene that shows them.
class PoolIconsHolder final : public engine::Component {
public:
    Talvik::PoolIconsCollection icons;
};

// Maps the layout's upgrade name to its type by exact, case-sensitive comparison; "startPower"
// would not match "StartPower".
Talvik::PlayerParameterType UpgradeType(const engine::JsonView& v) {
    const std::string name = v.AsString();
    const std::pair<const char*, Talvik::PlayerParameterType> names[] = {
        {"SpeedPowerupDuration", Talvik::PlayerParameterType::SpeedPowerupDuration},
        {"MagnetDuration", Talvik::PlayerParameterType::MagnetDuration},
        {"OfflineCoins", Talvik::PlayerParameterType::OfflineCoins},
        {"StartPower", Talvik::PlayerParameterType::StartPower}};
    for (const auto& [n, t] : names)
        if (name == n) return t;
    // Fail does not return: it throws the content error that BuildLobby catches, so one misspelt
    // upgrade costs the whole lobby layout and not just its card.
    v.Fail("unknown upgrade '" + name + "' (SpeedPowerupDuration, MagnetDuration, OfflineCoins, StartPower)");
}

// Turns a freshly built card into a working upgrade button. The paths are relative to the card, so
// every card can use the same node names without finding another card's nodes.
Talvik::PlayerUpgradeButton& UpgradeCard(engine::GameObject& card, GameAssets& a, Talvik::PlayerParameterType type) {
    auto& button = card.AddComponent<Talvik::PlayerUpgradeButton>();
    button.upgradeType = type;
    button.playerData = &a.playerData;
    button.localization = &a.localization.manager;
    button.titleLabel = NodeComponent<engine::UiText>(card, "Title");
    button.levelLabel = NodeComponent<engine::UiText>(card, "Level");
    button.descriptionLabel = NodeComponent<engine::UiText>(card, "Descr");
    button.maxLevelMark = &Node(card, "Max");
    button.priceButton = &Node(card, "Price");
    button.adsButton = &Node(card, "Ads");
    button.priceLabel = NodeComponent<engine::UiText>(card, "Price/Value");
    auto& mark = card.AddComponent<Talvik::ButtonNotificationMark>();
    mark.notificationMarks.push_back(&Node(card, "Mark"));
    button.notificationMark = &mark;
    button.buttonAnimator = &card.AddComponent<Talvik::ScalePopAnimator>();

    auto& price = button.priceButton->AddComponent<Talvik::SpriteButton>();
    price.normal = &Node(card, "Price/Normal");
    // The pressed state reuses the normal picture, so the card needs no separate node for it.
    price.pressed = price.normal;
    price.disabled = &Node(card, "Price/Disabled");
    // Both handlers below copy this pointer. The component sits on the card that holds the two
    // buttons, so it is there as long as they are.
    Talvik::PlayerUpgradeButton* b = &button;
    price.OnPointerDownEvent = [b] { b->OnButtonClick(); };
    button.spriteButton = &price;
    auto& ads = button.adsButton->AddComponent<Talvik::SpriteButton>();
    ads.OnPointerDownEvent = [b] { b->OnAdsButtonClick(); };
    return button;
}

// Builds and wires everything on the lobby's canvas and returns that canvas. It writes to lobby
// and out as it goes, so when it throws both are partly filled and the caller has to undo them.
engine::GameObject& BuildLayout(engine::World& world, GameAssets& a, Talvik::LobbyUI& lobby, LobbyScreen& out) {
    const engine::ContentFile& doc = a.LayoutFile(kLayoutFile);
    const engine::JsonView v = doc.root();
    Talvik::LocalizationManager& loc = a.localization.manager;
    // A canvas of its own (a root), shown and hidden with the lobby's.
    engine::GameObject& canvas = engine::UiTree::Build(world, v["layout"], nullptr);
    // Recorded before anything else is read, so that BuildLobby can find and destroy a half-built
    // canvas if a later field fails.
    out.canvas = &canvas;
    // Reaches only the texts that exist by now; the upgrade cards are built later and are
    // localized one by one in their loop.
    LocalizeTexts(canvas, loc);
    if (v.Has("wide")) {
        // A broken wide arrangement leaves the lobby as it is laid out for tall screens.
        try {
            engine::UiWideLayout::Read(*canvas.GetComponent<engine::UiCanvas>(), v["wide"]);
        } catch (const engine::ContentError& e) {
            engine::Log::Error(std::string("LobbyBuilder: ") + e.what() + "; wide windows get the tall arrangement");
        }
    }
    lobby.mainMenuParent = &Node(canvas, "Main");
    auto& inset = canvas.AddComponent<Talvik::BannerInset>();
    inset.banner = a.adBanner;
    inset.target = Node(canvas, "Main").GetComponent<engine::RectTransform>();
    inset.canvas = canvas.GetComponent<engine::UiCanvas>();
    lobby.tutorialMenuParent = &Node(canvas, "Tutorial");
    lobby.boostedLabel = &Node(canvas, "Main/Boosted");

    // The level strip.
    auto& holder = canvas.AddComponent<PoolIconsHolder>();
    // The level strip keeps the address of these icons, so they are stored in a component on the
    // same canvas instead of in a local that would end with this function.
    holder.icons = Talvik::PoolIconsCollection::FromJson(v["poolIcons"]);
    engine::GameObject& levels = Node(canvas, "Levels");
    auto& progress = levels.AddComponent<Talvik::LevelsProgressUI>();
    progress.playerData = &a.playerData;
    progress.gameBalance = &a.balance;
    progress.poolIconsCollection = &holder.icons;
    progress.localization = &loc;
    progress.levelLabel = NodeComponent<engine::UiText>(levels, "Label");
    progress.currentPoolObject = &Node(levels, "CurrentPool");
    progress.nextPoolObject = &Node(levels, "NextPool");
    progress.currentPoolIcon = NodeComponent<engine::UiImage>(levels, "CurrentPool/Icon");
    progress.nextPoolIcon = NodeComponent<engine::UiImage>(levels, "NextPool/Icon");
    progress.currentPoolWidth = v.Float("currentPoolWidth", 64.0f);
    progress.nextPoolWidth = v.Float("nextPoolWidth", 64.0f);
    progress.grid = NodeComponent<engine::GridLayoutGroup>(levels, "Grid");
    // A layout without the field gets 6 icons. A value such as 0 or 65 is rejected, and the error
    // drops the whole layout instead of being clamped.
    const int iconCount = v.Int("levelIcons", 6);
    if (iconCount < 1 || iconCount > 64) v["levelIcons"].Fail("expected 1 to 64");
    for (int i = 0; i < iconCount; ++i) {
        // Each pass builds a new copy of the one "levelIcon" description under the grid, so the
        // layout describes an icon once however many are shown.
        engine::GameObject& iconObject = engine::UiTree::Build(world, v["levelIcon"], &progress.grid->gameObject().transform());
        auto& icon = iconObject.AddComponent<Talvik::LevelIcon>();
        // The list carries no names, so the order normal, current, completed is what tells the
        // states apart; keep it when editing.
        icon.states = {&Node(iconObject, "Normal"), &Node(iconObject, "Current"), &Node(iconObject, "Completed")};
        icon.bonusLevelMark = &Node(iconObject, "Bonus");
        icon.numberLabel = NodeComponent<engine::UiText>(iconObject, "Number");
    }
    lobby.levelsProgressUI = &progress;

    // The bigger start.
    engine::GameObject& bigger = Node(canvas, "Main/BiggerStart");
    lobby.rewardedVideoButton = &bigger;
    lobby.rewardedVideoLabel = NodeComponent<engine::UiText>(bigger, "Value");
    Talvik::LobbyUI* l = &lobby;
    bigger.AddComponent<Talvik::SpriteButton>().OnPointerDownEvent = [l] { l->OnRewardedButtonClick(); };
    bigger.AddComponent<Talvik::ScalePopAnimator>();

    // The upgrades panel: one card per authored upgrade, in order; the offline claim takes the
    // offline upgrade's place while there is something to claim.
    engine::GameObject& row = Node(canvas, "Main/Upgrades");
    auto& panel = row.AddComponent<Talvik::PlayerUprgadesUI>();
    panel.playerData = &a.playerData;
    // Copied as it is now, so the ads manager must be set in GameAssets before the lobby is built;
    // the same goes for the banner given to the inset above.
    panel.adsManager = a.adsManager;
    engine::GameObject& claimObject = Node(row, "OfflineClaim");
    auto& claim = claimObject.AddComponent<Talvik::OfflineCoinsButton>();
    claim.playerData = &a.playerData;
    claim.offlineCoins = a.offlineCoins.get();
    claim.localization = &loc;
    claim.coinsValues.push_back(NodeComponent<engine::UiText>(claimObject, "Button/Value"));
    Talvik::OfflineCoinsButton* c = &claim;
    Node(claimObject, "Button").AddComponent<Talvik::SpriteButton>().OnPointerDownEvent = [c] { c->OnButtonClick(); };
    panel.offlineCoinsButton = &claim;
    const engine::JsonView upgrades = v["upgrades"];
    // Only a value that is not a list is an error. An empty list passes and gives a panel without
    // upgrade cards.
    if (!upgrades.isArray()) upgrades.Fail("expected a list");
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        // Read before the card is built, so an unknown type stops the loop without adding a card
        // for it.
        const Talvik::PlayerParameterType type = UpgradeType(upgrades[i]["type"]);
        engine::GameObject& card = engine::UiTree::Build(world, v["upgradeCard"], &row.transform());
        LocalizeTexts(card, loc);
        // upgradeButtons and allowAds are parallel lists: entry i of one belongs to entry i of the
        // other, so both must be extended in the same pass. An entry that does not mention ads
        // gets false.
        panel.upgradeButtons.push_back(&UpgradeCard(card, a, type));
        panel.allowAds.push_back(upgrades[i].Bool("allowAds", false));
        // The offline card takes its place in the row from the claim node, not from its position
        // in "upgrades"; its entry in upgradeButtons keeps the authored order. Were the type
        // listed twice, the panel would point at the later card.
        if (type == Talvik::PlayerParameterType::OfflineCoins) {
            panel.offlineCoinsUpgradeButton = &card;
            // The claim stands where the upgrade stands.
            card.transform().SetSiblingIndex(claimObject.transform().GetSiblingIndex());
        }
    }
    lobby.playerUpgradesUI = &panel;
    out.upgrades = &panel;

    // The offline coins offered as a dialog over the main menu when the lobby comes up with some due.
    engine::GameObject& offline = Node(canvas, "OfflineDialog");
    auto& offlineDialog = offline.AddComponent<Talvik::OfflineCoinsDialog>();
    offlineDialog.playerData = &a.playerData;
    offlineDialog.offlineCoins = a.offlineCoins.get();
    offlineDialog.coinsValue = NodeComponent<engine::UiText>(offline, "Panel/Value");
    // Comes from the shared screen builder, as does lobby.rateUs used further down, so
    // BuildLobbyScreen has to run before this function.
    offlineDialog.playerDataUI = lobby.playerDataUI;
    offlineDialog.hideTimer = &offline.AddComponent<Talvik::TimerBehaviour>();
    offlineDialog.hideTimer->SetEnabled(false); // runs only while the dialog closes after a claim
    engine::GameObject& offlineClaim = Node(offline, "Panel/Claim");
    Talvik::OfflineCoinsDialog* od = &offlineDialog;
    offlineClaim.AddComponent<Talvik::SpriteButton>().OnPointerDownEvent = [od] { od->OnClaimButtonClick(); };
    // Each dialog has its own default button: the claim here, and "Yes" for the review question.
    offline.AddComponent<Talvik::DefaultSelection>().preferred = {&offlineClaim};
    lobby.offlineCoinsDialog = &offlineDialog;
    out.offlineCoinsDialog = &offlineDialog;

    // The review question, answered before anything else in the lobby.
    engine::GameObject& rate = Node(canvas, "RateUs");
    auto& dialog = rate.AddComponent<Talvik::Utils::RateUsDialog>();
    dialog.manager = lobby.rateUs;
    Talvik::Utils::RateUsDialog* d = &dialog;
    engine::GameObject& yes = Node(rate, "Panel/Yes");
    yes.AddComponent<Talvik::SpriteButton>().OnPointerDownEvent = [d] { d->OnYesButtonClick(); };
    rate.AddComponent<Talvik::DefaultSelection>().preferred = {&yes};
    Node(rate, "Panel/No").AddComponent<Talvik::SpriteButton>().OnPointerDownEvent = [d] { d->OnNoButtonClick(); };
    lobby.rateUsDialog = &rate;
    out.rateUsDialog = &dialog;
    out.settingsButton = &Node(canvas, "Settings");

    // Enter or a controller's confirm: the bigger start first, else the first upgrade on offer; the
    // arrows steer here (they start the match), so only a d-pad and Tab move between the buttons.
    auto& selection = canvas.AddComponent<Talvik::DefaultSelection>();
    selection.preferred.push_back(&bigger);
    // Order decides preference. With two cards the list reads: bigger start, price 1, ads 1, price
    // 2, ads 2, settings. It follows upgradeButtons, so the authored order counts here even where
    // the offline card was moved in the row.
    for (Talvik::PlayerUpgradeButton* b : panel.upgradeButtons) {
        selection.preferred.push_back(b->priceButton);
        selection.preferred.push_back(b->adsButton);
    }
    selection.preferred.push_back(out.settingsButton);
    // Both dialogs carry a DefaultSelection of their own on the same canvas, so the lobby's
    // selection is told about them here.
    selection.blockers = {&offline, &rate};
    selection.steeringKeysNavigate = false;
    out.selection = &selection;
    return canvas;
}

} // namespace

// Returns a LobbyScreen whose screen is set whether or not the layout could be read; the other
// members are filled only when it could, so callers must check them for null.
LobbyScreen BuildLobby(engine::World& world, GameAssets& a, const Talvik::PondRush::ScreensSettings& settings,
                       Talvik::Utils::RateUsManager* rateUs) {
    // Held until the function returns, so that the components are wired, or removed again after an
    // error, before any of them is enabled.
    engine::World::BuildScope scope(world);
    LobbyScreen out;
    // The coins display and the screen itself come from the shared screens builder.
    auto& lobby = static_cast<Talvik::LobbyUI&>(BuildLobbyScreen(world, a, settings, rateUs));
    out.screen = &lobby;
    lobby.adsManager = a.adsManager;
    lobby.gameMessagesManager = &a.messages;
    try {
        // connectedObject is assigned only once BuildLayout has returned, so after an error it
        // still has the value the shared builder left and needs no clearing below.
        lobby.connectedObject = &BuildLayout(world, a, lobby, out);
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string("LobbyBuilder: ") + e.what());
        // The canvas is a root and not a child of the screen, so destroying it leaves lobby itself
        // alive. It is null when the failure came before the tree was built.
        if (out.canvas != nullptr) world.DestroyImmediate(*out.canvas);
        // These members may point at objects that went with the canvas. A new LobbyUI member set
        // in BuildLayout from the canvas has to be cleared here too.
        lobby.mainMenuParent = lobby.tutorialMenuParent = lobby.boostedLabel = lobby.rewardedVideoButton = nullptr;
        lobby.rateUsDialog = nullptr;
        lobby.offlineCoinsDialog = nullptr;
        lobby.levelsProgressUI = nullptr;
        lobby.playerUpgradesUI = nullptr;
        lobby.rewardedVideoLabel = nullptr;
        // Drops every pointer into the destroyed canvas in one go; the screen outlives it and is
        // therefore put back.
        out = LobbyScreen{};
        out.screen = &lobby;
    }
    return out;
}

} // namespace pond
