// The lobby built from its authored layout: tutorial and main menus, the level strip, upgrades bought
// with coins (also with exactly the price) and for a video, the offline coins claim, and texts
// following a language change.
#include "app/GameAssets.h"
#include "app/LobbyBuilder.h"
#include "app/UiLayout.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiText.h"
#include "game/services/AdsManager.h"
#include "game/services/LoggingReviewService.h"
#include "game/services/RateUsManager.h"
#include "game/services/SimulatedAdSdk.h"
#include "game/services/SimulatedAdSdkPump.h"
#include "game/ui/LevelIcon.h"
#include "game/ui/LevelsProgressUI.h"
#include "game/ui/LobbyAutopilot.h"
#include "game/ui/LobbyUI.h"
#include "game/ui/OfflineCoinsButton.h"
#include "game/ui/OfflineCoinsDialog.h"
#include "game/ui/PlayerDataUI.h"
#include "game/ui/PlayerUpgradeButton.h"
#include "game/ui/PlayerUprgadesUI.h"
#include "game/ui/SmoothValueLabel.h"
#include "game/ui/SpriteButton.h"
#include "services/AdsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Talvik;
using Type = PlayerParameterType;

// Builds the whole lobby over an in-memory store, a hand-moved clock and a scripted ad SDK, then
// presses its buttons and checks coins, levels, saves and what is shown. The fixture's constructor
// connects the services and loads the profile. A test usually sets the level, coins or a due
// reward first and then calls Open, which builds and shows the screen, because the lobby reads
// that state as it comes up. Stepping the world moves ads and closing dialogs along, while hours
// away are made by advancing the clock. State changed behind an open lobby may need another Show
// before it is checked.
constexpr float kFrame = 0.05f;

class LobbyTest : public ::testing::Test {
protected:
    LobbyTest() {
        // The language is set before any lobby is built, since the tests compare the English
        // texts.
        pond::SetUpLocalization(assets.localization, "EN");
        // A fixed start makes the offline rewards repeatable, whatever the time of the machine.
        clock->SetUtcMilliseconds(63'900'000'000'000);
        assets.offlineCoins = std::make_unique<PlayerOfflineCoins>(assets.playerData, store, *clock);
        assets.adsManager = &ads;
        ads.playerData = &assets.playerData;
        // The pump lives in the world, so stepping the world is what moves scripted loads and
        // shows forward. A test that waits for an ad must therefore run frames.
        ads.CreateTimersObject(world).AddComponent<SimulatedAdSdkPump>().sdk = &sdk;
        // The store is still empty here, so each test begins with a new profile: no coins and
        // upgrades at level 1.
        assets.playerData.LoadData();
    }

    // Builds the lobby and shows it, as the screen stack does.
    void Open() {
        {
            // The block closes the build scope before Init and Show run on the finished lobby. The
            // rateUs pointer is handed over here, so a test that needs the review question has to
            // set it before Open.
            engine::World::BuildScope scope(world);
            engine::GameObject& cam = world.CreateObject("Camera");
            camera = &cam.AddComponent<engine::Camera>();
            camera->SetPixelSize(540, 960);
            lobby = pond::BuildLobby(world, assets, assets.screens, rateUs);
        }
        // A failed assert returns from Open but not from the test that called it.
        ASSERT_NE(lobby.upgrades, nullptr);
        lobby.screen->Init();
        lobby.screen->Show();
        // One frame lets whatever follows from Show happen before the test looks at the screen.
        world.Step(kFrame);
    }

