// The clock, the kill counter and the spectators.
#include "UiFixture.h"

#include "engine/render/ParticleSystem.h"
#include "game/core/ScriptableEvent.h"
#include "game/match/DeathMatchAgentAnimator.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/match/DeathMatchTimer.h"
#include "game/ui/DMKillsCounterUI.h"
#include "game/ui/DeathMatchFan.h"
#include "game/ui/DeathMatchTimerUI.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

// Drives the match clock, the kill counter and the fan by hand and checks the text, scale,
// triggers and particles they produce. The clock tests change a DeathMatchTimer that stands
// outside the world, then step a frame so the widget can read it. The counter and the fan instead
// listen to a ScriptableEvent whose Parameter says whether the player made the kill. Parameter has
// to be set before Invoke, and their later effects appear as the UiWorld is stepped.
struct ClockCase {
    float secondsLeft;
    const char* text;
};

// A started second counts in full: 58.2 becomes 59, while 59.5 becomes 60 and carries into
// "01:00". The hour form is chosen after rounding, so 3599.2 becomes 3600 and reads "01:00:00".
TEST(DeathMatchTimerUITest, ShowsTheTimeLeftRoundedUpToWholeSeconds) {
    const ClockCase cases[] = {{0.0f, "00:00"},     {0.01f, "00:01"},      {58.2f, "00:59"},     {59.5f, "01:00"},
                               {60.0f, "01:00"},    {120.0f, "02:00"},     {599.0f, "09:59"},    {3599.2f, "01:00:00"},
                               {3725.0f, "01:02:05"}, {36000.0f, "10:00:00"}};
    for (const ClockCase& c : cases) {
        // A fresh world, timer and label per case keep the previous case's text from passing as
        // this one's.
        UiWorld w;
        DeathMatchTimer timer;
        timer.matchTime = c.secondsLeft;
        timer.StartTimer();
        engine::GameObject& o = w.world.CreateObject("clock");
        auto& label = o.AddComponent<engine::TextLabel>();
        auto& clock = o.AddComponent<DeathMatchTimerUI>();
        clock.dmTimer = &timer;
        clock.timerLabel = &label;
        w.Frames(1);
        EXPECT_EQ(label.text, c.text) << c.secondsLeft << " s left";
    }
}

TEST(DeathMatchTimerUITest, WritesOnlyWhenTheWholeSecondChanges) {
    UiWorld w;
    DeathMatchTimer timer;
    timer.matchTime = 10.0f;
    timer.StartTimer();
    engine::GameObject& o = w.world.CreateObject("clock");
    auto& label = o.AddComponent<engine::TextLabel>();
    auto& clock = o.AddComponent<DeathMatchTimerUI>();
    clock.dmTimer = &timer;
    clock.timerLabel = &label;
    w.Frames(1);
    EXPECT_EQ(label.text, "00:10");
    // The clock would overwrite this marker on any write, so finding it intact shows that an
    // unchanged second causes none.
    label.text = "mark";
    timer.OnUpdate(0.5f); // 9.5 s left: still shows 10
    w.Frames(1);
    EXPECT_EQ(label.text, "mark");
    timer.OnUpdate(0.6f); // 8.9 s
    w.Frames(1);
    EXPECT_EQ(label.text, "00:09");
    // Stopping with 8.9 s left must show zero, not freeze the last reading.
    timer.StopTimer();
    w.Frames(1);
    EXPECT_EQ(label.text, "00:00");
}

// The first pattern serves times under an hour, the second an hour or more, where {0} turns from
// minutes into hours. d2 pads to two digits: 125 is 2 * 60 + 5, hence "2m 05s". A negative time
// counts as zero.
TEST(DeathMatchTimerUITest, FormatsComeFromContent) {
    EXPECT_EQ(DeathMatchTimerUI::FormatTime(125, "{0}m {1:d2}s", "{0}h"), "2m 05s");
    EXPECT_EQ(DeathMatchTimerUI::FormatTime(7200, "{0}m", "{0}h {1}m"), "2h 0m");
    EXPECT_EQ(DeathMatchTimerUI::FormatTime(-3, "{0:d2}:{1:d2}", "x"), "00:00");
}

// The event and the statistics are declared before the world, so they are destroyed after it and
// the counter's raw pointers to them stay valid while it is torn down.
class KillsCounterTest : public ::testing::Test {
protected:
    ScriptableEvent unitKill{"unit kill"};
    DeathMatchGameStatistics stats;
    UiWorld w;
    DMKillsCounterUI* counter = nullptr;
    engine::TextLabel* text = nullptr;
    TestUnit player, bot;

    void SetUp() override {
        stats.OnAwake();
        player = w.AddUnit({0, 0, 10});
        bot = w.AddUnit({1, 0, 10});
        stats.RegisterAgent(*player.agent);
        stats.RegisterAgent(*bot.agent);
        engine::World::BuildScope scope(w.world);
        engine::GameObject& root = w.world.CreateObject("kills");
        text = &root.AddComponent<engine::TextLabel>("0");
        counter = &root.AddComponent<DMKillsCounterUI>();
        counter->stats = &stats;
        counter->skullsCounter = text;
        counter->root = &root.transform();
        counter->playerKill = &unitKill;
        counter->targetScale = glm::vec3(1.5f);
        counter->duration = 0.2f;
    }

