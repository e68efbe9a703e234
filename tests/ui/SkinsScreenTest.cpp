// The skins screen: tabs split from the catalogue, the faces of the skin buttons, preview and restore
// on close, unlock by counted rewarded videos, the camera given back exactly, the model rotator.
#include "app/UnitBuilder.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiText.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchController.h"
#include "game/ui/SkinButton.h"
#include "game/ui/SkinsTabButton.h"
#include "game/ui/SpriteButton.h"
#include "game/ui/UnitModelRotator.h"
#include "game/ui/UnitSkinsUI.h"
#include "game/core/ScriptableEvent.h"
#include "game/core/TimerBehaviour.h"
#include "game/units/SceneCameraObserver.h"
#include "game/units/SmoothFollow.h"
#include "game/units/SmoothRotate.h"
#include "tests/services/AdsTestSupport.h"
#include "tests/skins/SkinsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace Talvik;
using namespace Talvik::PondRush;

// Fewer than the six skins of the second tab, so that tab can show only its first four, 5 to 8.
constexpr int kButtons = 4;

// Builds a small scene by hand: the player's duck, a camera rig with the lobby's view, and a skins
// screen with two tabs and four buttons. The store, profile, log and simulated ads come from
// AdsFixture.
class SkinsScreenTest : public ads_test::AdsFixture {
protected:
    SkinsScreenTest() {
        catalogue.skins.standardBody = SkinsTest::SimpleBody(catalogue.defaultMaterial, {0, 0.35f, 0});
        catalogue.skins.skins[2].unlockAdsCount = 2; // skin 3 takes two videos
        profile.skinsCollection = &catalogue.skins;
        // Owned ids are joined with an underscore. Skins 1 and 2 are owned and 2 is worn, which
        // leaves 3 and up locked. Both keys must be written before LoadData reads them.
        store.SetString("owned_skins", "1_2");
        store.SetInt("current_skin", 2);
        profile.LoadData();

        engine::World::BuildScope scope(scene);
        // The player's duck, agent 0.
        pond::UnitLinks links;
        links.dmController = &agents;
        links.skins = &catalogue.skins;
        pond::UnitOptions options;
        // The dress option is not among those switched off, unlike in UiFixture, because these
        // tests read the skin that the duck wears.
        options.mover = options.moveableBody = options.tail = options.scaleByPower = options.ringSpawner = false;
        options.magnet = options.powerups = options.deathTimer = options.labelAnchor = options.look = false;
        engine::GameObject& unitObject = scene.CreateObject("Player");
        unit = pond::BuildUnit(unitObject, links, options).skin;
        // Called by hand so that the agent has started before the screen is initialised further
        // down.
        unitObject.GetComponent<DeathMatchAgent>()->OnStart();

        engine::GameObject& rig = scene.CreateObject("Rig");
        follow = &rig.AddComponent<SmoothFollow>();
        rotate = &rig.AddComponent<SmoothRotate>();
        camera = &scene.CreateObject("Camera", &rig.transform()).AddComponent<engine::Camera>();
        camera->SetPixelSize(1000, 500);
        // The lobby's view. Offset, smooth time, angles and field of view all differ from the
        // close-up values given to the screen below, so a value that is not switched or not given
        // back shows up in the camera tests.
        follow->SetOffset({0, 16, -13});
        follow->SetSmoothTime(0.6f);
        rotate->SetTargetEulers({50, 0, 0});
        rotate->SetSmoothFactor(3.0f);
        camera->fieldOfView = 62.0f;

        engine::GameObject& root = scene.CreateObject("SkinsScreen");
        screen = &root.AddComponent<UnitSkinsUI>();
        screen->playerData = &profile;
        screen->skinsCollection = &catalogue.skins;
        screen->dmController = &agents;
        screen->adsManager = &ads;
        screen->cameraFollow = follow;
        screen->cameraRotate = rotate;
        screen->mainCamera = camera;
        screen->cameraOffset = {0, 4, 5};
        screen->cameraEulers = {44, 180, 0};
        screen->cameraSmoothTime = 0.25f;
        screen->camFOV = 45.0f;
        // A skin belongs to the last tab whose start id is not above its own id: 1 to 4 go to the
        // first tab, 5 to 10 to the second.
        screen->tabsStartId = {1, 5};
        screen->tabsColors = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1)};
        screen->tabsBacks.resize(2);
        for (int t = 0; t < 2; ++t) {
            engine::GameObject& tab = scene.CreateObject("Tab", &root.transform());
            auto& sprite = tab.AddComponent<SpriteButton>();
            auto& button = tab.AddComponent<SkinsTabButton>();
            button.spriteButton = &sprite;
            // The index must match the button's place in tabsButtons and the place of its backs in
            // tabsBacks, since a click opens the tab by this number.
            button.tabIndex = t;
            screen->tabsButtons.push_back(&button);
            screen->tabsBacks[static_cast<std::size_t>(t)].objects.push_back(&scene.CreateObject("Back", &root.transform()));
        }
        for (int i = 0; i < kButtons; ++i) {
            engine::GameObject& cell = scene.CreateObject("Skin", &root.transform());
            auto& button = cell.AddComponent<SkinButton>();
            // One object per face: 0 is owned, 1 is in use and 2 is locked. The label under the
            // locked face counts the videos.
            button.normalButton = &scene.CreateObject("Owned", &cell.transform());
            button.inUseButton = &scene.CreateObject("InUse", &cell.transform());
            button.unlockButton = &scene.CreateObject("Locked", &cell.transform());
            button.unlockForAdsLabel = &scene.CreateObject("Count", &cell.transform()).AddComponent<engine::UiText>();
            buttons.push_back(&button);
            screen->skinButtons.push_back(&button);
        }
        adsButton = &scene.CreateObject("AdsButton", &root.transform());
        effect = &scene.CreateObject("Effect", &root.transform());
        screen->adsButton = adsButton;
        screen->upgradeEffect = effect;
        // Comes last, once the references, tabs and buttons are in place.
        screen->Init();
    }

    // Skips inactive buttons, so an id left on a hidden one is not taken for a skin on show.
    // Returns null when the open tab does not show the skin, so callers that may miss must check.
    SkinButton* ButtonFor(int skinId) {
        for (SkinButton* b : buttons)
            if (b->gameObject().activeSelf() && b->GetSkinId() == skinId) return b;
        return nullptr;
    }
    // Asks the duck, not the profile. The two differ while a locked skin is being previewed.
    int Worn() const { return unit->currentSkinId(); }
    void WatchForSkin(Talvik::SimulatedShowOutcome outcome) {
        // The outcome is scripted before the click, because the click starts the show that uses
        // it.
        sdk.ScriptShows(Talvik::AdKind::Rewarded, {outcome});
        screen->OnAdsButtonClick();
        // Runs a little past the length of the show, so that its end and the reward have been
        // handled when the caller checks.
        Frames(sdk.settings().rewarded.showFrames + 2);
        Seconds(0.6f); // the next video loads
    }

    SkinsTest::Catalogue catalogue;
    DeathMatchController agents;
    // The scene fade's event outlives the scene, whose camera observer leaves it at teardown.
    ScriptableEvent fadeOut;
    // Goes before the shared assets above, as a scene does in the game.
    engine::World scene{5};
    // The pointers from here on are borrowed: the scene owns the objects behind them, so they are
    // good only while it lives.
    UnitSkinBehaviour* unit = nullptr;
    SmoothFollow* follow = nullptr;
    SmoothRotate* rotate = nullptr;
    engine::Camera* camera = nullptr;
    UnitSkinsUI* screen = nullptr;
    std::vector<SkinButton*> buttons;
    engine::GameObject* adsButton = nullptr;
    engine::GameObject* effect = nullptr;
};

