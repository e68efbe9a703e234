/*
 * Drives a rewarded-video button against a simulated ad service and checks which of its two looks
 * is active. The fixture builds the button with its timer and wires it to the ads manager, then
 * the tests advance the world in frames of 0.05 s. Expected results follow from two clocks: the
 * button's own check period of 0.5 s and the service's load latency of 0.5 s.
 */
#include "AdsTestSupport.h"

#include "game/core/TimerBehaviour.h"
#include "game/services/RewardedVideoButton.h"

namespace {

using namespace ads_test;
using Talvik::AdKind;

class RewardedVideoButtonTest : public AdsFixture {
protected:
    RewardedVideoButtonTest() {
        // All fields are set while this scope is open. The first test reads the look and the timer
        // before any frame has run, so the button's first check must be done by the time the
        // constructor returns.
        engine::World::BuildScope scope(world);
        engine::GameObject& root = world.CreateObject("WatchButton");
        normal = &world.CreateObject("Normal", &root.transform());
        disabled = &world.CreateObject("Disabled", &root.transform());
        timer = &root.AddComponent<Talvik::TimerBehaviour>();
        button = &root.AddComponent<Talvik::RewardedVideoButton>();
        button->adsManager = &ads;
        button->normalButton = normal;
        button->disabledButton = disabled;
        button->updateStatePeriod = 0.5f;
        button->timerBehaviour = timer;
        buttonObject = &root;
    }
    // Exactly one of the two looks is active.
    bool Looks(bool ready) const { return normal->activeSelf() == ready && disabled->activeSelf() == !ready; }

    engine::GameObject* normal = nullptr;
    engine::GameObject* disabled = nullptr;
    engine::GameObject* buttonObject = nullptr;
    Talvik::TimerBehaviour* timer = nullptr;
    Talvik::RewardedVideoButton* button = nullptr;
};

TEST_F(RewardedVideoButtonTest, WithoutAnAdItLooksDisabledAndChecksAgainEveryPeriod) {
    EXPECT_TRUE(Looks(false));
    EXPECT_TRUE(timer->IsTicking());
    EXPECT_FLOAT_EQ(timer->currentTime(), 0.5f);
    Frames(9); // 0.45 s
    EXPECT_LT(timer->currentTime(), 0.1f);
    // The tenth frame completes the 0.5 s period, and the failed check restarts the timer at a
    // full period.
    Frames(1);
    EXPECT_TRUE(timer->IsTicking()) << "checked again and still waiting";
    EXPECT_NEAR(timer->currentTime(), 0.5f, 1e-4f);
    EXPECT_TRUE(Looks(false));
}

TEST_F(RewardedVideoButtonTest, ItTurnsNormalWhenAnAdIsReadyAndStopsChecking) {
    FillNext(AdKind::Rewarded);
    ads.Initialize();
    Seconds(0.5f);
    EXPECT_TRUE(Looks(false)) << "loaded after 0.55 s; the next check is at 1 s";
    // Eleven more frames reach 1.05 s, just past the second check, which finds the ad.
    Seconds(0.55f);
    EXPECT_TRUE(Looks(true));
    EXPECT_FALSE(timer->IsTicking());
    // Used up: the look stays until the next enable, which checks again.
    WatchRewarded(Talvik::SimulatedShowOutcome::Completed);
    EXPECT_TRUE(Looks(true));
    buttonObject->SetActive(false);
    buttonObject->SetActive(true);
    EXPECT_TRUE(Looks(false));
    EXPECT_TRUE(timer->IsTicking());
}

TEST_F(RewardedVideoButtonTest, DisablingStopsThePolling) {
    button->SetEnabled(false);
    EXPECT_FALSE(timer->IsTicking());
}

} // namespace
