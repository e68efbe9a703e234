/*
 * Checks what changing skins does to a live duck: its hat, body material, visible body, ring and
 * animator target. UnitSkinTest calls ApplySkinById directly, while PlayerSkinControllerTest lets
 * the skin come from a player profile through the controller. Replaced objects are hidden or
 * marked at once but are gone only after the next world step, so many checks depend on whether a
 * Step stands before them. The TorusBone test covers the attaching and detaching of the ring by
 * itself.
 */
#include "SkinsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/profile/PlayerData.h"
#include "game/skins/PlayerSkinController.h"

#include <gtest/gtest.h>

using namespace SkinsTest;

namespace {

// The order of the members matters: duck is built by its initializer from world and catalogue, so
// both must be declared before it.
class UnitSkinTest : public ::testing::Test {
protected:
    engine::World world;
    Catalogue catalogue;
    Duck duck = MakeDuck(world, catalogue);

    engine::Transform* HatBone() const { return duck.body->bones.at(0).boneTransform; }
    // Hats on the standard body that are still meant to be there.
    std::vector<engine::GameObject*> LiveHats() const {
        // A replaced hat stays a child of the bone until the next step, so plain child counts
        // would include it. Leaving out pending objects gives the right answer before a step as
        // well.
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : HatBone()->children())
            if (!t->gameObject().destroyPending()) out.push_back(&t->gameObject());
        return out;
    }
    engine::Material* BodyMaterial() const { return duck.body->bodyRenderer->sharedMaterial(); }
    engine::Transform* RingParent() const { return duck.ring->parent(); }
    engine::GameObject* AnimatedBody() const {
        // The animator holds an IAnimationParameters, which has no link to a game object. The cast
        // crosses over to the Component side of the same object, as FakeAnimation derives from
        // both, and gives null when the animator drives nothing.
        auto* c = dynamic_cast<engine::Component*>(duck.animator->animator);
        return c != nullptr ? &c->gameObject() : nullptr;
    }
    void ExpectOnStandardBody() const {
        EXPECT_TRUE(duck.body->gameObject().activeSelf());
        EXPECT_EQ(RingParent(), duck.body->torusBone->bone);
        EXPECT_EQ(duck.ring->localPosition(), kRingOffset) << "the ring keeps its offset";
        EXPECT_EQ(AnimatedBody(), &duck.body->gameObject());
    }
};

TEST_F(UnitSkinTest, FirstTickPutsTheRingOnTheStandardBody) {
    // Building alone does not move the ring. The first tick attaches it to the standard body's
    // bone.
    EXPECT_EQ(RingParent(), &duck.root->transform());
    world.Step(0.02f);
    EXPECT_TRUE(duck.skin->inited());
    ExpectOnStandardBody();
}

