/*
 * Follows coins through their life on a shared stage: idle, collected, animated away and
 * destroyed. A coin joins the registry's idle list on its first tick, so the tests run a frame
 * before they collect it. Collection comes either from a direct CollectCoin call or from a unit
 * touching the trigger, and goes on to the collectors, the listeners, the powerup and the
 * animation that ends with the object destroyed. MakeCoin wires those parts together, and Recorder
 * writes the order of the calls into a journal. The last tests check the label's height curve and
 * the loading of its settings.
 */
#include "CaseNames.h"
#include "PickupsFixture.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "game/pickups/Coin.h"
#include "game/pickups/CoinAnimator.h"
#include "game/pickups/PickableItem.h"
#include "game/pickups/TriggerFilter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

using namespace PickupsTest;

namespace {

// Both the powerup's id and, in the table set up below, the power it adds. Units start at 1 here,
// so one such coin gives 11.
constexpr int kPlus10 = 10;

// Records what it hears, with the collector's power at that moment.
struct Recorder : CoinsController::ICoinsCollector, CoinsController::ICoinsControllerListener {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // Reading this agent's power during the call shows whether the powerup has been applied yet.
    // When it is null the journal says 0.
    const DeathMatchAgent* watched = nullptr;
    void OnCoinCollected(engine::Transform& coin, engine::Transform* collector) override {
        journal->push_back(name + " collector " + coin.gameObject().name() + " by " +
                           (collector != nullptr ? collector->gameObject().name() : "none") + " at power " +
                           std::to_string(watched != nullptr ? watched->GetPower() : 0));
    }
    // This overload is not told who collected the coin, so its journal entries carry neither a
    // unit nor a power.
    void OnCoinCollected(engine::Transform& coin) override {
        journal->push_back(name + " listener " + coin.gameObject().name());
    }
};

class CoinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.settings.powerups = {{1, PowerupType::Speed, 3, 5}, {kPlus10, PowerupType::MathPlus, 10, 0}};
    }

    // Plain pointers into the world. They dangle once the coin is destroyed, so tests that wait
    // for its end hold a weak reference to the object instead.
    struct CoinParts {
        Coin* coin;
        CoinAnimator* animator;
        engine::SphereCollider* trigger;
        engine::Transform* body;
    };

    // Builds a complete coin. Body and label are children of the root, so the animation can scale
    // and move them without changing the trigger's size or place. The controller, settings and
    // callback are all set before the first frame runs.
    CoinParts MakeCoin(const std::string& name, const glm::vec3& position, int id) {
        engine::World::BuildScope scope(stage.world);
        engine::GameObject& root = stage.world.CreateObject(name);
        root.transform().SetPosition(position);
        engine::GameObject& body = stage.world.CreateObject(name + "Body", &root.transform());
        engine::GameObject& label = stage.world.CreateObject(name + "Label", &root.transform());
        auto& trigger = root.AddComponent<engine::SphereCollider>(0.5f, true);
        auto& filter = root.AddComponent<TriggerFilter>();
        root.AddComponent<PickableItem>();
        auto& animator = root.AddComponent<CoinAnimator>();
        animator.targetTransform = &body.transform();
        animator.valueTransform = &label.transform();
        animator.settings = &animatorSettings;
        auto& coin = root.AddComponent<Coin>();
        coin.powerupId = id;
        coin.coinsController = &stage.coins;
        coin.myCollider = &trigger;
        coin.coinAnimator = &animator;
        filter.tags = {kUnitTag};
        // The callback keeps a reference to the coin. That works because filter and coin sit on
        // the same object and go away together.
        filter.onTrigger = [&coin](engine::Collider& other) { coin.OnTrigger(other); };
        return {&coin, &animator, &trigger, &body.transform()};
    }

    // Declared before the stage and so destroyed after it, since the coins in the stage's world
    // point at these settings.
    CoinAnimatorSettings animatorSettings;
    Stage stage;
};

TEST_F(CoinsTest, CoinRegistersOnItsFirstTickAndPopsIn) {
    CoinParts c = MakeCoin("Coin", glm::vec3(10.0f, 0.0f, 0.0f), 1);
    EXPECT_EQ(stage.coins.GetCoinsRemaining(), 0);
    stage.Frames(1);
    ASSERT_EQ(stage.coins.GetCoinsRemaining(), 1);
    EXPECT_EQ(stage.coins.GetIdleCoins()[0], &c.coin->transform());
    // After one frame the body is still growing, and 0.6 s is enough for it to reach full size.
    EXPECT_LT(c.body->localScale().x, 1.0f);
    stage.Seconds(0.6f);
    EXPECT_FLOAT_EQ(c.body->localScale().x, 1.0f);
}

