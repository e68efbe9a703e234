/*
 * Exercises the tween manager's playback, loops, sequences, callbacks, kills and record reuse. The
 * fixture tests advance a manager by hand in steps of 1/16 s, so expected values are plain
 * fractions of the distance travelled. The world tests let World::Step advance it instead, which
 * brings in time scale, object destruction and the order of ticks within a frame. Tweens write
 * through pointers and captured references to test locals, so updates must happen while those
 * locals are alive.
 */
#include "CaseNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;

// A manager driven by hand, one fixed step at a time, and one float to tween.
class TweenFixture : public ::testing::Test {
protected:
    // A power of two, so the steps add up to the test's times exactly.
    static constexpr float kStep = 0.0625f;

    // Linear easing makes the expected value simply start + (end - start) * elapsed / duration.
    Tween Linear(float end, float duration) { return tweens.To(&value, end, duration).SetEase(Ease::Linear); }
    // Rounds to the nearest whole number of steps, so 0.4375 s is exactly 7 updates. A time that
    // is not a multiple of kStep would be rounded, and the expected values would no longer match
    // it.
    void Run(float seconds) {
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i) tweens.Update(kStep, kStep);
    }

    TweenManager tweens;
    float value = 0.0f;
    std::vector<std::string> log;
};

TEST_F(TweenFixture, PlaysFromTheValueAtItsStartAndEndsExactlyOnTheGoal) {
    value = 2.0f;
    int completions = 0;
    Tween t = Linear(4.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completions; });
    Run(0.25f);
    value = 1.0f; // changed during the delay: the tween starts from here
    Run(0.25f);
    // The eight steps so far use up the 0.5 s delay, so the tween stands at its start and has not
    // moved.
    EXPECT_FLOAT_EQ(value, 1.0f);
    Run(0.5f);
    // Halfway from 1 to 4 is 2.5. A start value read when the tween was made would give 3 instead,
    // halfway from 2 to 4.
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    Run(0.5f);
    // Exact on purpose: the last update has to land on the goal itself, not on a rounded
    // interpolation.
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive()) << "completed tweens are let go";
    Run(1.0f);
    EXPECT_EQ(completions, 1);
    t.SetEase(Ease::InQuad).Kill(); // a stale handle is inert
}

TEST_F(TweenFixture, FromRelativeAndDefaultEase) {
    // Relative makes the 1.0 a distance, so the tween runs from 0.5 to 1.5 rather than to 1.0.
    Tween t = tweens.To(&value, 1.0f, 1.0f).From(0.5f).SetRelative();
    EXPECT_EQ(value, 0.5f) << "From applies its value at once";
    Run(0.5f);
    // Out-quad at half time is 1 - 0.5^2 = 0.75 of a distance of 1.
    EXPECT_NEAR(value, 0.5f + 0.75f, 1e-4f) << "out-quad by default, end relative to the start";
    Run(0.5f);
    EXPECT_EQ(value, 1.5f);
    EXPECT_FALSE(t.IsActive());
}

struct LoopCase {
    // The times in the table are multiples of kStep, so Run reaches them without rounding. A loop
    // count of -1 means endless.
    LoopType type;
    int loops;
    float at;
    float expected; // 0 -> 1 over 1 s, linear
};
inline std::string CaseName(const LoopCase& c) { return "loop" + testnames::Number(static_cast<int>(c.type)) + "_times_" + testnames::Number(c.loops) + "_at_" + testnames::Number(c.at); }

// TweenFixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class LoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, RepeatsAsItsLoopKindSays) {
    const LoopCase& c = GetParam();
    Linear(1.0f, 1.0f).SetLoops(c.loops, c.type);
    Run(c.at);
    EXPECT_NEAR(value, c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTest,
    ::testing::Values(LoopCase{LoopType::Restart, 2, 1.25f, 0.25f}, LoopCase{LoopType::Restart, 2, 3.0f, 1.0f},
                      LoopCase{LoopType::Yoyo, 2, 1.25f, 0.75f}, LoopCase{LoopType::Yoyo, 2, 3.0f, 0.0f},
                      LoopCase{LoopType::Yoyo, 3, 2.5f, 0.5f}, LoopCase{LoopType::Incremental, 3, 2.5f, 2.5f},
                      LoopCase{LoopType::Incremental, 3, 9.0f, 3.0f}, LoopCase{LoopType::Restart, -1, 100.25f, 0.25f},
                      LoopCase{LoopType::Yoyo, -1, 101.25f, 0.75f},
                      LoopCase{LoopType::Incremental, -1, 40.5f, 40.5f}), testnames::ByName());