    // Paths start below the canvas, as in "Main/BiggerStart". The canvas pointer is dereferenced,
    // so Open has to come first.
    engine::GameObject& N(const std::string& path) { return pond::Node(*lobby.canvas, path); }
    // Throws when no card has the type: a function that returns a reference can't use ASSERT, and
    // the test framework reports the exception as a failure.
    PlayerUpgradeButton& Card(Type type) {
        for (PlayerUpgradeButton* b : lobby.upgrades->upgradeButtons)
            if (b->upgradeType == type) return *b;
        throw std::runtime_error("no card");
    }
    // Goes through the pointer event, so the button itself takes part, unlike a direct call of a
    // click handler. The assert is why this returns void.
    static void Press(engine::GameObject& node) {
        auto* button = node.GetComponent<SpriteButton>();
        ASSERT_NE(button, nullptr);
        button->OnPointerDown({});
    }
    // Looks at the whole chain of parents, so an active node under a hidden menu counts as not
    // shown. Null counts as not shown too.
    static bool Shown(const engine::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }
    // Moves the level index and the number of wins together. The wins are only ever raised: a
    // profile that already has more keeps them.
    void SetLevel(int win) {
        assets.playerData.SetCurrentLevelIndex(win);
        while (assets.playerData.CurrentWin() < win) assets.playerData.OnWin();
    }
    // Each step is 0.05 s, so 15 frames are 0.75 s and 30 are 1.5 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // A later level whose offline coins are due: the first ask starts the clock, two hours pass.
    int DueOfflineReward() {
        SetLevel(3);
        EXPECT_EQ(assets.offlineCoins->GetOfflineReward(), 0);
        clock->Advance(2.0 * 3600.0);
        // Asking does not use the reward up: the lobby opened afterwards still offers the same
        // amount. Tests compare with the returned number instead of a fixed one.
        const int reward = assets.offlineCoins->GetOfflineReward();
        EXPECT_GT(reward, 0);
        return reward;
    }

    // Members are constructed in the order written, and later ones take earlier ones: assets need
    // the store, the world needs the clock and the ads manager needs the SDK. Keep that order when
    // adding members.
    engine::LogCapture log;
    engine::MemoryStore store;
    pond::GameAssets assets{store};
    // Shared with the world, while the offline coins refer to the same object, so one Advance is
    // seen by both.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::World world{5, clock};
    SimulatedAdSdk sdk{ads_test::ScriptedService()};
    AdsManager ads{sdk, ads_test::Account()};
    engine::Camera* camera = nullptr;
    Utils::RateUsManager* rateUs = nullptr;
    pond::LobbyScreen lobby;
};

TEST_F(LobbyTest, FirstLevelShowsOnlyTheTutorialMenu) {
    Open();
    EXPECT_TRUE(Shown(&N("Tutorial")));
    EXPECT_FALSE(Shown(&N("Main")));
    EXPECT_EQ(pond::NodeComponent<engine::UiText>(N("Tutorial"), "Hint")->text, "Drag to swim!");
    // The coins at the top show their number in the tutorial as well, not just the coin picture.
    ASSERT_NE(lobby.screen->playerDataUI, nullptr);
    EXPECT_EQ(lobby.screen->playerDataUI->coinsLabel->text(), "0");
    // The autopilot leaves the tutorial alone: nothing is bought that the player could not press.
    assets.playerData.AddCoins(1000, true);
    // The autopilot returns the coins it spent, so zero with 1000 in hand means it bought nothing.
    EXPECT_EQ(RunLobbyAutopilot(*lobby.screen, *lobby.upgrades), 0);
}