TEST_F(CoinsTest, EveryCollectorHearsBeforeTheListenersAndBeforeThePowerupIsApplied) {
    Unit a = stage.MakeUnit("A", glm::vec3(0.0f));
    stage.Frames(1);
    CoinParts c = MakeCoin("Coin", glm::vec3(20.0f, 0.0f, 0.0f), kPlus10);
    stage.Frames(1);

    std::vector<std::string> journal;
    Recorder first{}, second{}, listener{};
    first.journal = second.journal = listener.journal = &journal;
    first.name = "first";
    second.name = "second";
    listener.name = "L";
    // Both collectors watch unit A, so a power of 1 in their entries proves that the second is
    // also called before the 10 points are added.
    first.watched = second.watched = a.agent;
    stage.coins.RegisterListener(&listener);
    stage.coins.RegisterListener(&listener); // listeners are kept once
    stage.coins.RegisterCoinCollector(&first);
    stage.coins.RegisterCoinCollector(&second);

    // The coin lies 20 units away and is collected by a direct call, so the trigger plays no part
    // in the order recorded.
    stage.coins.CollectCoin(&c.coin->transform(), &a.root->transform());
    EXPECT_THAT(journal, ::testing::ElementsAre("first collector Coin by A at power 1",
                                                "second collector Coin by A at power 1", "L listener Coin"));
    EXPECT_EQ(a.agent->GetPower(), 11);
    EXPECT_EQ(stage.coins.GetCoinsRemaining(), 0);
    EXPECT_FALSE(c.trigger->enabled());

    // Collected once: asking again reaches nobody.
    stage.coins.CollectCoin(&c.coin->transform(), &a.root->transform());
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(a.agent->GetPower(), 11);

    stage.coins.UnregisterCoinCollector(&first);
    stage.coins.UnregisterListener(&listener);
    CoinParts d = MakeCoin("Coin2", glm::vec3(30.0f, 0.0f, 0.0f), 1);
    stage.Frames(1);
    // Only the second collector is still registered, so the journal grows from three entries to
    // four. With a null unit nobody gains anything, and A's power stays at 11.
    stage.coins.CollectCoin(&d.coin->transform(), nullptr);
    EXPECT_THAT(journal.back(), "second collector Coin2 by none at power 11");
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(CoinsTest, WinAnimationEndsWithTheCoinDestroyed) {
    Unit a = stage.MakeUnit("A", glm::vec3(0.0f));
    CoinParts c = MakeCoin("Coin", glm::vec3(20.0f, 0.0f, 0.0f), kPlus10);
    stage.Frames(1);
    engine::WeakRef<engine::GameObject> coinObject(&c.coin->gameObject());
    stage.coins.CollectCoin(&c.coin->transform(), &a.root->transform());
    // The animation lasts 0.75 s, so the two checks at 0.7 and 0.8 s sit on either side of its
    // end.
    stage.Seconds(0.7f);
    EXPECT_TRUE(coinObject);
    stage.Seconds(0.1f);
    EXPECT_FALSE(coinObject);
}

// An object that is switched off no longer plays its animation to the end, so destruction cannot
// depend on that end alone. Here it comes within one frame, 0.2 s into the 0.75.
TEST_F(CoinsTest, ACoinSwitchedOffDuringItsWinAnimationIsStillDestroyed) {
    Unit a = stage.MakeUnit("A", glm::vec3(0.0f));
    CoinParts c = MakeCoin("Coin", glm::vec3(20.0f, 0.0f, 0.0f), kPlus10);
    stage.Frames(1);
    engine::WeakRef<engine::GameObject> coinObject(&c.coin->gameObject());
    stage.coins.CollectCoin(&c.coin->transform(), &a.root->transform());
    stage.Seconds(0.2f);
    c.coin->gameObject().SetActive(false);
    stage.Frames(1);
    EXPECT_FALSE(coinObject);
}

// The body's scale frame by frame as the hand-rolled win sequence played it: out-back up to 1.25 in half
// of 0.75 s, then in-circ down to 0.2 in the other half, the second step taking what the first left over.
TEST_F(CoinsTest, WinBounceKeepsItsCurveFrameByFrame) {
    Unit a = stage.MakeUnit("A", glm::vec3(0.0f));
    CoinParts c = MakeCoin("Coin", glm::vec3(20.0f, 0.0f, 0.0f), kPlus10);
    stage.Frames(1);
    engine::WeakRef<engine::GameObject> coinObject(&c.coin->gameObject());
    stage.coins.CollectCoin(&c.coin->transform(), &a.root->transform());
    // Frames are 0.02 s, so the turn at 0.375 s falls between frames 18 and 19, and frame 19 is
    // already 0.005 s into the way down. At frame 30 the second half is 0.6 done: in-circ gives 1
    // - sqrt(1 - 0.36) = 0.2, and 1.25 - 0.2 * 1.05 = 1.04.
    const std::map<int, float> pinned{{5, 1.2124122f},  {10, 1.2740014f}, {18, 1.2506374f}, {19, 1.2499067f},
                                      {20, 1.2476640f}, {25, 1.1899494f}, {30, 1.04f},      {37, 0.4408648f}};
    for (int frame = 1; frame <= 37; ++frame) {
        stage.Frames(1);
        if (auto it = pinned.find(frame); it != pinned.end()) {
            EXPECT_NEAR(c.body->localScale().x, it->second, 1e-5f) << "frame " << frame;
        }
    }
    ASSERT_TRUE(coinObject);
    // Frame 38 brings the time to 0.76 s, the first value past 0.75.
    stage.Frames(1);
    EXPECT_FALSE(coinObject) << "gone at the end of the frame its sequence completes";
}

TEST_F(CoinsTest, LabelRisesHigherForAStrongerUnit) {
    Unit weak = stage.MakeUnit("Weak", glm::vec3(0.0f));
    Unit strong = stage.MakeUnit("Strong", glm::vec3(50.0f, 0.0f, 0.0f));
    CoinParts c1 = MakeCoin("C1", glm::vec3(20.0f, 0.0f, 0.0f), 1);
    CoinParts c2 = MakeCoin("C2", glm::vec3(30.0f, 0.0f, 0.0f), 1);
    stage.Frames(1);
    // Raises the strong unit from 1 to 100, the power at which the label reaches its greatest
    // height of 12. The weak unit at power 1 gets 5 + 7 * 0.01 = 5.07.
    strong.agent->ChangePower(99);
    engine::Transform* l1 = c1.animator->valueTransform;
    engine::Transform* l2 = c2.animator->valueTransform;
    stage.coins.CollectCoin(&c1.coin->transform(), &weak.root->transform());
    stage.coins.CollectCoin(&c2.coin->transform(), &strong.root->transform());
    // Just before the end both objects still exist; the labels sit at their targets.
    stage.Seconds(0.74f);
    EXPECT_NEAR(l1->localPosition().y, animatorSettings.GetTargetY(1), 0.05f);
    EXPECT_NEAR(l2->localPosition().y, 12.0f, 0.05f);
    EXPECT_NEAR(l2->localScale().x, 1.5f, 0.05f);
}

TEST_F(CoinsTest, CollectedByNobodyDisappearsFasterWithoutEffect) {
    CoinParts c = MakeCoin("Coin", glm::vec3(20.0f, 0.0f, 0.0f), kPlus10);
    stage.Frames(1);
    engine::WeakRef<engine::GameObject> coinObject(&c.coin->gameObject());
    stage.coins.CollectCoin(&c.coin->transform(), nullptr);
    EXPECT_FALSE(c.trigger->enabled());
    // A quarter of 0.75 s is 0.1875 s, which the tenth frame passes; the full win animation would
    // still be running.
    stage.Seconds(0.2f);
    EXPECT_FALSE(coinObject) << "a quarter of the win animation";
}

TEST_F(CoinsTest, TouchingUnitGetsThePowerupThroughTheTrigger) {
    CoinParts c = MakeCoin("Coin", glm::vec3(0.0f), kPlus10);
    stage.Frames(1);
    // Placed 0.3 from the coin's centre, inside the trigger's 0.5 radius, so the touch comes from
    // physics and the tag filter rather than from a direct call.
    Unit a = stage.MakeUnit("A", glm::vec3(0.3f, 0.0f, 0.0f));
    stage.Frames(2);
    EXPECT_EQ(a.agent->GetPower(), 11);
    EXPECT_TRUE(c.coin->IsCollected());
}

TEST_F(CoinsTest, OtherTagsDoNotCollect) {
    CoinParts c = MakeCoin("Coin", glm::vec3(0.0f), kPlus10);
    Unit a = stage.MakeUnit("A", glm::vec3(0.3f, 0.0f, 0.0f));
    // The tag is the one thing that differs from the touching test above, so it alone explains why
    // nothing is collected.
    a.root->SetTag("Untagged");
    stage.Frames(3);
    EXPECT_FALSE(c.coin->IsCollected());
    EXPECT_EQ(a.agent->GetPower(), 1);
}

// Both units overlap the trigger from the start. The first collection must therefore block the
// second within the same tick, before the disabled trigger or the destroyed coin could do so.
TEST_F(CoinsTest, CoinTouchedByTwoUnitsInOneTickGoesToTheFirstOnly) {
    Unit a = stage.MakeUnit("A", glm::vec3(0.3f, 0.0f, 0.0f));
    Unit b = stage.MakeUnit("B", glm::vec3(-0.3f, 0.0f, 0.0f));
    CoinParts c = MakeCoin("Coin", glm::vec3(0.0f), kPlus10);
    stage.Frames(3);
    EXPECT_EQ(a.agent->GetPower(), 11);
    EXPECT_EQ(b.agent->GetPower(), 1) << "the powerup must not be applied twice";
    EXPECT_TRUE(c.coin->IsCollected());
}

TEST_F(CoinsTest, DirectSecondTouchIsIgnored) {
    Unit a = stage.MakeUnit("A", glm::vec3(40.0f, 0.0f, 0.0f));
    Unit b = stage.MakeUnit("B", glm::vec3(-40.0f, 0.0f, 0.0f));
    CoinParts c = MakeCoin("Coin", glm::vec3(0.0f), kPlus10);
    stage.Frames(1);
    // Calling the coin directly skips the trigger and its tag filter, so the coin itself has to
    // ignore the second unit. Both units stand 40 away to keep physics out of it.
    c.coin->OnTrigger(*a.mover);
    c.coin->OnTrigger(*b.mover);
    EXPECT_EQ(a.agent->GetPower(), 11);
    EXPECT_EQ(b.agent->GetPower(), 1);
}

TEST_F(CoinsTest, CoinRemovedWithItsLevelLeavesTheIdleList) {
    CoinParts c = MakeCoin("Coin", glm::vec3(0.0f), kPlus10);
    stage.Frames(1);
    ASSERT_EQ(stage.coins.GetCoinsRemaining(), 1);
    // The coin goes without being collected. The registry holds plain transform pointers, so an
    // entry left behind would point at a destroyed object.
    stage.world.Destroy(c.coin->gameObject());
    stage.Frames(1);
    EXPECT_EQ(stage.coins.GetCoinsRemaining(), 0);
}

TEST_F(CoinsTest, SceneObjectEmptiesTheRegistryOnCreation) {
    CoinParts c = MakeCoin("Coin", glm::vec3(0.0f), kPlus10);
    stage.Frames(1);
    std::vector<std::string> journal;
    Recorder r{};
    r.journal = &journal;
    stage.coins.RegisterCoinCollector(&r);
    {
        engine::World::BuildScope scope(stage.world);
        engine::GameObject& holder = stage.world.CreateObject("Coins");
        holder.AddComponent<CoinsControllerMono>().coinsController = &stage.coins;
    }
    // No frame has run since the component was added, so the registry is emptied during creation
    // and not on the first tick.
    EXPECT_EQ(stage.coins.GetCoinsRemaining(), 0);
    // The emptied registry no longer reaches the old collector.
    stage.coins.CollectCoin(&c.coin->transform(), nullptr);
    // The coin is no longer listed as idle but can still be collected, so a lost listing does not
    // leave it stuck in the level.
    EXPECT_TRUE(c.coin->IsCollected());
    EXPECT_TRUE(journal.empty());
}

struct TargetYCase {
    int power;
    float expected;
};
// The power alone forms the name, and test names must be unique, so two rows with the same power
// would clash.
inline std::string CaseName(const TargetYCase& c) { return "power_" + testnames::Number(c.power); }

class CoinTargetYTest : public ::testing::TestWithParam<TargetYCase> {};

// Power 50 is halfway to 100 and gives 5 + 0.5 * 7 = 8.5. Power 150 is held at the top height of
// 12 instead of continuing along the line.
TEST_P(CoinTargetYTest, LinearCurveBetweenTheHeights) {
    CoinAnimatorSettings s; // defaults: (5, 12), max power 100, linear curve
    EXPECT_FLOAT_EQ(s.GetTargetY(GetParam().power), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Powers, CoinTargetYTest,
                         ::testing::Values(TargetYCase{50, 8.5f}, TargetYCase{150, 12.0f}, TargetYCase{100, 12.0f},
                                           TargetYCase{0, 5.0f}), testnames::ByName());

TEST(CoinAnimatorSettings, ContentFileLoadsAndBadValuesAreRejected) {
    engine::LogCapture log;
    CoinAnimatorSettings shipped = CoinAnimatorSettings::Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_FLOAT_EQ(shipped.GetTargetY(50), 8.5f);

    // Height depends on power as a share of the maximum, so a maximum of zero has no usable
    // meaning and must be rejected while parsing.
    engine::ContentFile bad = engine::ContentFile::Parse(R"({"coinAnimator": {"maxUnitPower": 0}})", "coins.json");
    EXPECT_THROW(CoinAnimatorSettings::FromJson(bad.root()), engine::ContentError);
    // Load behaves differently from FromJson: for a missing file it logs an error and returns the
    // defaults instead of throwing, so the game can still start.
    CoinAnimatorSettings fallback = CoinAnimatorSettings::Load("no_such_coins.json");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CoinAnimatorSettings"));
    EXPECT_FLOAT_EQ(fallback.DisappearDuration(), 0.75f);
}

} // namespace