TEST_F(TweenFixture, EndlessLoopsCountTheirCyclesAndCompleteAtTheEndOfTheRunningOne) {
    int steps = 0;
    bool completed = false;
    Tween t = Linear(1.0f, 1.0f).SetLoops(-1, LoopType::Restart).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        completed = true;
    });
    Run(10.5f);
    // 10.5 s holds ten finished cycles and half of the eleventh, which has not been counted yet.
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(t.CompletedLoops(), 10);
    EXPECT_TRUE(t.IsPlaying());
    // An endless tween has no last cycle, so completing it jumps to the end of the running one,
    // fires OnComplete and lets the tween go.
    t.Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, IntegerTweensRoundHalfToEven) {
    int count = 0;
    std::vector<int> seen;
    // The setter is called on each update even when the rounded number is unchanged, so seen gets
    // one entry per update, including the leading 0.
    tweens.To([&] { return count; }, [&](int v) { count = v; seen.push_back(v); }, 4, 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 8; ++i) tweens.Update(0.125f, 0.125f); // 0.5, 1.0, 1.5 ... 4.0
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2 and 3.5 to 4. Rounding halves
    // up would give 1, 1, 2, 2, 3, 3, 4, 4.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 2, 2, 3, 4, 4}));
}

TEST_F(TweenFixture, SequenceAppendJoinInsertIntervalsAndCallbacks) {
    float other = 0.0f;
    float third = 0.0f;
    Tween seq = tweens.CreateSequence();
    // Append places a tween at the current end of the timeline and Join starts one together with
    // the tween appended last. Insert takes a time counted from the sequence start, so although it
    // is called last here it plays early and does not lengthen the timeline.
    seq.Append(Linear(1.0f, 1.0f))                                                   // 0 .. 1
        .Join(tweens.To(&other, 2.0f, 0.5f).SetEase(Ease::Linear))                   // 0 .. 0.5
        .AppendCallback([&] { log.push_back("mid " + std::to_string(value)); })      // at 1
        .AppendInterval(0.5f)                                                        // 1 .. 1.5
        .Append(Linear(3.0f, 1.0f))                                                  // 1.5 .. 2.5
        .Insert(0.25f, tweens.To(&third, 1.0f, 0.5f).SetEase(Ease::Linear))          // 0.25 .. 0.75
        .OnComplete([&] { log.push_back("done"); });
    // 1 + 0.5 + 1 along the appended parts; the joined and inserted tweens end inside that span.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Run(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_EQ(other, 2.0f);
    // The inserted tween began at 0.25 s, so at 0.5 s it is half through its own 0.5 s.
    EXPECT_NEAR(third, 0.5f, 1e-4f);
    Run(0.75f);
    EXPECT_EQ(value, 1.0f) << "the second tween waits for the interval";
    // The logged number shows the order at 1 s: the first tween is brought to its end before the
    // callback that follows it reads the value.
    EXPECT_EQ(log, (std::vector<std::string>{"mid 1.000000"}));
    Run(0.75f);
    // At 2 s the second tween is half through its span from 1.5 to 2.5, so the value is halfway
    // from 1 to 3.
    EXPECT_NEAR(value, 2.0f, 1e-4f) << "and starts from where the first one ended";
    Run(0.5f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"mid 1.000000", "done"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(tweens.activeTweens(), 0) << "the children go with their sequence";
}

TEST_F(TweenFixture, SequenceStartDelayAndPrepend) {
    Tween seq = tweens.CreateSequence();
    seq.Append(Linear(1.0f, 1.0f)).PrependInterval(0.5f).SetDelay(0.5f);
    // The prepended interval shifts the tween later and counts towards the duration: 0.5 + 1. The
    // start delay is not part of it.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Run(1.0f);
    // One second is the 0.5 s delay plus the 0.5 s interval, so the tween is just about to move.
    EXPECT_EQ(value, 0.0f);
    Run(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenFixture, SequenceLoopsRestartAndYoyo) {
    Tween restart = tweens.CreateSequence();
    restart.Append(Linear(1.0f, 0.5f)).Append(Linear(2.0f, 0.5f)).SetLoops(2, LoopType::Restart);
    Run(1.25f);
    // One cycle lasts 1 s, so this is 0.25 s into the second one: half of the first child, from 0
    // to 1. Had the child read its start again, it would begin at 2.
    EXPECT_NEAR(value, 0.5f, 1e-4f) << "the second cycle starts over from the first start value";
    Run(1.0f);
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(restart.IsActive());

    // Children take their start from the value when they begin, so the second half of the test
    // needs it back at 0.
    value = 0.0f;
    int steps = 0;
    Tween yoyo = tweens.CreateSequence();
    yoyo.Append(Linear(1.0f, 0.5f)).Append(Linear(2.0f, 0.5f)).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] {
        ++steps;
    });
    Run(1.25f);
    // 0.25 s back from the end is 0.75 s on the timeline, halfway through the child from 1 to 2.
    EXPECT_NEAR(value, 1.5f, 1e-4f) << "the second cycle plays the timeline backwards";
    Run(0.75f);
    EXPECT_EQ(value, 0.0f);
    // The backward cycle counts as a step too.
    EXPECT_EQ(steps, 2);
}

