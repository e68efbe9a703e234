/*
 * Checks how unit magnets claim, pull and release toys and coins. The fixture places items in the
 * stage's registries and units with an enabled magnet, then steps the world so that magnets look
 * for items in reach and drag them. Ownership is the shared state: a claimed item carries its
 * owner's transform, and other magnets leave it alone while that mark stands. Disabling a magnet
 * stops the pull but keeps the mark, whereas freeing clears it. The last test uses the
 * single-target magnet on its own, without a unit or registry.
 */
#include "PickupsFixture.h"

#include "engine/math/Smooth.h"
#include "game/pickups/PickableItem.h"

#include <gtest/gtest.h>

using namespace PickupsTest;

namespace {

class MagnetTest : public ::testing::Test {
protected:
    // The position is set before registering, so the registry's first reading of the toy is
    // already the right one. Magnets can find it from the next frame on.
    engine::Transform* FreeToy(const glm::vec3& position, bool allowMagnet = true) {
        engine::GameObject& toy = stage.world.CreateObject("Toy");
        toy.transform().SetPosition(position);
        toy.AddComponent<PickableItem>().allowMagnet = allowMagnet;
        stage.toys.RegisterToy(toy.transform());
        return &toy.transform();
    }
    engine::Transform* IdleCoin(const glm::vec3& position) {
        engine::GameObject& coin = stage.world.CreateObject("Coin");
        coin.transform().SetPosition(position);
        coin.AddComponent<PickableItem>();
        stage.coins.RegisterCoin(&coin.transform());
        return &coin.transform();
    }
    // Reads the mark on the item itself, which can outlast the magnet's own target list. Null
    // means that the item is free to be taken.
    static engine::Transform* OwnerOf(engine::Transform* item) {
        return item->gameObject().GetComponent<PickableItem>()->GetOwner();
    }
    // The radius is set in the wiring callback, before the creation hooks run. The frame before
    // Enable lets the unit start up, so tests that add items afterwards know the first frame in
    // which they can be taken.
    Unit MagnetUnit(const std::string& name, const glm::vec3& position, float radius = 2.0f) {
        Unit u = stage.MakeUnit(name, position, [&](Unit& w) { w.magnetController->magnetRadius = radius; });
        stage.Frames(1);
        u.magnetController->Enable();
        return u;
    }

