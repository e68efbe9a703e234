// Registration, the contact queue and its resolution, power, head-on fights and losing, on units
// placed by hand in a small pool.
#include "MatchFixture.h"

#include "engine/core/Log.h"
#include "game/match/DeathMatchAgentAnimator.h"
#include "game/match/UnitDeathEffect.h"
#include "game/profile/NicksCollection.h"
#include "game/services/SoundManager.h"
#include "game/services/Vibrator.h"

#include <gtest/gtest.h>

namespace matchtest {
namespace {

// Each test gets its own pool, so ids, statistics and the contact queue start afresh. Contacts are
// mostly reported straight to the registry, and nothing is decided until UpdateCollisions runs.
class AgentRules : public ::testing::Test {
protected:
    Pool pool;
    DeathMatchController& registry() { return pool.assets.dmController; }
    DeathMatchGameStatistics& stats() { return pool.assets.stats; }
    // Registers everyone with the statistics, as set-up does once all units exist.
    void AllCreated() { registry().OnAllAgentsCreated(); }
};

TEST_F(AgentRules, RegistrationHandsOutIdsInOrderAndNamesThePlayer) {
    NicksCollection nicks;
    nicks.nicks = {"Quacky"};
    registry().nicksCollection = &nicks;
    // The number after the position is the heading in degrees, and the last argument makes the
    // unit a bot.
    Unit player = pool.Place("player", {0, 0, 0}, 0, false);
    Unit bot1 = pool.Place("bot1", {5, 0, 0}, 0, true);
    Unit bot2 = pool.Place("bot2", {10, 0, 0}, 0, true);
    pool.Ticks(1); // the engine's own first-tick call must not register anyone again

    EXPECT_EQ(player.agent->GetAgentId(), 0);
    EXPECT_EQ(bot1.agent->GetAgentId(), 1);
    EXPECT_EQ(bot2.agent->GetAgentId(), 2);
    EXPECT_EQ(bot2.brain->id, 2) << "the id reaches the brain";
    EXPECT_EQ(player.agent->GetAgentName(), "Player");
    EXPECT_EQ(bot1.agent->GetAgentName(), "Quacky");
    // A second registration on the first tick would raise these counts or shift the ids checked
    // above.
    EXPECT_EQ(registry().GetAgents().size(), 3u);
    EXPECT_EQ(pool.assets.uiController.GetAgents().size(), 3u);
    EXPECT_EQ(registry().listenerCount(), 3u);
    EXPECT_FALSE(bot1.brain->enabled()) << "a bot sleeps until the match wakes it";
}

// No nicksCollection is set here, so the name has to come from the fallback.
TEST_F(AgentRules, BotsWithoutNickSourceStillGetDistinctNames) {
    pool.Place("player", {0, 0, 0}, 0, false);
    Unit bot = pool.Place("bot", {5, 0, 0}, 0, true);
    EXPECT_EQ(bot.agent->GetAgentName(), "Bot 1");
}

// Two agents are left after the removal, so an id taken from the count would be 2 and would
// overwrite the third unit. The next id is 3, one above the highest ever given.
TEST_F(AgentRules, IdsAreNotReusedAfterAnAgentLeft) {
    Unit a = pool.Place("a", {0, 0, 0}, 0, false);
    Unit b = pool.Place("b", {5, 0, 0}, 0, true);
    Unit c = pool.Place("c", {10, 0, 0}, 0, true);
    registry().RemoveAgent(*b.agent);
    Unit d = pool.Place("d", {15, 0, 0}, 0, true);
    EXPECT_EQ(d.agent->GetAgentId(), 3);
    EXPECT_EQ(registry().GetAgents().at(2), c.agent) << "a late registration must not replace a living agent";
}

// A contact is the whole triple, so the same pair may be queued in both directions and with
// different last numbers. A head contact is stored with 1 as its last number, which makes the
// later tail report (2, 1, 1) a duplicate of it. A repeat does not move the earlier entry.
TEST_F(AgentRules, ContactQueueKeepsReportOrderWithoutDuplicates) {
    registry().OnTailCollision(1, 2, 0);
    registry().OnHeadCollision(2, 1);
    registry().OnTailCollision(1, 2, 0);
    registry().OnTailCollision(2, 1, 1);
    registry().OnTailCollision(1, 2, 1);
    const std::vector<DeathMatchController::Collision> expected{{1, 2, 0}, {2, 1, 1}, {1, 2, 1}};
    EXPECT_EQ(registry().queuedCollisions(), expected);
}

TEST_F(AgentRules, ResolutionSkipsAgentsRemovedEarlierInThePass) {
    Unit player = pool.Place("player", {0, 0, 0}, 0, false);
    Unit bot1 = pool.Place("bot1", {5, 0, 0}, 0, true);
    Unit bot2 = pool.Place("bot2", {10, 0, 0}, 0, true);
    AllCreated();
    // Both movers of a tie report it; then bot1, already dead, would win against bot2.
    registry().OnHeadCollision(0, 1);
    registry().OnHeadCollision(1, 0);
    registry().OnTailCollision(1, 2, 0);
    // Entries are taken in order: the first removes bot1, and the other two then name an agent
    // that is gone. Skipped entries leave the queue as well, so none can act in a later pass.
    registry().UpdateCollisions();

    EXPECT_TRUE(bot1.agent->IsDead());
    EXPECT_FALSE(player.agent->IsDead());
    EXPECT_FALSE(bot2.agent->IsDead());
    EXPECT_EQ(stats().GetBattleStats().at(0).kills, 1);
    EXPECT_EQ(stats().GetBattleStats().at(1).kills, 0);
    EXPECT_TRUE(registry().queuedCollisions().empty());
}

// The channel carries true when the player wins and false when it loses. The fight between bots
// resolves as usual but raises nothing.
TEST_F(AgentRules, UnitKillChannelOnlyForKillsThePlayerTakesPartIn) {
    KillListener listener;
    pool.assets.unitKill.Subscribe(&listener);
    pool.Place("player", {0, 0, 0}, 0, false);
    pool.Place("bot1", {5, 0, 0}, 0, true);
    pool.Place("bot2", {10, 0, 0}, 0, true);
    pool.Place("bot3", {15, 0, 0}, 0, true);
    AllCreated();

    registry().OnTailCollision(2, 3, 0); // bots only
    registry().UpdateCollisions();
    EXPECT_TRUE(listener.raised.empty());
    registry().OnHeadCollision(0, 2);
    registry().UpdateCollisions();
    registry().OnTailCollision(1, 0, 0);
    registry().UpdateCollisions();
    EXPECT_EQ(listener.raised, (std::vector<bool>{true, false}));
    // The listener is local to the test while the pool belongs to the fixture, so it has to leave
    // before it goes out of scope.
    pool.assets.unitKill.Unsubscribe(&listener);
}

// The limit applies to the sum: 3 - 10 = -7 becomes 1, while 4 - 3 lands on 1 by itself.
TEST_F(AgentRules, PowerNeverDropsBelowOne) {
    struct Case {
        int start;
        int delta;
        int expected;
    };
    const Case cases[] = {{3, -10, 1}, {1, -1, 1}, {1, 1, 2}, {5, 0, 5}, {4, -3, 1}, {2, 30, 32}};
    for (const Case& c : cases) {
        // A new pool per case, so no power carries over from the one before.
        Pool local;
        Unit u = local.Place("u", {0, 0, 0}, 0, false);
        // Units begin with power 1, so adding start - 1 brings them to the wanted value.
        u.agent->ChangePower(c.start - 1);
        u.agent->ChangePower(c.delta);
        EXPECT_EQ(u.agent->GetPower(), c.expected) << c.start << " + " << c.delta;
    }
}

// One change has to arrive in several places: the unit's own brain gets the new power of 1 + 4 =
// 5, every bot plans again whatever its distance, and the statistics store the value.
TEST_F(AgentRules, PowerChangeReachesEveryListenerTheBrainAndTheStatistics) {
    Unit player = pool.Place("player", {0, 0, 0}, 0, false);
    Unit nearBot = pool.Place("near", {3, 0, 0}, 0, true);
    Unit farBot = pool.Place("far", {300, 0, 0}, 0, true);
    // The statistics need their entries before the power change is reported to them.
    AllCreated();
    nearBot.agent->ChangePower(4);
    EXPECT_EQ(nearBot.brain->power, 5);
    EXPECT_EQ(nearBot.brain->replans, 1);
    EXPECT_EQ(farBot.brain->replans, 1) << "far away bots re-plan as well";
    EXPECT_EQ(stats().GetBattleStats().at(1).power, 5);
    // The statistics learn a power only through a change, so the player's entry still holds 0
    // although its power is 1.
    EXPECT_EQ(stats().GetBattleStats().at(0).power, 0) << "no change yet";
    (void)player;
}

TEST(AgentPowerData, ValueByPowerRamps) {
    struct Case {
        int power;
        float speed;
        float radius;
    };
    // With t = power / 100, held at 1 from above, speed is 4.5 + 2.5 t and radius 10 + 90 t. Power
    // 1 gives 4.525 and 10.9; power 250 gives the same as 100.
    const Case linear[] = {{0, 4.5f, 10.0f}, {50, 5.75f, 55.0f}, {100, 7.0f, 100.0f}, {250, 7.0f, 100.0f}, {1, 4.525f, 10.9f}};
    DeathMatchAgentPowerData data;
    for (const Case& c : linear) {
        EXPECT_NEAR(data.GetSpeedByPower(c.power), c.speed, 1e-4f) << c.power;
        EXPECT_NEAR(data.GetFOVRadiusByPower(c.power), c.radius, 1e-4f) << c.power;
    }
    // A curve reshapes t before the range is applied.
    data.speedCurve = engine::Curve::Constant(0.5f);
    // Without the curve, power 3 of 10 would give a speed of 5.25; the constant 0.5 puts it midway
    // between 4.5 and 7.
    data.maxPower = 10;
    EXPECT_NEAR(data.GetSpeedByPower(3), 5.75f, 1e-4f);
    EXPECT_NEAR(data.GetFOVRadiusByPower(5), 55.0f, 1e-4f);
}

// Keys missing from the content keep their defaults, as maxPower stays 100 here. A maxPower of 0
// is refused while loading, because the ramps are relative to it.
TEST(AgentPowerData, ContentDefaultsAndErrors) {
    auto file = engine::ContentFile::Parse(R"({"changeSpeed": true, "maxSpeed": 9})", "power.json");
    DeathMatchAgentPowerData data = DeathMatchAgentPowerData::FromJson(file.root());
    EXPECT_TRUE(data.ChangeSpeed());
    EXPECT_FLOAT_EQ(data.maxSpeed, 9.0f);
    EXPECT_EQ(data.maxPower, 100);
    auto bad = engine::ContentFile::Parse(R"({"maxPower": 0})", "power.json");
    EXPECT_THROW(DeathMatchAgentPowerData::FromJson(bad.root()), engine::ContentError);
    EXPECT_NO_THROW(DeathMatchAgentPowerData::Load());
}

// Starts at -1, a radius the ramp does not give, so a finder that was never told shows up.
class RadiusProbe : public IAgentFinder {
public:
    float radius = -1.0f;
    void SetRadius(float r) override { radius = r; }
};

TEST_F(AgentRules, PowerSetsSpeedOnlyWhenAskedButAlwaysTheFinderRadius) {
    RadiusProbe finder;
    Unit u = pool.Place("bot", {0, 0, 0}, 0, true);
    u.power->finders = {&finder};
    // Brings the power from 1 to 50, so the radius is 10 + 90 * 0.5 = 55.
    u.agent->ChangePower(49);
    EXPECT_FLOAT_EQ(u.mover->GetMaxSpeed(), 5.0f) << "changeSpeed is off";
    EXPECT_NEAR(finder.radius, 55.0f, 1e-4f);
    pool.assets.powerData.changeSpeed = true;
    pool.assets.powerData.maxSpeed = 7.0f;
    // A change of zero leaves the power at 50 but must still apply the speed again, which is how
    // the switched-on setting takes effect.
    u.agent->ChangePower(0);
    // Power 50 of 100: halfway from the fixture's 5 to 7.
    EXPECT_NEAR(u.mover->GetMaxSpeed(), 6.0f, 1e-4f);
}

// Two units swim at each other; whoever's mover reports the contact, power decides.
struct HeadOnCase {
    const char* name;
    int powerA;
    int powerB;
    bool aMoves;
    bool bMoves;
    bool aWins;
};

// Unlike the tests above, these let the movers find the contact themselves, so reporting and
// resolution are checked together.
class HeadOn : public ::testing::TestWithParam<HeadOnCase> {};

TEST_P(HeadOn, PowerDecidesAndATieGoesToTheReporter) {
    const HeadOnCase& c = GetParam();
    Pool pool;
    Unit a = pool.Place("a", {0, 0, 0}, 0, false);
    // Three units ahead of the first one and turned by 180 degrees, so the two face each other.
    Unit b = pool.Place("b", {0, 0, 3}, 180, true);
    pool.assets.dmController.OnAllAgentsCreated();
    a.agent->ChangePower(c.powerA - 1);
    b.agent->ChangePower(c.powerB - 1);
    a.mover->SetAlwaysMove(c.aMoves);
    b.mover->SetAlwaysMove(c.bMoves);

    // Each tick lets the movers report and is followed by a resolution, until one agent has left
    // the registry. The limit of 100 ticks keeps a pair that never meets from looping forever; the
    // fatal check on the loser then fails.
    for (int i = 0; i < 100 && pool.assets.dmController.GetAgents().size() == 2; ++i) {
        pool.Ticks(1);
        pool.assets.dmController.UpdateCollisions();
    }
    Unit& winner = c.aWins ? a : b;
    Unit& loser = c.aWins ? b : a;
    ASSERT_TRUE(loser.agent->IsDead());
    EXPECT_FALSE(winner.agent->IsDead());
    // When both move, both may report the same meeting; it must still count as a single kill.
    EXPECT_EQ(pool.assets.stats.GetBattleStats().at(winner.agent->GetAgentId()).kills, 1);
    // A fight head to head is not recorded as a kill by the tail, whoever reported it.
    EXPECT_FALSE(pool.assets.stats.GetBattleStats().at(loser.agent->GetAgentId()).killedByTail);
}

// At equal power only one side moves in each case, which makes the reporter, and so the winner,
// certain. With unequal power the mover may lose to the unit it swims into.
INSTANTIATE_TEST_SUITE_P(
    Fights, HeadOn,
    ::testing::Values(HeadOnCase{"StrongerMovesIntoWeaker", 7, 5, true, false, true},
                      HeadOnCase{"WeakerMovesIntoStronger", 5, 7, true, false, false},
                      HeadOnCase{"BothMoveStrongerIsB", 5, 7, true, true, false},
                      HeadOnCase{"TieReporterAWins", 4, 4, true, false, true},
                      HeadOnCase{"TieReporterBWins", 4, 4, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The wall is built as a full unit and differs only in its tag, so the tag alone must keep the
// contact out of the queue.
TEST_F(AgentRules, ContactsWithOtherTagsAreIgnored) {
    Unit a = pool.Place("a", {0, 0, 0}, 0, false);
    engine::GameObject* wall = nullptr;
    {
        engine::World::BuildScope scope(pool.world);
        wall = &pool.world.CreateObject("wall");
        wall->transform().SetPosition({0, 0, 2});
        Unit other = BuildUnit(*wall, pool.assets, true, nullptr);
        // Set after BuildUnit, so that this is the tag the object ends up with.
        wall->SetTag("Untagged");
    }
    // Called directly, so no swimming or contact detection is involved.
    a.agent->OnMoverHit(*wall);
    EXPECT_TRUE(registry().queuedCollisions().empty());
}

// Losing has two stages: the unit leaves the match at once, but its object stays in the world
// until the death time is over.
TEST_F(AgentRules, LosingReleasesEverythingAndDestroysAfterDeathTime) {
    Unit player = pool.Place("player", {0, 0, 0}, 0, false);
    Unit bot = pool.Place("bot", {0, 0, 5}, 180, true);
    AllCreated();
    // The bot is awake and moving before it dies; otherwise the checks that its brain is off and
    // its position holds would pass without proving anything.
    bot.brain->SetEnabled(true);
    bot.mover->SetAlwaysMove(true);
    // The weak reference tells whether the object still exists; the plain pointer in bot must not
    // be used once it is destroyed.
    engine::WeakRef<engine::GameObject> botObject(bot.object);

    registry().OnTailCollision(0, 1, 0);
    registry().UpdateCollisions();

    EXPECT_TRUE(bot.agent->IsDead());
    EXPECT_EQ(registry().GetAgents().count(1), 0u);
    EXPECT_EQ(pool.assets.uiController.GetAgents().count(1), 0u);
    // Only the player is still listening.
    EXPECT_EQ(registry().listenerCount(), 1u);
    EXPECT_FALSE(bot.body->colliderEnabled());
    EXPECT_FALSE(bot.brain->enabled());
    // With two units in the match, the first to lose takes place 2.
    EXPECT_EQ(stats().GetBattleStats().at(1).place, 2);
    EXPECT_TRUE(stats().GetBattleStats().at(1).killedByTail);

    const glm::vec3 where = bot.object->transform().position();
    // 1.9 s and then 2.1 s in total lie on either side of the death time of two seconds.
    pool.Seconds(1.9f);
    ASSERT_TRUE(botObject) << "visible for deathTime seconds";
    EXPECT_EQ(bot.object->transform().position(), where) << "a dead unit no longer moves";
    pool.Seconds(0.2f);
    EXPECT_FALSE(botObject);
    (void)player;
}

// The second argument reaches the brain at once, while waking waits for the first. The checks at
// 0.9 s and 1.1 s enclose the delay of one second.
TEST_F(AgentRules, ActivateBrainWakesTheBotAfterTheDelay) {
    Unit player = pool.Place("player", {0, 0, 0}, 0, false);
    Unit bot = pool.Place("bot", {5, 0, 0}, 0, true);
    player.agent->ActivateBrain(1.0f, 3.0f); // the player has no brain: nothing happens
    bot.agent->ActivateBrain(1.0f, 3.0f);
    EXPECT_FLOAT_EQ(bot.brain->stupidTime, 3.0f);
    pool.Seconds(0.9f);
    EXPECT_FALSE(bot.brain->enabled());
    pool.Seconds(0.2f);
    EXPECT_TRUE(bot.brain->enabled());
    bot.agent->StopBrain();
    EXPECT_EQ(bot.brain->stops, 1);
}

// Stands in for the animation target on a body object and records calls in order. Boolean
// parameters are written as name=1 or name=0, so they cannot be mistaken for plain triggers.
class TriggerLog : public engine::Component, public IAnimationParameters {
public:
    std::vector<std::string> triggers;
    void SetTrigger(const std::string& name) override { triggers.push_back(name); }
    void SetBool(const std::string& name, bool value) override { triggers.push_back(name + (value ? "=1" : "=0")); }
};

TEST_F(AgentRules, KillsThePlayerTakesPartInGiveTheSameFeedback) {
    SoundManager sound(&pool.world);
    // The instance is reached through a static pointer, so this local object has to be taken out
    // again before the test ends.
    SoundManager::SetInstance(&sound);
    std::vector<int> pulses;
    // The callback refers to the local list of pulses, which is why the device is cleared at the
    // end too.
    Vibrator::SetDevice([&](int ms) { pulses.push_back(ms); });
    pool.Place("player", {0, 0, 0}, 0, false);
    pool.Place("bot1", {5, 0, 0}, 0, true);
    pool.Place("bot2", {10, 0, 0}, 0, true);
    pool.Place("bot3", {15, 0, 0}, 0, true);
    AllCreated();

    registry().OnTailCollision(1, 2, 0); // between bots: silent
    registry().UpdateCollisions();
    EXPECT_EQ(sound.playedCount(), 0u);
    EXPECT_TRUE(pulses.empty());

    registry().OnHeadCollision(0, 1); // the player kills
    registry().UpdateCollisions();
    EXPECT_EQ(sound.lastPlayed(), SoundEffectType::unit_death);
    pool.Ticks(1); // one sound of a type per frame
    registry().OnHeadCollision(3, 0); // the player dies
    registry().UpdateCollisions();
    EXPECT_EQ(sound.playedCount(), 2u);
    // One pulse of 50 for the kill and one for the death; the fight between bots added none.
    EXPECT_EQ(pulses, (std::vector<int>{50, 50}));

    SoundManager::SetInstance(nullptr);
    Vibrator::SetDevice(nullptr);
}

// Follows one kill through both animators and the loser's death effect, first right after the
// resolution and then over the running time of the water animation.
TEST_F(AgentRules, WinAndLoseAnimateAndTheDeathEffectPlays) {
    Unit player = pool.Place("player", {0, 0, 0}, 0, false);
    Unit bot = pool.Place("bot", {5, 0, 0}, 0, true);
    AllCreated();
    TriggerLog* playerBody = nullptr;
    TriggerLog* botBody = nullptr;
    UnitDeathEffect* effect = nullptr;
    engine::GameObject* particles = nullptr;
    engine::GameObject* water = nullptr;
    engine::Component* scaler = nullptr;
    {
        // All parts are created and linked inside one scope, so none of them starts with its
        // pointers still unset.
        engine::World::BuildScope scope(pool.world);
        for (Unit* u : {&player, &bot}) {
            auto& body = pool.world.CreateObject("body", &u->object->transform());
            auto& log = body.AddComponent<TriggerLog>();
            auto& animator = u->object->AddComponent<DeathMatchAgentAnimator>();
            animator.SetBody(body);
            // The agent gets its animator by hand, as the component was added after the unit had
            // been built.
            u->agent->animator = &animator;
            (u == &player ? playerBody : botBody) = &log;
        }
        particles = &pool.world.CreateObject("particles", &bot.object->transform());
        // Off beforehand, so that finding it active later proves the effect turned it on.
        particles->SetActive(false);
        water = &pool.world.CreateObject("water", &bot.object->transform());
        water->transform().SetLocalScale(2.0f);
        scaler = &bot.object->AddComponent<TimerBehaviour>(); // any component stands in for the scaler
        effect = &bot.object->AddComponent<UnitDeathEffect>();
        effect->particles = particles;
        effect->scaleObject = &botBody->transform();
        effect->waterEffect = &water->transform();
        effect->scaleByPower = scaler;
        bot.agent->deathEffect = effect;
    }
    registry().OnHeadCollision(0, 1);
    registry().UpdateCollisions();
    EXPECT_EQ(playerBody->triggers, std::vector<std::string>{"win"});
    EXPECT_EQ(botBody->triggers, std::vector<std::string>{"lose"});
    // The component given as scaleByPower must be off as soon as the unit has lost.
    EXPECT_FALSE(scaler->enabled());
    EXPECT_TRUE(particles->activeSelf());
    // The body shrinks at once, to a tiny scale that is not zero, while the water takes its time.
    EXPECT_NEAR(botBody->transform().localScale().x, 0.0025f, 1e-6f);
    pool.Seconds(0.5f);
    // The water started at 2, so a linear shrink over one second would be down to 1 by now; a
    // larger value shows the easing.
    const float halfway = water->transform().localScale().x;
    EXPECT_GT(halfway, 1.0f) << "in-back easing first swells, then shrinks";
    pool.Seconds(0.6f);
    // After 1.1 s in total the animation is over and must have ended at zero.
    EXPECT_NEAR(water->transform().localScale().x, 0.0f, 1e-4f);
}

} // namespace
} // namespace matchtest