TEST_F(SkinsScreenTest, TabsSplitTheCatalogueByStartIdInCatalogueOrder) {
    const auto& tabs = screen->skinsPerTab();
    ASSERT_EQ(tabs.size(), 2u);
    std::vector<int> first, second;
    for (const UnitSkinData* s : tabs[0]) first.push_back(s->id);
    for (const UnitSkinData* s : tabs[1]) second.push_back(s->id);
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(second, (std::vector<int>{5, 6, 7, 8, 9, 10}));
}

TEST_F(SkinsScreenTest, TabStartBelowTheFirstSkinIsLoggedAndStopsTheSplit) {
    screen->tabsStartId = {3, 5};
    // The constructor has already split the catalogue once, with four skins in the first tab. A
    // count of 2 now, and not 6, shows that a second Init starts from empty tabs.
    screen->Init();
    EXPECT_TRUE(log.Contains("UnitSkinsUI: tabIndex < 0"));
    EXPECT_EQ(screen->skinsPerTab()[0].size(), 2u); // 3 and 4; 1 and 2 fit no tab
}

TEST_F(SkinsScreenTest, ButtonsShowInUseOwnedAndLockedWithTheVideosCounted) {
    // One video of two already watched. The profile read the store in the constructor, so it has
    // to load again to see the count.
    store.SetInt(PlayerData::SkinAdsKey(3), 1);
    profile.LoadData();
    screen->Show();
    ASSERT_EQ(screen->currentTab(), 0);
    struct Case {
        int skinId;
        int face;
        const char* label;
    };
    // The label reads watched over needed: skin 3 has one of its two videos, giving "1/2", and
    // skin 4 has none of its one, giving "0/1".
    for (const Case& c : {Case{1, 0, ""}, Case{2, 1, ""}, Case{3, 2, "1/2"}, Case{4, 2, "0/1"}}) {
        SCOPED_TRACE(c.skinId);
        SkinButton* b = ButtonFor(c.skinId);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->face(), c.face);
        // The three checks together require exactly one face object to be active for each skin.
        EXPECT_EQ(b->normalButton->activeSelf(), c.face == 0);
        EXPECT_EQ(b->inUseButton->activeSelf(), c.face == 1);
        EXPECT_EQ(b->unlockButton->activeSelf(), c.face == 2);
        if (c.face == 2) {
            EXPECT_EQ(b->unlockForAdsLabel->text, c.label);
        }
    }
    // Opening the screen must not change what the duck wears.
    EXPECT_EQ(Worn(), 2);
}