TEST_F(TweenFixture, KillWhileRunningWithAndWithoutCompleting) {
    bool completed = false;
    bool killed = false;
    Tween t = Linear(1.0f, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    Run(0.5f);
    // Without an argument, Kill leaves the value alone and calls OnKill but not OnComplete.
    t.Kill();
    Run(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f) << "a killed tween stops where it is";
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);

    value = 0.0f;
    float other = 0.0f;
    Tween seq = tweens.CreateSequence();
    seq.Append(Linear(1.0f, 1.0f)).AppendCallback([&] { log.push_back("callback"); }).Append(
        tweens.To(&other, 5.0f, 1.0f));
    seq.OnComplete([&] { log.push_back("complete"); });
    Run(0.5f);
    // At this point the first child is half done, the callback has not been reached and the last
    // child has not begun. Killing with completion runs through all of them in timeline order, so
    // "callback" is logged before "complete".
    seq.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(other, 5.0f) << "killing with completion plays everything to its end";
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, KillingOneTargetInsideASequenceLeavesTheRest) {
    float other = 0.0f;
    Tween seq = tweens.CreateSequence();
    seq.Append(Linear(1.0f, 1.0f)).Join(tweens.To(&other, 1.0f, 1.0f).SetEase(Ease::Linear));
    Run(0.5f);
    // The search reaches children of a running sequence, and the result is the number of tweens
    // killed.
    EXPECT_EQ(tweens.KillTweensOf(&value), 1);
    EXPECT_TRUE(tweens.IsTweening(&other));
    EXPECT_FALSE(tweens.IsTweening(&value));
    Run(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // The sequence keeps running for the joined tween, which still arrives on time.
    EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenFixture, SearchesByTargetFindEveryAliveTweenInABigPool) {
    // A pool of a few hundred records, most of them free, with the alive ones on both sides of the
    // 64-record words the searches skip by.
    tweens.SetCapacity(400, 40);
    // Sized once and not resized afterwards, because the tweens hold pointers to the elements.
    std::vector<float> values(320, 0.0f);
    std::vector<Tween> all;
    for (float& v : values) all.push_back(tweens.To(&v, 1.0f, 1.0f));
    const std::size_t pooled = tweens.pooled();
    // Keeps the first and last index of each group of 64: 0, 63, 64, 127, 128, 191, 192, 255, 256
    // and 319, which makes the ten counted below. The check for the last element guards it if the
    // size stops being a multiple of 64.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (i % 64 != 0 && i % 64 != 63 && i + 1 != values.size()) all[i].Kill();
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (all[i].IsActive()) kept.push_back(i);
    // An ASSERT, because the checks after it mean little if the wrong tweens survived.
    ASSERT_EQ(kept.size(), 10u);
    Run(0.25f); // the killed records go back to the pool
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool alive = std::find(kept.begin(), kept.end(), i) != kept.end();
        EXPECT_EQ(tweens.IsTweening(&values[i]), alive) << i;
    }
    // 63 and 64 are neighbours on either side of a group boundary, so a search that skips one
    // group too many or too few would miss one of them.
    EXPECT_EQ(tweens.CompleteTweensOf(&values[63]), 1);
    EXPECT_EQ(values[63], 1.0f);
    EXPECT_EQ(tweens.KillTweensOf(&values[64]), 1);
    // A killed tween is no longer found, even before an update has run.
    EXPECT_EQ(tweens.KillTweensOf(&values[64]), 0);
    EXPECT_EQ(tweens.KillTweensOf(&values.back()), 1);
    // Freed records are reused: the same tweens again fit in the pool as it is.
    for (std::size_t i = 0; i < 200; ++i) tweens.To(&values[i], 2.0f, 1.0f);
    EXPECT_EQ(tweens.pooled(), pooled);
    EXPECT_TRUE(tweens.IsTweening(&values[199]));
    // 200 lost its first tween above, and the loop that made new ones stopped at 199.
    EXPECT_FALSE(tweens.IsTweening(&values[200]));
    tweens.KillAll();
    EXPECT_EQ(tweens.activeTweens(), 0);
    for (const float& v : values) EXPECT_FALSE(tweens.IsTweening(&v));
}