TEST_F(UnitSkinTest, HatToMaterialRemovesTheHatAndBackRecreatesIt) {
    // Applied with no step before it, so a skin change has to work before the behaviour's first
    // tick too.
    duck.skin->ApplySkinById(3);
    ASSERT_EQ(LiveHats().size(), 1u);
    engine::GameObject* hat = LiveHats()[0];
    EXPECT_EQ(hat->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(hat->layer(), 5) << "hats take the body's layer";
    // The feather, the hat's only child, must take the layer as well.
    EXPECT_EQ(hat->transform().GetChild(0)->gameObject().layer(), 5);
    EXPECT_EQ(BodyMaterial(), catalogue.defaultMaterial);

    duck.skin->ApplySkinById(2);
    EXPECT_TRUE(LiveHats().empty());
    EXPECT_FALSE(hat->activeInHierarchy()) << "a replaced hat is hidden at once";
    EXPECT_EQ(BodyMaterial(), catalogue.red);
    // The step completes the destruction, so now even the unfiltered child count is zero.
    world.Step(0.02f);
    EXPECT_EQ(HatBone()->childCount(), 0u);

    duck.skin->ApplySkinById(3);
    EXPECT_EQ(LiveHats().size(), 1u);
    EXPECT_EQ(BodyMaterial(), catalogue.defaultMaterial) << "a skin without a material restores the default";
}

TEST_F(UnitSkinTest, HatWithMaterialRecoloursAndTheSameSkinTwiceDoesNothing) {
    duck.skin->ApplySkinById(4);
    EXPECT_EQ(BodyMaterial(), catalogue.blue);
    engine::GameObject* hat = LiveHats().at(0);
    // Counted after the first call. An equal count and the same hat pointer after the second show
    // that nothing was built or replaced.
    const std::size_t objects = world.objectCount();
    duck.skin->ApplySkinById(4);
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(LiveHats().at(0), hat);
    // From hat 4 straight to hat 3: the hat is rebuilt and the material restored.
    duck.skin->ApplySkinById(3);
    EXPECT_EQ(LiveHats().size(), 1u);
    // Skins 3 and 4 share one hat template, yet the object is new: the hat goes with the skin
    // change and is not kept for having the same model.
    EXPECT_NE(LiveHats().at(0), hat);
    EXPECT_EQ(BodyMaterial(), catalogue.defaultMaterial);
}

TEST_F(UnitSkinTest, BodySkinMovesTheRingAndBackToAHatShowsTheStandardBody) {
    world.Step(0.02f);
    duck.skin->ApplySkinById(5);
    UnitSkinBody* swan = duck.skin->currentBody();
    ASSERT_NE(swan, nullptr);
    EXPECT_FALSE(duck.body->gameObject().activeSelf());
    // The replacement stands beside the standard body under the root. As a child of the standard
    // body it would be hidden along with it.
    EXPECT_EQ(swan->transform().parent(), &duck.root->transform());
    EXPECT_EQ(RingParent(), swan->torusBone->bone);
    EXPECT_EQ(duck.ring->localPosition(), kRingOffset);
    EXPECT_EQ(AnimatedBody(), &swan->gameObject());

    duck.skin->ApplySkinById(3);
    ExpectOnStandardBody();
    EXPECT_FALSE(swan->gameObject().activeSelf());
    EXPECT_EQ(LiveHats().size(), 1u);
}

TEST_F(UnitSkinTest, AnotherBodySkinDestroysTheFirstReplacementButNotTheRing) {
    world.Step(0.02f);
    duck.skin->ApplySkinById(5);
    // The weak reference turns false once the object is destroyed, where a raw pointer could not
    // be tested after the step.
    engine::WeakRef<engine::GameObject> swan(&duck.skin->currentBody()->gameObject());
    duck.skin->ApplySkinById(6);
    world.Step(0.02f);
    EXPECT_FALSE(swan) << "the first replacement is gone";
    UnitSkinBody* frog = duck.skin->currentBody();
    ASSERT_NE(frog, nullptr);
    EXPECT_EQ(frog->gameObject().name(), "Frog");
    // The ring was hanging from the first replacement's bone, so it has to be moved away before
    // that body and its children are destroyed.
    ASSERT_FALSE(duck.ring->gameObject().destroyed());
    EXPECT_EQ(RingParent(), frog->torusBone->bone);
    EXPECT_EQ(AnimatedBody(), &frog->gameObject());

    // And back to the first body: rebuilt, since a template's body never carries a skin id.
    duck.skin->ApplySkinById(5);
    world.Step(0.02f);
    EXPECT_EQ(duck.skin->currentBody()->gameObject().name(), "Swan");
    EXPECT_EQ(RingParent(), duck.skin->currentBody()->torusBone->bone);
}

TEST_F(UnitSkinTest, UnknownSkinIdWearsTheDefault) {
    duck.skin->ApplySkinById(3);
    // Opened after skin 3 is on, so the single error counted belongs to the unknown id.
    engine::LogCapture capture;
    duck.skin->ApplySkinById(99);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(duck.skin->currentSkinId(), 1);
    EXPECT_TRUE(LiveHats().empty());
}

TEST(TorusBone, AttachAndDetachKeepLocalValues) {
    engine::World world;
    engine::GameObject& home = world.CreateObject("Home");
    // The two parents stand at different places to tell local from world values. The ring is at
    // (5, 0.5, 0) under Home and at (0, 3.5, 0) under Bone, while its local position stays (0,
    // 0.5, 0).
    home.transform().SetPosition({5, 0, 0});
    engine::GameObject& boneObject = world.CreateObject("Bone");
    boneObject.transform().SetPosition({0, 3, 0});
    auto& bone = boneObject.AddComponent<Talvik::PondRush::TorusBone>();
    bone.bone = &boneObject.transform();
    engine::GameObject& ring = world.CreateObject("Ring", &home.transform());
    ring.transform().SetLocalPosition({0, 0.5f, 0});
    ring.transform().SetLocalScale(2.0f);

    bone.Attach(ring.transform());
    bone.Attach(ring.transform()); // again: must not forget where it came from
    EXPECT_EQ(ring.transform().parent(), &boneObject.transform());
    EXPECT_EQ(ring.transform().localPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(ring.transform().localScale(), glm::vec3(2.0f));
    bone.Detach();
    // After two Attach calls one Detach must lead back to Home. Had the second call recorded the
    // current parent, the ring would have stayed on the bone.
    EXPECT_EQ(ring.transform().parent(), &home.transform());
    EXPECT_EQ(ring.transform().localPosition(), glm::vec3(0, 0.5f, 0));
    bone.Detach(); // nothing held
    EXPECT_EQ(ring.transform().parent(), &home.transform());
}

class PlayerSkinControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile.skinsCollection = &catalogue.skins;
        profile.LoadData();
        controller.playerData = &profile;
    }
    // The controller is set while the build scope is still open, which is why this calls BuildDuck
    // and not MakeDuck.
    Duck DisplayDuck(const std::string& name) {
        Duck d;
        engine::World::BuildScope scope(world);
        BuildDuck(world.CreateObject(name), catalogue, d);
        d.skin->skinController = &controller;
        return d;
    }

    engine::World world;
    Catalogue catalogue;
    engine::MemoryStore store;
    // The profile is constructed from store, so store has to be declared before it.
    Talvik::PlayerData profile{store};
    PlayerSkinController controller;
};