TEST_F(SkinsScreenTest, ATabClickShowsItsSkinsAndTheOpenTabIgnoresTaps) {
    screen->Show();
    EXPECT_TRUE(screen->tabsButtons[0]->isOpen());
    // The open tab's button is disabled, which is how it ignores taps. The direct call at the end
    // of this test goes past that state and must change nothing either.
    EXPECT_EQ(screen->tabsButtons[0]->spriteButton->state(), ButtonState::Disabled);
    screen->tabsButtons[1]->OnButtonClick();
    EXPECT_EQ(screen->currentTab(), 1);
    EXPECT_TRUE(screen->tabsBacks[1].objects[0]->activeSelf());
    EXPECT_FALSE(screen->tabsBacks[0].objects[0]->activeSelf());
    std::vector<int> shown;
    for (SkinButton* b : buttons) shown.push_back(b->GetSkinId());
    // The tab holds six skins, but there are only four buttons to fill.
    EXPECT_EQ(shown, (std::vector<int>{5, 6, 7, 8}));
    screen->tabsButtons[1]->OnButtonClick(); // already open
    EXPECT_EQ(screen->currentTab(), 1);
}

TEST_F(SkinsScreenTest, ALockedPreviewComesOffOnCloseAndAnOwnedTapIsKept) {
    screen->Show();
    screen->SetUnitSkin(4);
    // The preview goes on the duck at once, while the profile keeps skin 2 as the current one.
    // That is the skin StartHide puts back.
    EXPECT_EQ(Worn(), 4);
    EXPECT_TRUE(adsButton->activeSelf());
    EXPECT_EQ(profile.CurrentSkinId(), 2);
    screen->StartHide();
    EXPECT_EQ(Worn(), 2);
    EXPECT_EQ(store.GetInt("current_skin", 0), 2);

    screen->Show();
    screen->SetUnitSkin(4);
    // Tapping an owned skin after a locked one replaces the preview and becomes the player's
    // choice, so closing has nothing to take off. Both the profile and the store must hold it.
    screen->SetUnitSkin(1);
    EXPECT_FALSE(adsButton->activeSelf());
    screen->StartHide();
    EXPECT_EQ(Worn(), 1);
    EXPECT_EQ(profile.CurrentSkinId(), 1);
    EXPECT_EQ(store.GetInt("current_skin", 0), 1);
}