TEST_F(LobbyTest, LaterLevelShowsTheStripOfTheCurrentWorld) {
    SetLevel(7); // the world of levels 6 to 9
    Open();
    EXPECT_FALSE(Shown(&N("Tutorial")));
    EXPECT_TRUE(Shown(&N("Main")));
    EXPECT_EQ(pond::NodeComponent<engine::UiText>(N("Levels"), "Label")->text, "Level 7");
    using S = LevelIcon::LevelIconState;
    std::vector<std::string> seen;
    for (engine::Transform* t : N("Levels/Grid").transform().children()) {
        const auto* icon = t->gameObject().GetComponent<LevelIcon>();
        if (!t->gameObject().activeSelf()) seen.push_back("hidden");
        else seen.push_back(icon->state() == S::Completed ? "done" : icon->state() == S::Current ? "current" : "ahead");
    }
    // Level 7 is the second of four in its world: 6 is done, 8 and 9 lie ahead. The grid holds six
    // icons, so the last two are hidden.
    EXPECT_EQ(seen, (std::vector<std::string>{"done", "current", "ahead", "ahead", "hidden", "hidden"}));
    // Four steps: the pictures sit (cell 48 + spacing 14) * 0.5 * 3 from the middle, plus their widths.
    const float h = 62.0f * 0.5f * 3.0f;
    // Here h is 93, which puts the two pictures at -157 and 157.
    EXPECT_FLOAT_EQ(N("Levels/CurrentPool").GetComponent<engine::RectTransform>()->anchoredPosition().x, -h - 64.0f);
    EXPECT_FLOAT_EQ(N("Levels/NextPool").GetComponent<engine::RectTransform>()->anchoredPosition().x, h + 64.0f);
}

TEST_F(LobbyTest, UpgradeBoughtWithExactlyItsPrice) {
    SetLevel(3);
    const int price = assets.playerData.GetPlayerLevel(Type::StartPower).nextLevelPrice;
    // The coins are added before the lobby is built, so the card already finds the price
    // affordable when it first appears.
    assets.playerData.AddCoins(price, true);
    Open();
    PlayerUpgradeButton& card = Card(Type::StartPower);
    EXPECT_TRUE(card.spriteButton->IsEnabled());
    EXPECT_TRUE(Shown(card.priceButton));
    EXPECT_FALSE(Shown(card.adsButton));
    EXPECT_EQ(card.priceLabel->text, std::to_string(price));

    // The price comparison has to include equality: the purchase leaves exactly zero coins and
    // raises the level from 1 to 2.
    card.spriteButton->OnPointerDown({});
    EXPECT_EQ(assets.playerData.Coins(), 0);
    EXPECT_EQ(assets.playerData.GetPlayerLevel(Type::StartPower).levelIndex, 2);
    EXPECT_EQ(lobby.upgrades->coinsSpent(), price);
    // The following level's price, out of reach: the video offer is still allowed, so it replaces the price.
    EXPECT_EQ(card.priceLabel->text, std::to_string(assets.playerData.GetPlayerLevel(Type::StartPower).nextLevelPrice));
    EXPECT_FALSE(card.spriteButton->IsEnabled());
    EXPECT_TRUE(Shown(card.adsButton));
    EXPECT_EQ(card.titleLabel->text, "Start Power");
    EXPECT_EQ(card.levelLabel->text, "Lv. 2");

    // A second press without the coins buys nothing.
    card.OnButtonClick();
    // The direct click goes past the disabled sprite button, so it is the card's own check of the
    // coins that keeps the level at 2.
    EXPECT_EQ(assets.playerData.GetPlayerLevel(Type::StartPower).levelIndex, 2);
}

// A game killed at any moment keeps either the coins or the level they bought, never neither.
TEST_F(LobbyTest, UpgradePurchaseAndOfflineClaimAreOneCommitEach) {
    SetLevel(3);
    EXPECT_EQ(assets.offlineCoins->GetOfflineReward(), 0); // starts the clock
    const int price = assets.playerData.GetPlayerLevel(Type::StartPower).nextLevelPrice;
    // The five extra coins leave a remainder that can't be mistaken for a missing key, which would
    // read as zero.
    assets.playerData.AddCoins(price + 5, true);
    Open();
    // Nothing may be pending here, or the purchase's save could also carry older changes and the
    // counts below would prove less.
    ASSERT_FALSE(store.HasUnsavedChanges());

    int saves = store.saveCount();
    Card(Type::StartPower).spriteButton->OnPointerDown({});
    // One save has to hold both the lower coins and the higher level. With two, a game killed in
    // between would keep one change without the other.
    EXPECT_EQ(store.saveCount(), saves + 1);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(store.GetInt(PlayerData::UpgradeLevelKey(static_cast<int>(Type::StartPower))), 2);

    clock->Advance(2.0 * 3600.0);
    const int reward = assets.offlineCoins->GetOfflineReward();
    ASSERT_GT(reward, 0);
    // Showing the screen again lets it notice the reward that fell due while it was open.
    lobby.screen->Show();
    // The claim must store the new start time together with the coins; otherwise a game killed in
    // between could claim the same hours again.
    const std::string startBefore = store.GetString("game_start_time");
    saves = store.saveCount();
    lobby.upgrades->offlineCoinsButton->OnButtonClick();
    EXPECT_EQ(store.saveCount(), saves + 1);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("coins"), 5 + reward);
    EXPECT_NE(store.GetString("game_start_time"), startBefore);
}