    Stage stage;
};

TEST_F(MagnetTest, ItemExactlyAtTheRadiusIsTakenAndHeightDoesNotCount) {
    Unit u = MagnetUnit("A", glm::vec3(0.0f));
    // Only the distance along x and z counts, and the edge is included. This toy is 2 away despite
    // its height of 5; the coin has 1.2 and 1.6 as its sides, which also gives 2; the last toy at
    // 2.01 is just outside.
    engine::Transform* atEdge = FreeToy(glm::vec3(2.0f, 5.0f, 0.0f));
    engine::Transform* diagonalEdge = IdleCoin(glm::vec3(1.2f, -3.0f, 1.6f));
    engine::Transform* beyond = FreeToy(glm::vec3(0.0f, 0.0f, 2.01f));
    stage.Frames(1);
    EXPECT_EQ(OwnerOf(atEdge), &u.root->transform());
    EXPECT_EQ(OwnerOf(diagonalEdge), &u.root->transform());
    EXPECT_EQ(OwnerOf(beyond), nullptr);
    EXPECT_EQ(u.magnet->GetTargets().size(), 2u);
}

TEST_F(MagnetTest, NothingIsTakenWhileTheMagnetIsOff) {
    Unit u = MagnetUnit("A", glm::vec3(0.0f));
    // MagnetUnit hands back an enabled magnet, so it has to be switched off before the toy
    // appears.
    u.magnetController->Disable();
    engine::Transform* toy = FreeToy(glm::vec3(1.0f, 0.0f, 0.0f));
    stage.Frames(3);
    EXPECT_EQ(OwnerOf(toy), nullptr);
    EXPECT_EQ(toy->position(), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(MagnetTest, ItemThatRefusesMagnetsIsNeverPulled) {
    MagnetUnit("A", glm::vec3(0.0f));
    engine::Transform* toy = FreeToy(glm::vec3(1.0f, 0.0f, 0.0f), false);
    stage.Frames(5);
    EXPECT_EQ(OwnerOf(toy), nullptr);
    EXPECT_EQ(toy->position(), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(MagnetTest, FirstMagnetToTickKeepsTheItemEvenWhenAnotherIsCloser) {
    // The distances to the toy are 1.9 and 0.5, both within the radius of 2. The unit made first
    // ticks first, and its claim keeps the nearer one from taking the toy.
    Unit first = MagnetUnit("First", glm::vec3(-1.9f, 0.0f, 0.0f));
    Unit second = MagnetUnit("Second", glm::vec3(0.5f, 0.0f, 0.0f));
    engine::Transform* toy = FreeToy(glm::vec3(0.0f));
    stage.Frames(10);
    EXPECT_EQ(OwnerOf(toy), &first.root->transform());
    EXPECT_TRUE(second.magnet->GetTargets().empty());
    EXPECT_LT(toy->position().x, 0.0f) << "pulled toward the first unit";
}

TEST_F(MagnetTest, ItemLeftByAnEndedMagnetStaysMarkedUntilCollected) {
    Unit a = MagnetUnit("A", glm::vec3(-1.5f, 0.0f, 0.0f));
    engine::Transform* toy = FreeToy(glm::vec3(0.0f));
    stage.Frames(1);
    a.magnetController->Disable();
    // Taken after the magnet is switched off, since the frame before may already have moved the
    // toy a little.
    const glm::vec3 stoppedAt = toy->position();
    // B has the toy well inside its radius, so only the mark left by A can explain why it takes
    // nothing in ten frames.
    Unit b = MagnetUnit("B", glm::vec3(1.0f, 0.0f, 0.0f));
    stage.Frames(10);
    EXPECT_EQ(toy->position(), stoppedAt);
    EXPECT_EQ(OwnerOf(toy), &a.root->transform());
    EXPECT_TRUE(b.magnet->GetTargets().empty());

    // Collection by anyone clears the mark; then B's magnet may take it.
    b.magnetController->FreeTarget(toy);
    EXPECT_EQ(OwnerOf(toy), nullptr);
    stage.Frames(1);
    EXPECT_EQ(OwnerOf(toy), &b.root->transform());
}

// While pulled, a toy is re-read by the toy registry every tick; once the magnet lets go (however it
// does) the registry reads it once more and then only when told, so a later move behind its back shows.
struct LetGoCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the case list capture nothing.
    void (*letGo)(UnitMagnetController&);
};

// Reuses the magnet fixture and adds the way of letting go as the parameter, so that each way has
// to meet the same rule about rereading.
class MagnetLetGoTest : public MagnetTest, public ::testing::WithParamInterface<LetGoCase> {};

TEST_P(MagnetLetGoTest, TheRegistryStopsRereadingTheToy) {
    Unit u = MagnetUnit("A", glm::vec3(0.0f));
    engine::Transform* toy = FreeToy(glm::vec3(1.5f, 0.0f, 0.0f));
    stage.Frames(2);
    ASSERT_EQ(OwnerOf(toy), &u.root->transform());
    stage.toys.FindToysInReach();
    // Moves the toy without telling the registry. A toy under watch is not counted as stale, so
    // the count stays 0 here, while the same move after letting go gives 1.
    toy->SetPosition(glm::vec3(40.0f, 0.0f, 0.0f));
    EXPECT_EQ(stage.toys.CountStaleIdlePositions(), 0u) << "watched while pulled";
    // Puts the toy back within reach before the magnet lets go, so the last reading records a
    // nearby position for the later jump to 40 to disagree with.
    toy->SetPosition(glm::vec3(1.0f, 0.0f, 0.0f));

    GetParam().letGo(*u.magnetController);
    stage.toys.FindToysInReach(); // the last read
    EXPECT_EQ(stage.toys.CountStaleIdlePositions(), 0u);
    toy->SetPosition(glm::vec3(40.0f, 0.0f, 0.0f));
    EXPECT_EQ(stage.toys.CountStaleIdlePositions(), 1u) << "no longer watched";
}

// Enabling a magnet that is already on also drops its current targets, which is why it belongs
// with the other two. The case name becomes the test suffix, so it has to stay unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MagnetLetGoTest,
    ::testing::Values(LetGoCase{"Disabled", [](UnitMagnetController& m) { m.Disable(); }},
                      LetGoCase{"EnabledAgain", [](UnitMagnetController& m) { m.Enable(); }},
                      LetGoCase{"AllTargetsFreed", [](UnitMagnetController& m) { m.FreeAllTargets(); }}),
    [](const ::testing::TestParamInfo<LetGoCase>& info) { return std::string(info.param.name); });

TEST_F(MagnetTest, FreeTargetReleasesTheItemFromTheMagnetThatHoldsIt) {
    Unit holder = MagnetUnit("Holder", glm::vec3(0.0f));
    Unit other = MagnetUnit("Other", glm::vec3(30.0f, 0.0f, 0.0f));
    engine::Transform* coin = IdleCoin(glm::vec3(1.0f, 0.0f, 0.0f));
    stage.Frames(1);
    ASSERT_EQ(holder.magnet->GetTargets().size(), 1u);
    // The call goes to a unit 30 away that never held the coin. Whoever collects an item can
    // therefore release it without knowing which magnet has it.
    other.magnetController->FreeTarget(coin);
    EXPECT_TRUE(holder.magnet->GetTargets().empty());
    EXPECT_EQ(OwnerOf(coin), nullptr);
}

TEST_F(MagnetTest, DestroyedOwnerNoLongerHoldsItsItems) {
    Unit a = MagnetUnit("A", glm::vec3(-1.5f, 0.0f, 0.0f));
    engine::Transform* toy = FreeToy(glm::vec3(0.0f));
    stage.Frames(1);
    a.magnetController->Disable();
    stage.world.Destroy(*a.root);
    // Destroy is carried out as the world steps. After that the mark reads as null, although
    // Disable alone had left it in place.
    stage.Frames(1);
    EXPECT_EQ(OwnerOf(toy), nullptr);
    Unit b = MagnetUnit("B", glm::vec3(1.0f, 0.0f, 0.0f));
    stage.Frames(1);
    EXPECT_EQ(OwnerOf(toy), &b.root->transform());
}

TEST_F(MagnetTest, RadiusFollowsTheScaleAtTheTimeOfTheRecomputation) {
    Unit u = MagnetUnit("A", glm::vec3(0.0f));
    u.root->transform().SetLocalScale(1.5f);
    // At 2.9 the toy is outside the original radius of 2 but inside 2 x 1.5 = 3, so it shows which
    // radius is in use.
    engine::Transform* toy = FreeToy(glm::vec3(2.9f, 0.0f, 0.0f));
    stage.Frames(1);
    EXPECT_EQ(OwnerOf(toy), nullptr) << "a scale change alone does not move the radius";
    u.magnetController->OnUnitPowerChange();
    EXPECT_FLOAT_EQ(u.magnetController->magnetRadius, 3.0f);
    stage.Frames(1);
    EXPECT_EQ(OwnerOf(toy), &u.root->transform());
    // Recomputing again does not compound the scale.
    u.magnetController->OnUnitPowerChange();
    // The scale is applied to the unscaled radius each time; compounding would give 4.5.
    // SetMagnetRadius replaces that unscaled value, hence 4 x 1.5 = 6.
    EXPECT_FLOAT_EQ(u.magnetController->magnetRadius, 3.0f);
    u.magnetController->SetMagnetRadius(4.0f);
    EXPECT_FLOAT_EQ(u.magnetController->magnetRadius, 6.0f);
}

TEST_F(MagnetTest, EveryItemCoversTheSameFractionOfItsWayEachTick) {
    MagnetUnit("A", glm::vec3(0.0f), 10.0f);
    engine::Transform* near = FreeToy(glm::vec3(2.0f, 0.0f, 0.0f));
    engine::Transform* far = FreeToy(glm::vec3(0.0f, 0.0f, -8.0f));
    stage.Frames(1); // taken, and pulled once in the same tick only if the pull ran after the check
    // The baseline is taken after the first frame, so the ratios hold whether or not that frame
    // already pulled the items.
    const float near0 = glm::length(near->position());
    const float far0 = glm::length(far->position());
    stage.Frames(1);
    const float near1 = glm::length(near->position());
    const float far1 = glm::length(far->position());
    stage.Frames(1);
    const float near2 = glm::length(near->position());

    glm::vec3 v(0.0f);
    // Starts from zero velocity, as the magnet does on each tick. With velocity kept between
    // ticks, the second ratio below would differ from the first.
    const glm::vec3 expected = engine::SmoothDamp(glm::vec3(near0, 0, 0), glm::vec3(0.0f), v, 0.1f, 0.02f);
    EXPECT_NEAR(near1, expected.x, 1e-4f);
    EXPECT_NEAR(near1 / near0, far1 / far0, 1e-4f);
    EXPECT_NEAR(near2 / near1, near1 / near0, 1e-4f) << "no velocity carried between ticks";
}

TEST_F(MagnetTest, FreeAllTargetsClearsEveryMark) {
    Unit u = MagnetUnit("A", glm::vec3(0.0f));
    engine::Transform* t1 = FreeToy(glm::vec3(1.0f, 0.0f, 0.0f));
    engine::Transform* t2 = IdleCoin(glm::vec3(0.0f, 0.0f, 1.0f));
    stage.Frames(1);
    // Unlike Disable, this clears the marks on the items as well as the target list.
    u.magnetController->FreeAllTargets();
    EXPECT_EQ(OwnerOf(t1), nullptr);
    EXPECT_EQ(OwnerOf(t2), nullptr);
    EXPECT_TRUE(u.magnet->GetTargets().empty());
}

TEST(SimpleMagnet, SingleTargetModesMoveTheRightObject) {
    engine::World world;
    engine::GameObject& magnetObj = world.CreateObject("Magnet");
    engine::GameObject& target = world.CreateObject("Target");
    target.transform().SetPosition(glm::vec3(4.0f, 0.0f, 0.0f));
    auto& magnet = magnetObj.AddComponent<Talvik::PondRush::SimpleMagnet>();
    // MagnetTarget draws the target to the magnet, which itself stays put. MagnetMe, used further
    // down, moves the object carrying the magnet instead.
    magnet.magnetType = Talvik::PondRush::SimpleMagnetType::MagnetTarget;
    magnet.MagnetToTarget(&target.transform());
    world.Step(0.02f);
    EXPECT_EQ(magnetObj.transform().position(), glm::vec3(0.0f));
    EXPECT_LT(target.transform().position().x, 4.0f);

    engine::GameObject& follower = world.CreateObject("Follower");
    auto& me = follower.AddComponent<Talvik::PondRush::SimpleMagnet>();
    me.magnetType = Talvik::PondRush::SimpleMagnetType::MagnetMe;
    me.MagnetToTarget(&target.transform());
    world.Step(0.02f);
    // The target is still being drawn toward the origin by the first magnet, but it stays at a
    // positive x, so the follower has to move that way.
    EXPECT_GT(follower.transform().position().x, 0.0f);

    // A target that goes away is dropped, not followed into freed memory.
    world.Destroy(target);
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(magnet.target, nullptr);
}

} // namespace