TEST_F(SkinsScreenTest, ASkinNeedingTwoVideosTakesTwoAndAnUnrewardedOneCountsNothing) {
    // Four fills cover the load before the first video and the reload after each of the three
    // shows. They are queued before Start, which begins the loading.
    FillNext(Talvik::AdKind::Rewarded, 4);
    Start();
    screen->Show();
    screen->SetUnitSkin(3);
    ASSERT_TRUE(ads.IsRewardedAdsAvailable());

    // A video closed early gives no reward, so the count stays at 0 and the next one is still the
    // first of two.
    WatchForSkin(Talvik::SimulatedShowOutcome::ClosedEarly);
    EXPECT_EQ(profile.GetSkinAdsCount(3), 0);

    WatchForSkin(Talvik::SimulatedShowOutcome::Completed);
    EXPECT_EQ(ButtonFor(3)->unlockForAdsLabel->text, "1/2");
    EXPECT_FALSE(profile.IsSkinOwned(3));
    EXPECT_TRUE(adsButton->activeSelf());
    // The effect belongs to the unlock itself, not to each video that counts towards it.
    EXPECT_FALSE(effect->activeSelf());

    WatchForSkin(Talvik::SimulatedShowOutcome::Completed);
    EXPECT_TRUE(profile.IsSkinOwned(3));
    // The last video both unlocks the skin and makes it the current one, so closing the screen
    // keeps it on the duck instead of going back to skin 2.
    EXPECT_EQ(profile.CurrentSkinId(), 3);
    EXPECT_EQ(ButtonFor(3)->face(), 1);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(adsButton->activeSelf());
    screen->StartHide();
    EXPECT_EQ(Worn(), 3);
}

TEST_F(SkinsScreenTest, WithoutAVideoTheUnlockButtonDoesNothing) {
    screen->Show();
    screen->SetUnitSkin(3);
    screen->OnAdsButtonClick();
    // Start was not called, so there is no video to show. The empty handler proves that the click
    // left nothing waiting for a show that did not begin.
    EXPECT_FALSE(static_cast<bool>(ads.RewardedAdsDidFinish));
    EXPECT_EQ(profile.GetSkinAdsCount(3), 0);
}

TEST_F(SkinsScreenTest, OpeningAndClosingLeavesTheCameraExactlyAsItWas) {
    engine::Transform* lobbyTarget = &scene.CreateObject("Level").transform();
    // Gives the camera a target of its own, so that the check at the end can tell a restored
    // target from a null one.
    follow->SetTarget(lobbyTarget);
    screen->Show();
    // No frame is stepped in this test: Show and StartHide must set the camera's values directly,
    // with exact equality.
    EXPECT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_EQ(rotate->GetTargetEulers(), glm::vec3(44, 180, 0));
    EXPECT_EQ(follow->GetOffset(), glm::vec3(0, 4, 5));
    EXPECT_EQ(follow->GetTarget(), &unit->gameObject().transform());
    screen->Show(); // shown twice: the lobby camera is still the one to go back to
    // One StartHide undoes both calls to Show. Had the second Show saved the camera again, the
    // close-up would come back here in place of the lobby's view.
    screen->StartHide();
    EXPECT_EQ(camera->fieldOfView, 62.0f);
    EXPECT_EQ(rotate->GetTargetEulers(), glm::vec3(50, 0, 0));
    EXPECT_EQ(rotate->GetSmoothFactor(), 3.0f);
    EXPECT_EQ(follow->GetOffset(), glm::vec3(0, 16, -13));
    EXPECT_EQ(follow->GetSmoothTime(), 0.6f);
    EXPECT_EQ(follow->GetTarget(), lobbyTarget);
}

// The lobby glides from the pool to the duck a moment after the fade; a player quick to open the
// skins screen must neither lose the close-up to that switch nor be given back the pool view.
TEST_F(SkinsScreenTest, ASkinsScreenOpenedDuringTheLobbysCameraSwitchKeepsItsCloseUp) {
    SceneCameraObserver* observer = nullptr;
    {
        engine::World::BuildScope scope(scene);
        engine::GameObject& rig = scene.CreateObject("ObserverRig");
        auto& timer = rig.AddComponent<TimerBehaviour>();
        observer = &rig.AddComponent<SceneCameraObserver>();
        observer->camSmoothFollow = follow;
        observer->camSmoothRotate = rotate;
        observer->timer = &timer;
        observer->onSceneFadeOut = &fadeOut;
        observer->switchTime = 1.0f;
        observer->playerOffset = {0, 9, -7};
        observer->playerEulers = {30, 0, 0};
        observer->focusSmoothTime = 0.5f;
        observer->SetPlayer(&unit->gameObject().transform());
        observer->FocusOnLevel(&scene.CreateObject("Level").transform());
    }
    // The other camera test leaves this unset, and there the screen gives back the values it saved
    // itself. With an observer, the view after closing also depends on the observer's switch.
    screen->cameraObserver = observer;
    auto step = [this](int frames) {
        for (int i = 0; i < frames; ++i) scene.Step(kFrame);
    };
    step(2);
    fadeOut.Invoke();
    // Without a pending switch the rest of the test would prove nothing.
    ASSERT_TRUE(observer->IsSwitchPending());
    step(6);
    screen->Show();
    // Show takes over the waiting switch, so its timer can no longer move the camera away from the
    // close-up.
    EXPECT_FALSE(observer->IsSwitchPending());
    step(30); // past the switch's time: nothing may fire now
    EXPECT_EQ(follow->GetOffset(), glm::vec3(0, 4, 5));
    EXPECT_EQ(rotate->GetTargetEulers(), glm::vec3(44, 180, 0));
    screen->StartHide();
    // The camera goes to the observer's player view, not to the offset {0, 16, -13} it had when
    // the screen opened: the switch that Show cut short counts as made.
    EXPECT_EQ(follow->GetOffset(), glm::vec3(0, 9, -7));
    EXPECT_EQ(rotate->GetTargetEulers(), glm::vec3(30, 0, 0));
    EXPECT_EQ(follow->GetSmoothTime(), 0.5f);
    EXPECT_EQ(follow->GetTarget(), &unit->gameObject().transform());
}