TEST_F(LobbyTest, RewardedUpgradeIsTakenOncePerLobby) {
    SetLevel(3);
    ads.Initialize();
    // Two successful loads are scripted, one for each of the two videos shown below.
    sdk.ScriptLoads(AdKind::Rewarded, {true, true});
    Frames(15);
    ASSERT_TRUE(ads.IsRewardedAdsAvailable());
    // Opened after the ad has loaded, so the card can offer the video from the start.
    Open();
    PlayerUpgradeButton& card = Card(Type::SpeedPowerupDuration);
    ASSERT_TRUE(Shown(card.adsButton));

    // A video closed early pays nothing and keeps the offer.
    sdk.ScriptShows(AdKind::Rewarded, {SimulatedShowOutcome::ClosedEarly});
    card.OnAdsButtonClick();
    // Waits for the length of the show plus two frames, so that its result has reached the card.
    Frames(sdk.settings().rewarded.showFrames + 2);
    EXPECT_EQ(assets.playerData.GetPlayerLevel(Type::SpeedPowerupDuration).levelIndex, 1);
    EXPECT_TRUE(Shown(card.adsButton));

    // The first video used up the loaded ad, so the second load needs its own frames before the
    // next click.
    Frames(15);
    ASSERT_TRUE(ads.IsRewardedAdsAvailable());
    sdk.ScriptShows(AdKind::Rewarded, {SimulatedShowOutcome::Completed});
    card.OnAdsButtonClick();
    Frames(sdk.settings().rewarded.showFrames + 2);
    EXPECT_EQ(assets.playerData.GetPlayerLevel(Type::SpeedPowerupDuration).levelIndex, 2);
    // The level was paid for by the video, so the coins stay untouched.
    EXPECT_EQ(assets.playerData.Coins(), 0);
    // Taken once: only the (unaffordable) price is offered now.
    EXPECT_FALSE(Shown(card.adsButton));
    EXPECT_TRUE(Shown(card.priceButton));
    EXPECT_FALSE(card.spriteButton->IsEnabled());
}

TEST_F(LobbyTest, OfflineCoinsDialogComesUpWhenDueAndPaysOncePerRun) {
    const int reward = DueOfflineReward();
    ASSERT_GT(reward, 0);
    Open();
    engine::GameObject& dialog = N("OfflineDialog");
    ASSERT_TRUE(Shown(&dialog));
    EXPECT_EQ(pond::NodeComponent<engine::UiText>(dialog, "Panel/Value")->text, std::to_string(reward));
    // The claim button takes the selection while the dialog is up, so keys act on the dialog and
    // not on the lobby behind it.
    EXPECT_EQ(world.Get<engine::UiEventSystem>().selected(), &N("OfflineDialog/Panel/Claim"));
    EXPECT_TRUE(lobby.offlineCoinsDialog->AwaitsClaim());

    Press(N("OfflineDialog/Panel/Claim"));
    Press(N("OfflineDialog/Panel/Claim")); // while it closes
    // Two presses, one payment: a claim repeated during the closing animation would give twice the
    // reward here.
    EXPECT_EQ(assets.playerData.Coins(), reward);
    EXPECT_FALSE(lobby.offlineCoinsDialog->AwaitsClaim());
    // The panel's claim has given way to the offline coins upgrade.
    EXPECT_FALSE(Shown(&lobby.upgrades->offlineCoinsButton->gameObject()));
    EXPECT_TRUE(Shown(lobby.upgrades->offlineCoinsUpgradeButton));
    // The dialog takes some frames to close; 1.5 s is enough for it to vanish and hand the
    // selection back.
    Frames(30);
    EXPECT_FALSE(Shown(&dialog));
    EXPECT_EQ(world.Get<engine::UiEventSystem>().selected(), &N("Main/BiggerStart")) << "the lobby's default again";

    // Later in the same run, however long the game stays open: nothing more.
    clock->Advance(5.0 * 3600.0);
    // Five more hours would be worth coins, but a run pays once, so showing the lobby again must
    // not bring the dialog back.
    lobby.screen->Show();
    EXPECT_FALSE(Shown(&dialog));
    EXPECT_EQ(assets.playerData.Coins(), reward);
}