    // As the registry does it: the channel first, the winner's kill counted right after.
    void Kill(bool byPlayer) {
        unitKill.Parameter = byPlayer;
        unitKill.Invoke();
        // During Invoke the statistics still hold the old number, so a listener reading them right
        // there would be one kill behind.
        stats.OnWin(byPlayer ? *player.agent : *bot.agent);
    }
};

TEST_F(KillsCounterTest, APlayerKillPulsesAndShowsTheNewCountAtTheTopOfThePulse) {
    Kill(true);
    EXPECT_TRUE(counter->pulsing());
    EXPECT_EQ(text->text, "0");
    // Halfway through the 0.2 s rise the old number must still stand; the next wait reaches 0.22
    // s, just past the peak.
    w.Seconds(0.1f);
    EXPECT_EQ(text->text, "0");
    w.Seconds(0.12f);
    EXPECT_EQ(text->text, "1");
    EXPECT_GT(counter->root->localScale().x, 1.0f);
    w.Seconds(0.25f);
    EXPECT_FALSE(counter->pulsing());
    EXPECT_EQ(counter->root->localScale(), glm::vec3(1.0f));
}

TEST_F(KillsCounterTest, KillsByBotsLeaveTheCounterAlone) {
    Kill(false);
    EXPECT_FALSE(counter->pulsing());
    w.Seconds(0.5f);
    EXPECT_EQ(text->text, "0");
}

// The second kill comes 0.3 s in, past the first peak. The scale drops to one at once, and the new
// peak 0.2 s later shows both kills.
TEST_F(KillsCounterTest, AKillDuringAPulseStartsItOverFromScaleOne) {
    Kill(true);
    w.Seconds(0.3f);
    Kill(true);
    EXPECT_EQ(counter->root->localScale(), glm::vec3(1.0f));
    w.Seconds(0.22f);
    EXPECT_EQ(text->text, "2");
}

TEST_F(KillsCounterTest, ADisabledCounterNoLongerListensAndStopsItsPulse) {
    Kill(true);
    counter->SetEnabled(false);
    EXPECT_FALSE(unitKill.IsSubscribed(counter));
    EXPECT_FALSE(counter->pulsing());
    counter->SetEnabled(true);
    EXPECT_TRUE(unitKill.IsSubscribed(counter));
}

// Keeps the trigger names in call order; bools are dropped, as no test here looks at them.
class RecordingAnimator : public IAnimationParameters {
public:
    std::vector<std::string> triggers;
    void SetTrigger(const std::string& name) override { triggers.push_back(name); }
    void SetBool(const std::string&, bool) override {}
};

class FanTest : public ::testing::Test {
protected:
    ScriptableEvent unitKill{"unit kill"};
    RecordingAnimator animator;
    UiWorld w;
    DeathMatchFan* fan = nullptr;
    engine::ParticleSystem* happy = nullptr;
    engine::ParticleSystem* sad = nullptr;

    void SetUp() override {
        engine::World::BuildScope scope(w.world);
        engine::GameObject& root = w.world.CreateObject("fan");
        fan = &root.AddComponent<DeathMatchFan>();
        happy = &w.world.CreateObject("happy", &root.transform()).AddComponent<engine::ParticleSystem>();
        sad = &w.world.CreateObject("sad", &root.transform()).AddComponent<engine::ParticleSystem>();
        // With automatic play off, a playing system can only have been started by the fan.
        happy->playOnEnable = false;
        sad->playOnEnable = false;
        fan->playerKill = &unitKill;
        fan->unitAnimator = &animator;
        fan->happyParticles = happy;
        fan->sadParticles = sad;
    }
    void Raise(bool byPlayer) {
        unitKill.Parameter = byPlayer;
        unitKill.Invoke();
    }
};

TEST_F(FanTest, CheersAtOnceAndShowsHappyParticlesWithinHalfASecond) {
    Raise(true);
    EXPECT_EQ(animator.triggers, std::vector<std::string>{"win"});
    // The particles come after a delay, so the wait runs slightly over the half second.
    w.Seconds(0.52f);
    EXPECT_TRUE(happy->isPlaying());
    EXPECT_FALSE(sad->isPlaying());
}

TEST_F(FanTest, SulksWithoutTheWinTrigger) {
    Raise(false);
    w.Seconds(0.52f);
    EXPECT_TRUE(animator.triggers.empty());
    EXPECT_TRUE(sad->isPlaying());
    EXPECT_FALSE(happy->isPlaying());
}

TEST_F(FanTest, ANewKillReplacesThePendingReactionAndADisabledFanIgnoresKills) {
    // Without a delay the reaction is due on the next frame, and both kills are raised before that
    // frame runs.
    fan->maxDelay = 0.0f;
    Raise(true);
    Raise(false);
    w.Frames(1);
    EXPECT_TRUE(sad->isPlaying());
    EXPECT_FALSE(happy->isPlaying());

    fan->SetEnabled(false);
    Raise(true);
    // The single trigger is from the first kill, set at once before its particles were replaced;
    // the kill after disabling adds none.
    EXPECT_EQ(animator.triggers.size(), 1u);
    EXPECT_FALSE(fan->waiting());
}

} // namespace
} // namespace uitest