// The reverse order of the test above: here the screen is already open when the fade asks for the
// switch.
TEST_F(SkinsScreenTest, ALobbyCameraSwitchAskedForUnderTheSkinsScreenWaitsUntilItCloses) {
    SceneCameraObserver* observer = nullptr;
    engine::Transform* level = nullptr;
    {
        engine::World::BuildScope scope(scene);
        engine::GameObject& rig = scene.CreateObject("ObserverRig");
        auto& timer = rig.AddComponent<TimerBehaviour>();
        observer = &rig.AddComponent<SceneCameraObserver>();
        observer->camSmoothFollow = follow;
        observer->timer = &timer;
        observer->onSceneFadeOut = &fadeOut;
        observer->playerOffset = {0, 9, -7};
        observer->SetPlayer(&unit->gameObject().transform());
        level = &scene.CreateObject("Level").transform();
        observer->FocusOnLevel(level);
    }
    screen->cameraObserver = observer;
    scene.Step(kFrame);
    screen->Show();
    fadeOut.Invoke(); // the scene's fade ends while the close-up is up
    for (int i = 0; i < 40; ++i) scene.Step(kFrame);
    // Forty frames after the fade the close-up still holds, so the request has not reached the
    // camera.
    EXPECT_EQ(follow->GetOffset(), glm::vec3(0, 4, 5));
    screen->StartHide();
    // The held switch is applied by StartHide itself, with no further frame stepped.
    EXPECT_EQ(follow->GetOffset(), glm::vec3(0, 9, -7));
    EXPECT_EQ(follow->GetTarget(), &unit->gameObject().transform());
}

TEST(UnitModelRotator, ADragAcrossTheScreenTurnsOnceAgainstTheDrag) {
    engine::World world;
    // Held by pointer so that the build scope can be ended halfway through the test, before the
    // area is switched on.
    auto scope = std::make_unique<engine::World::BuildScope>(world);
    engine::GameObject& model = world.CreateObject("Model");
    engine::GameObject& cameraObject = world.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetPixelSize(800, 600);
    engine::GameObject& area = world.CreateObject("Area");
    // Inactive while its component is added and filled in, so that the rotator first becomes
    // active with its model, camera and start rotation set.
    area.SetActive(false);
    auto& rotator = area.AddComponent<UnitModelRotator>();
    rotator.objectToRotate = &model.transform();
    rotator.screenCamera = &camera;
    rotator.startRotation = {0, 30, 0};
    model.transform().SetEulerAngles({0, 90, 0});
    scope.reset();
    // Activation turns the model to startRotation: the 90 degrees set above become 30.
    area.SetActive(true);
    EXPECT_NEAR(model.transform().eulerAngles().y, 30.0f, 1e-3f);
    engine::PointerEventData drag;
    // The full width is one turn, so 100 of 800 pixels is 45 degrees. A drag to the right turns
    // the model the other way: 30 - 45 = -15, or 345. The 40 pixels of vertical movement add
    // nothing.
    drag.delta = {100.0f, 40.0f}; // an eighth of the width to the right
    rotator.OnDrag(drag);
    // Degrees either way round: -15 and 345 are the same heading.
    auto yaw = [&model] { return std::fmod(model.transform().localEulerAngles().y + 360.0f, 360.0f); };
    EXPECT_NEAR(yaw(), 345.0f, 1e-3f);
    // A purely vertical drag must leave the heading as it is.
    drag.delta = {0.0f, 50.0f};
    rotator.OnDrag(drag);
    EXPECT_NEAR(yaw(), 345.0f, 1e-3f);
}

} // namespace