TEST_F(LobbyTest, AutopilotCollectsTheOfflineCoinsInTheirDialog) {
    const int reward = DueOfflineReward();
    ASSERT_GT(reward, 0);
    Open();
    ASSERT_TRUE(lobby.offlineCoinsDialog->AwaitsClaim());
    RunLobbyAutopilot(*lobby.screen, *lobby.upgrades);
    // After claiming, the autopilot may spend some of the coins at once, so what is left and what
    // was spent are added up to find the reward.
    EXPECT_EQ(assets.playerData.Coins() + lobby.upgrades->coinsSpent(), reward);
    EXPECT_FALSE(lobby.offlineCoinsDialog->AwaitsClaim());
    EXPECT_EQ(assets.offlineCoins->GetOfflineReward(), 0);
}

TEST_F(LobbyTest, DefaultSelectionFollowsWhatTheLobbyShows) {
    Open(); // the tutorial level: only the settings button is there to press
    auto& events = world.Get<engine::UiEventSystem>();
    EXPECT_EQ(events.selected(), &N("Settings"));
    EXPECT_FALSE(events.steeringKeysNavigate) << "the arrows start the match from the lobby";
    SetLevel(3);
    // The level changed behind an open lobby. Show switches it from the tutorial to the main menu,
    // and the next frame moves the selection.
    lobby.screen->Show();
    Frames(1);
    EXPECT_EQ(events.selected(), &N("Main/BiggerStart"));
    // A button the player moved to stays chosen.
    engine::GameObject* price = Card(Type::SpeedPowerupDuration).adsButton->activeInHierarchy()
                                    ? Card(Type::SpeedPowerupDuration).adsButton
                                    : Card(Type::SpeedPowerupDuration).priceButton;
    events.SetSelected(price);
    // Frames run after the choice because a default put back on every update would take the
    // selection away here.
    Frames(2);
    EXPECT_EQ(events.selected(), price);
    // It went away (the bigger start after its video): the selection moves on to what is shown.
    events.SetSelected(&N("Main/BiggerStart"));
    // Hidden by hand, in place of playing the video that would remove it.
    N("Main/BiggerStart").SetActive(false);
    Frames(1);
    // The assert guards the dereference below: losing the selection altogether would be a failure,
    // not a crash.
    ASSERT_NE(events.selected(), nullptr);
    EXPECT_TRUE(events.selected()->activeInHierarchy());
}

