// The offline coins dialog: pays once, ignores presses while it closes, closes itself, and finds
// nothing to claim afterwards in the same run.
#include "engine/core/Clock.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/core/TimerBehaviour.h"
#include "game/profile/PlayerData.h"
#include "game/profile/PlayerLevelups.h"
#include "game/profile/PlayerOfflineCoins.h"
#include "game/ui/OfflineCoinsDialog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Talvik;

// Runs the offline coins dialog against a profile and a reward source that share one memory store,
// with a clock the test moves by hand. The first reward query marks the start of the absence,
// three hours pass, and then Init, Show and a double claim follow in that order. The same dialog
// is then asked and pressed again, which must leave the balance alone.
TEST(OfflineCoinsDialog, PaysOnceAndClosesItself) {
    engine::MemoryStore store;
    PlayerLevelups levelups = PlayerLevelups::Load();
    PlayerData profile(store);
    profile.playerLevelups = &levelups;
    profile.LoadData();
    auto clock = std::make_shared<engine::ManualClock>();
    clock->SetUtcMilliseconds(63'900'000'000'000);
    engine::World world(1, clock);
    PlayerOfflineCoins offline(profile, store, *clock);
    EXPECT_EQ(offline.GetOfflineReward(), 0); // starts the clock
    clock->Advance(3.0 * 3600.0);

    OfflineCoinsDialog* dialog = nullptr;
    {
        engine::World::BuildScope scope(world);
        engine::GameObject& o = world.CreateObject("Dialog");
        dialog = &o.AddComponent<OfflineCoinsDialog>();
        dialog->playerData = &profile;
        dialog->offlineCoins = &offline;
        dialog->hideTimer = &o.AddComponent<TimerBehaviour>();
        dialog->hideTimer->SetEnabled(false);
        dialog->claimRewardTime = 0.5f;
        engine::GameObject& label = world.CreateObject("Value", &o.transform());
        label.AddComponent<engine::RectTransform>();
        dialog->coinsValue = &label.AddComponent<engine::UiText>();
        // Left inactive so that the check after Show proves that Show switches it on.
        o.SetActive(false);
    }
    ASSERT_TRUE(dialog->Init());
    // Read before the claim, because the label and later the balance are both compared with it.
    const int reward = offline.GetOfflineReward();
    dialog->Show();
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_EQ(dialog->coinsValue->text, std::to_string(reward));

    dialog->OnClaimButtonClick();
    dialog->OnClaimButtonClick(); // while it closes
    EXPECT_EQ(profile.Coins(), reward);
    // Twelve steps of 0.05 s make 0.6 s, just past the claimRewardTime of 0.5 s.
    for (int i = 0; i < 12; ++i) world.Step(0.05f);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    // The claim used up the absence, so Init now reports that there is nothing to show.
    EXPECT_FALSE(dialog->Init());
    dialog->OnClaimButtonClick();
    EXPECT_EQ(profile.Coins(), reward);
}

} // namespace