TEST_F(PlayerSkinControllerTest, DisplayModelInABodySkinShowsItAfterTheFirstTick) {
    // The skin is chosen before the duck exists and ApplySkinById is never called here, so the
    // duck has to fetch it through its controller during the first tick.
    profile.SetCurrentSkinId(6, true);
    Duck d = DisplayDuck("Lobby");
    world.Step(0.02f);
    ASSERT_NE(d.skin->currentBody(), nullptr);
    EXPECT_EQ(d.skin->currentSkinId(), 6);
    EXPECT_EQ(d.ring->parent(), d.skin->currentBody()->torusBone->bone);
    auto* animated = dynamic_cast<engine::Component*>(d.animator->animator);
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(&animated->gameObject(), &d.skin->currentBody()->gameObject());
    EXPECT_FALSE(d.body->gameObject().activeSelf());
    // The test registers nothing itself; the behaviour has done so by the end of its first tick.
    EXPECT_EQ(controller.instanceCount(), 1u);
}

TEST_F(PlayerSkinControllerTest, ApplyCurrentSkinRedressesLiveInstancesOnly) {
    Duck a = DisplayDuck("A");
    Duck b = DisplayDuck("B");
    world.Step(0.02f);
    // A is already registered, so registering it again must leave the count at two, one for each
    // duck.
    controller.RegisterPlayerInstance(a.skin);
    EXPECT_EQ(controller.instanceCount(), 2u);

    world.Destroy(*b.root);
    world.Step(0.02f);
    profile.SetCurrentSkinId(3, false);
    // B's entry is still in the list but its object is gone, so the pass over the instances has to
    // skip it and still reach A.
    controller.ApplyCurrentSkin();
    EXPECT_EQ(a.skin->currentSkinId(), 3);
    EXPECT_EQ(controller.instanceCount(), 2u) << "destroyed instances stay as empty entries";
    controller.Clear();
    EXPECT_EQ(controller.instanceCount(), 0u);
}

} // namespace