TEST_F(LobbyTest, MagnetHasItsCardButTheAutopilotLeavesIt) {
    SetLevel(3);
    Open();
    PlayerUpgradeButton& magnet = Card(Type::MagnetDuration);
    EXPECT_TRUE(Shown(&magnet.gameObject()));
    EXPECT_EQ(magnet.titleLabel->text, "Magnet");
    EXPECT_EQ(magnet.levelLabel->text, "Lv. 1");
    // Only the magnet within reach: the autopilot buys nothing, a player may.
    assets.playerData.Levelup(Type::SpeedPowerupDuration);
    while (assets.playerData.GetPlayerLevel(Type::StartPower).nextLevelPrice <= 150) assets.playerData.Levelup(Type::StartPower);
    const int price = assets.playerData.GetPlayerLevel(Type::MagnetDuration).nextLevelPrice;
    assets.playerData.AddCoins(price, true);
    // Makes sure the offline coins upgrade is out of reach as well. Start power was raised until
    // it cost more than 150, so the magnet is what the coins can buy.
    ASSERT_LT(price, assets.playerData.GetPlayerLevel(Type::OfflineCoins).nextLevelPrice);
    // Zero is spent although the magnet is affordable; the press below shows that the same coins
    // do buy it for a player.
    EXPECT_EQ(RunLobbyAutopilot(*lobby.screen, *lobby.upgrades), 0);
    EXPECT_TRUE(magnet.spriteButton->IsEnabled());
    magnet.spriteButton->OnPointerDown({});
    EXPECT_EQ(assets.playerData.GetPlayerLevel(Type::MagnetDuration).levelIndex, 2);
    EXPECT_EQ(assets.playerData.Coins(), 0);
    // The last level is shown as such: no price, no video.
    while (!assets.playerData.GetPlayerLevel(Type::MagnetDuration).IsMaxLevel()) assets.playerData.Levelup(Type::MagnetDuration);
    // The levels were raised directly in the player data with no Show or frame since, so the card
    // has to follow the data by itself.
    EXPECT_TRUE(Shown(magnet.maxLevelMark));
    EXPECT_FALSE(Shown(magnet.priceButton));
    EXPECT_FALSE(Shown(magnet.adsButton));
}

TEST_F(LobbyTest, OfflineCoinsAreClaimedOnce) {
    const int reward = DueOfflineReward();
    ASSERT_GT(reward, 0);
    Open();
    OfflineCoinsButton& claim = *lobby.upgrades->offlineCoinsButton;
    EXPECT_TRUE(Shown(&claim.gameObject()));
    EXPECT_FALSE(Shown(lobby.upgrades->offlineCoinsUpgradeButton));
    // The amount stands inside the translated text, not alone as in the dialog.
    EXPECT_EQ(claim.coinsValues[0]->text, "Claim " + std::to_string(reward));

    claim.OnButtonClick();
    EXPECT_EQ(assets.playerData.Coins(), reward);
    EXPECT_FALSE(Shown(&claim.gameObject()));
    EXPECT_TRUE(Shown(lobby.upgrades->offlineCoinsUpgradeButton));
    // The button is hidden by now, but a direct click still reaches its handler. Neither that nor
    // the following Show may pay again.
    claim.OnButtonClick();
    lobby.screen->Show();
    EXPECT_EQ(assets.playerData.Coins(), reward);
    EXPECT_FALSE(Shown(&claim.gameObject()));
}

TEST_F(LobbyTest, LanguageChangeRefreshesKeyedAndWrittenTexts) {
    SetLevel(7);
    Open();
    // The order matters: the language is chosen, the change is announced, and then the screen
    // writes its own texts again. No frame runs before the checks, so the texts must be new as
    // soon as these calls return.
    assets.localization.manager.SetLanguage("RU");
    assets.localization.manager.OnLanguageChanged();
    lobby.screen->RefreshTexts();
    EXPECT_EQ(pond::NodeComponent<engine::UiText>(N("Main"), "Hint")->text, "Потяни, чтобы плыть!");
    EXPECT_EQ(pond::NodeComponent<engine::UiText>(N("Levels"), "Label")->text, "Уровень 7");
    EXPECT_EQ(Card(Type::StartPower).titleLabel->text, "Стартовая сила");
    EXPECT_EQ(Card(Type::StartPower).levelLabel->text, "Ур. 1");
}