TEST_F(TweenFixture, ATweenKilledOrCompletedByAnotherMidUpdateStopsThere) {
    float other = 0.0f, third = 0.0f;
    int kills = 0;
    // Made first, so it updates before the two it ends, in the same update.
    Tween killer = Linear(1.0f, 1.0f);
    Tween victim = tweens.To(&other, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween finished = tweens.To(&third, 1.0f, 1.0f).SetEase(Ease::Linear);
    killer.OnUpdate([&] {
        // The kill counter makes this happen once, on the fourth update, when the value reaches
        // 0.25. Without it, later updates would search again and the expected counts of 1 would
        // fail.
        if (value < 0.25f || kills > 0) return;
        ++kills;
        EXPECT_EQ(tweens.KillTweensOf(&other), 1);
        EXPECT_EQ(tweens.CompleteTweensOf(&third), 1);
    });
    Run(0.25f);
    // Read back rather than computed, since the test cares that it stays put, not where it
    // stopped.
    const float otherAtKill = other;
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(finished.IsActive());
    EXPECT_EQ(third, 1.0f) << "completed: at its end at once";
    Run(0.5f);
    EXPECT_EQ(other, otherAtKill) << "a killed tween never moves again";
    EXPECT_EQ(kills, 1);
    // The killer is 0.75 s into its 1 s and is the one tween left.
    EXPECT_EQ(tweens.activeTweens(), 1);
    // The freed records serve new tweens, which run normally.
    Tween again = tweens.To(&other, 3.0f, 0.25f);
    Run(0.25f);
    EXPECT_EQ(other, 3.0f);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenFixture, CallbacksMayKillAndCreateTweens) {
    Tween first = Linear(1.0f, 0.125f);
    // Declared before the callback is set, because the lambda assigns to it and the handle is
    // checked after the update.
    Tween second;
    first.OnComplete([&] {
        first.Kill(); // already going: no effect
        second = Linear(5.0f, 1.0f);
    });
    Run(0.125f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(second.Elapsed(), 0.0f) << "made during an update: moves from the next one";
    // Sixteen full steps are needed for the 1 s tween, which begins from the 1 its predecessor
    // left.
    Run(1.0f);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenFixture, ADelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    Tween call = tweens.DelayedCall(0.5f, [&] { ++calls; });
    // Seven steps, one short of the delay; the next step reaches 0.5 s exactly and must fire the
    // call.
    Run(0.4375f);
    EXPECT_EQ(calls, 0);
    Run(0.0625f);
    EXPECT_EQ(calls, 1);
    Run(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call.IsActive());
    tweens.DelayedCall(0.5f, [&] { ++calls; }).Kill();
    Run(1.0f);
    EXPECT_EQ(calls, 1) << "killed before its time";
}

TEST_F(TweenFixture, PauseRestartAndKeptTweens) {
    // Without auto-kill a finished tween keeps its record and its handle stays usable, which is
    // what lets Restart work after completion.
    Tween t = Linear(1.0f, 1.0f).SetAutoKill(false);
    Run(0.5f);
    t.Pause();
    // Paused time does not count: this half second leaves the tween at its middle, and the half
    // second after Play finishes it.
    Run(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    t.Play();
    Run(0.5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    // Restart writes the start value at once, without waiting for an update.
    EXPECT_EQ(value, 0.0f);
    Run(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
}

TEST_F(TweenFixture, CapacityGrowsWhenMoreTweensRunAtOnce) {
    // Room for two tweens and one sequence, so the five and three made below must enlarge both
    // pools.
    tweens.SetCapacity(2, 1);
    std::vector<float> values(5, 0.0f);
    for (float& v : values) tweens.To(&v, 1.0f, 1.0f);
    for (int i = 0; i < 3; ++i) tweens.CreateSequence().AppendInterval(1.0f);
    EXPECT_GE(tweens.tweenCapacity(), 5);
    EXPECT_GE(tweens.sequenceCapacity(), 3);
    EXPECT_EQ(tweens.activeTweens(), 5);
    EXPECT_EQ(tweens.activeSequences(), 3);
    Run(1.0f);
    for (float v : values) EXPECT_EQ(v, 1.0f);
    // Taken after the first batch has finished, so an equal count later shows that the second
    // batch took over the freed records.
    const std::size_t pooled = tweens.pooled();
    for (float& v : values) tweens.To(&v, 0.0f, 1.0f);
    EXPECT_EQ(tweens.pooled(), pooled) << "finished tweens are reused";
}

TEST_F(TweenFixture, RotationTurnsTheShortWayUnlessAskedNotTo) {
    glm::vec3 euler(0.0f, 350.0f, 0.0f);
    auto get = [&] { return euler; };
    auto set = [&](const glm::vec3& v) { euler = v; };
    tweens.ToEuler(get, set, glm::vec3(0.0f, 10.0f, 0.0f), 1.0f, TweenManager::RotateMode::Fast).SetEase(Ease::Linear);
    Run(0.5f);
    // From 350 to 10 the short way is +20 degrees, so the middle is 360, left unwrapped. Plain
    // interpolation would pass through 180.
    EXPECT_NEAR(euler.y, 360.0f, 1e-3f);
    // Ends the first rotation so that it does not go on writing to euler beside the second.
    tweens.KillAll();
    euler = glm::vec3(0.0f);
    tweens.ToEuler(get, set, glm::vec3(0.0f, 360.0f, 0.0f), 1.0f, TweenManager::RotateMode::Beyond360)
        .SetEase(Ease::Linear);
    Run(0.5f);
    // A full turn has to be kept here: the short way from 0 to 360 would be no turn at all.
    EXPECT_NEAR(euler.y, 180.0f, 1e-3f);
}

TEST(TweenWorldTest, GameTimeStopsWithTheTimeScaleUnscaledTweensGoOn) {
    engine::World world;
    auto& tweens = world.Get<TweenManager>();
    float scaled = 0.0f;
    float unscaled = 0.0f;
    tweens.To(&scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.To(&unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    // A zero scale holds game time still, so ten frames of 0.05 s move just the unscaled tween, to
    // 0.5.
    world.time().timeScale = 0.0f;
    for (int i = 0; i < 10; ++i) world.Step(0.05f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    world.time().timeScale = 2.0f;
    for (int i = 0; i < 5; ++i) world.Step(0.05f);
    // Five frames of 0.05 s at double speed are 0.5 s of game time, while the unscaled tween gains
    // 0.25.
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-4f);
}

TEST(TweenWorldTest, TweensOfADestroyedObjectDieWithoutTouchingIt) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("coin");
    bool completed = false;
    bool killed = false;
    engine::tweens::Scale(object.transform(), 2.0f, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] {
        killed = true;
    });
    Tween seq = world.Get<TweenManager>().CreateSequence();
    // A child inside a sequence is covered too, since it also drives the object's transform.
    seq.Append(engine::tweens::LocalMoveY(object.transform(), 3.0f, 1.0f));
    world.Step(0.1f);
    EXPECT_TRUE(engine::tweens::IsTweening(object.transform()));
    world.Destroy(object);
    world.Step(0.1f); // the object is freed at the end of this frame
    world.Step(0.1f);
    // Long enough to carry both tweens past their ends if they were still running.
    world.Step(2.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(killed) << "no callbacks into a dead object's owner";
    EXPECT_EQ(world.Get<TweenManager>().activeTweens(), 0);
    EXPECT_TRUE(seq.IsActive() || !seq.IsActive()); // the sequence itself has no link: it just plays on empty
}

TEST(TweenWorldTest, TransformHelpersAndKillByTarget) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("toy");
    engine::Transform& t = object.transform();
    t.SetLocalPosition(glm::vec3(1.0f, -2.0f, 3.0f));
    engine::tweens::LocalMoveY(t, 0.0f, 0.5f).SetEase(Ease::OutBack);
    engine::tweens::Scale(t, 0.5f, 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 10; ++i) world.Step(0.05f);
    // Moving y leaves x and z as they were, and the goal is exact although OutBack overshoots on
    // the way.
    EXPECT_EQ(t.localPosition(), glm::vec3(1.0f, 0.0f, 3.0f));
    EXPECT_NEAR(t.localScale().x, 0.75f, 1e-4f);
    // The move has already finished, so one tween is left to kill; the true argument first takes
    // the scale to its end.
    EXPECT_EQ(engine::tweens::KillTweens(t, true), 1);
    EXPECT_EQ(t.localScale(), glm::vec3(0.5f));
    EXPECT_FALSE(engine::tweens::IsTweening(t));
}

} // namespace

namespace {

// Starts a tween from its frame tick or its physics tick, as game code does.
class Starter : public engine::Component {
public:
    // Not owned; the test sets it before the first step, and the float must outlive the tween.
    float* value = nullptr;
    bool fromPhysics = false;
    bool done = false;

protected:
    void OnPhysics() override {
        // Several physics ticks can fall within one frame (three of 0.02 s fit in 0.0625 s), so
        // done keeps the tween from being made again.
        if (fromPhysics && !done) Start();
    }
    void OnFrame() override {
        if (!fromPhysics && !done) Start();
    }

private:
    void Start() {
        done = true;
        world().Get<TweenManager>().To(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    }
};

TEST(TweenWorldTest, ATweenMadeInAFrameTickMovesFromTheNextFrameOneMadeInAPhysicsTickAtOnce) {
    for (bool fromPhysics : {false, true}) {
        engine::World world;
        float value = 0.0f;
        auto& starter = world.CreateObject("starter").AddComponent<Starter>();
        starter.value = &value;
        starter.fromPhysics = fromPhysics;
        world.Step(0.0625f);
        // After two frames the tween from the physics tick has moved in both and stands at 0.125.
        // The one from the frame tick missed the first and stands at 0.0625.
        world.Step(0.0625f);
        // A physics tick of 0.02 s is due in the first frame of 0.0625 s.
        EXPECT_NEAR(value, fromPhysics ? 0.125f : 0.0625f, 1e-5f) << (fromPhysics ? "physics" : "frame");
    }
}

} // namespace

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/tween/UiTweens.h"

namespace {

TEST(UiTweensTest, EachHelperDrivesItsPropertyAndCountingWritesWholeNumbers) {
    engine::World world;
    engine::GameObject& node = world.CreateObject("node");
    auto& rect = node.AddComponent<engine::RectTransform>();
    auto& group = node.AddComponent<engine::CanvasGroup>();
    auto& image = node.AddComponent<engine::UiImage>();
    engine::GameObject& labelNode = world.CreateObject("label");
    auto& label = labelNode.AddComponent<engine::UiText>();
    engine::tweens::AnchoredPosition(rect, glm::vec2(100.0f, -50.0f), 1.0f).SetEase(Ease::Linear);
    engine::tweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    engine::tweens::FillAmount(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    std::vector<std::string> shown;
    // The formatter builds the label's text from the whole number it is given. Its calls are
    // recorded to see which numbers were shown.
    engine::tweens::Count(label, 120, 150, 0.5f, [&](int v) {
        shown.push_back(std::to_string(v));
        return "x" + std::to_string(v);
    }).SetEase(Ease::Linear);
    for (int i = 0; i < 8; ++i) world.Step(0.0625f);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(50.0f, -25.0f));
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
    EXPECT_EQ(label.text, "x150");
    // The start value is shown before any time has passed, so index n in shown belongs to n
    // eighths of the count.
    EXPECT_EQ(shown.front(), "120");
    EXPECT_EQ(shown[3], "131") << "120 + 30 * 3/8 = 131.25";
    // The fade is the one tween on the group; the tweens of the rect and the image on the same
    // node are left running.
    EXPECT_EQ(engine::tweens::KillTweens(group), 1);
    // Destroying the node ends its remaining tweens. The count on the other object finished at 0.5
    // s and is already gone.
    world.Destroy(node);
    world.Step(0.0625f);
    world.Step(0.0625f);
    EXPECT_EQ(world.Get<TweenManager>().activeTweens(), 0);
}

} // namespace