TEST_F(LobbyTest, BiggerStartGoesAwayOnlyAfterAPaidVideo) {
    SetLevel(3);
    ads.Initialize();
    // The video closed early uses the first load, the completed one the second.
    sdk.ScriptLoads(AdKind::Rewarded, {true, true});
    Frames(15);
    Open();
    engine::GameObject& button = N("Main/BiggerStart");
    ASSERT_TRUE(Shown(&button));
    sdk.ScriptShows(AdKind::Rewarded, {SimulatedShowOutcome::ClosedEarly});
    Press(button);
    Frames(sdk.settings().rewarded.showFrames + 2);
    // A video closed early earns nothing, so the offer has to stay for another try.
    EXPECT_TRUE(Shown(&button));
    Frames(15);
    ASSERT_TRUE(ads.IsRewardedAdsAvailable());
    sdk.ScriptShows(AdKind::Rewarded, {SimulatedShowOutcome::Completed});
    Press(button);
    Frames(sdk.settings().rewarded.showFrames + 2);
    EXPECT_FALSE(Shown(&button));
    EXPECT_FALSE(static_cast<bool>(ads.RewardedAdsDidFinish)); // the slot is free for the next screen
}

// The review question stands over the lobby until answered; only yes opens the store's form.
TEST_F(LobbyTest, ReviewQuestionOpensTheFormOnlyOnYes) {
    Utils::LoggingReviewService service;
    // No comes first because both passes share one profile: after a yes the app counts as rated,
    // and the check before the second answer would fail.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        engine::GameObject* holder = nullptr;
        {
            engine::World::BuildScope scope(world);
            holder = &world.CreateObject("RateUs");
            rateUs = &holder->AddComponent<Utils::RateUsManager>();
            rateUs->playerData = &assets.playerData;
            rateUs->reviewService = &service;
            rateUs->debugShowAlways = true;
        }
        Frames(1);
        rateUs->PrepareForShowDialog();
        // The preparation needs some frames before the manager is ready to show the question.
        Frames(3);
        ASSERT_TRUE(rateUs->CanShowReviewDialog());
        // The manager has to exist and be ready by now, since Open hands it to the lobby and shows
        // the screen at once.
        Open();
        ASSERT_TRUE(Shown(lobby.screen->rateUsDialog));
        EXPECT_FALSE(assets.playerData.AppRated());
        Press(pond::Node(*lobby.screen->rateUsDialog, yes ? "Panel/Yes" : "Panel/No"));
        EXPECT_FALSE(Shown(lobby.screen->rateUsDialog));
        EXPECT_EQ(assets.playerData.AppRated(), yes);
        // Either answer settles the question, so the manager no longer wants to ask.
        EXPECT_FALSE(rateUs->wantToShowDialog());
        // The next pass builds another lobby in the same world, so this one is removed first. The
        // screen and the canvas go before the manager whose pointer they were built with, and
        // rateUs is cleared so that it doesn't point at a destroyed object.
        world.DestroyImmediate(lobby.screen->gameObject());
        world.DestroyImmediate(*lobby.canvas);
        world.DestroyImmediate(*holder);
        rateUs = nullptr;
    }
}

TEST_F(LobbyTest, AutopilotBuysTheCheapestAffordableUpgrade) {
    SetLevel(3);
    assets.playerData.AddCoins(160, true); // start power costs 100, speed 150: one purchase
    Open();
    // With 160 coins either upgrade is affordable, but the cheaper one is taken. The 60 left don't
    // reach the 150 for speed, so the buying stops after one.
    EXPECT_EQ(RunLobbyAutopilot(*lobby.screen, *lobby.upgrades), 100);
    EXPECT_EQ(assets.playerData.GetPlayerLevel(Type::StartPower).levelIndex, 2);
    EXPECT_EQ(assets.playerData.GetPlayerLevel(Type::SpeedPowerupDuration).levelIndex, 1);
    EXPECT_EQ(assets.playerData.Coins(), 60);
}

} // namespace
