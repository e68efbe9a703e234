/*
 * Spawns death match units, lets a DMSkinsController dress them and checks who ends up with which
 * skin and colour. The player's choice travels from the store through PlayerData to the
 * controller; the other units are given entries from the shared collections, picked with the
 * world's random generator. Units must be registered with the agents controller before ApplySkins,
 * which Spawn sees to. The last test leaves the controller out and checks how a material component
 * paints renderers.
 */
#include "SkinsTestSupport.h"

#include "app/UnitBuilder.h"

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchController.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/profile/PlayerData.h"
#include "game/skins/DMSkinsController.h"
#include "game/skins/DeathMatchAgentMaterial.h"
#include "game/skins/MaterialsCollection.h"

#include <gtest/gtest.h>

#include <set>

using namespace SkinsTest;

namespace {

// Plain pointers to one unit's object and parts. The world owns them, so they must not be used
// once the unit has been destroyed.
struct Unit {
    engine::GameObject* root = nullptr;
    UnitSkinBehaviour* skin = nullptr;
    engine::MeshRenderer* ring = nullptr;
    DeathMatchAgent* agent = nullptr;
    DeathMatchAgentMaterial* material = nullptr;
};

class DMSkinsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 10; ++i)
            colours.Add("C" + std::to_string(i), glm::vec4(0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f),
                        glm::vec4(0.1f * static_cast<float>(i), 0.2f, 0.2f, 1.0f));
        catalogue.skins.standardBody = SimpleBody(catalogue.defaultMaterial, {0, 0.35f, 0});
        profile.skinsCollection = &catalogue.skins;
        // The keys are written before LoadData, which takes them into the profile. A test that
        // changes a key later has to call LoadData again. The player thus wears skin 4 and colour
        // index 2 unless a test says otherwise.
        store.SetString("owned_skins", "1_4");
        store.SetInt("current_skin", 4);
        store.SetInt("torso_material", 2);
        profile.LoadData();
        dressing.playerData = &profile;
        dressing.agentsController = &agents;
        dressing.materialsCollection = &colours;
        dressing.skinsCollection = &catalogue.skins;
    }

    // Spawns the game's units, dressed but without movement, in order, registering each (so the
    // first is the player, agent 0).
    std::vector<Unit> Spawn(int count) {
        std::vector<Unit> units;
        pond::UnitLinks links;
        links.dmController = &agents;
        links.skins = &catalogue.skins;
        pond::UnitOptions options;
        options.mover = options.moveableBody = options.tail = options.scaleByPower = options.ringSpawner = false;
        options.magnet = options.powerups = options.deathTimer = options.labelAnchor = options.look = false;
        for (int i = 0; i < count; ++i) {
            engine::World::BuildScope scope(world);
            engine::GameObject& root = world.CreateObject("Unit" + std::to_string(i));
            const pond::UnitParts p = pond::BuildUnit(root, links, options);
            units.push_back({&root, p.skin, p.ring, p.agent, p.material});
        }
        // Called by hand, in spawn order and only after all units are built, so that units[0]
        // becomes agent 0 without a world step.
        for (Unit& u : units) u.agent->OnStart();
        return units;
    }

    // Finds the colour by address, not by value. It works only while the unit points at an entry
    // inside the collection itself; a unit without a colour gives -1. Growing the collection after
    // dressing could move the entries and break the match.
    int MaterialIndexOf(const Unit& u) const {
        const auto& all = colours.GetMaterials();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (&all[i] == u.material->GetMaterialData()) return static_cast<int>(i);
        return -1;
    }

    // Shared assets outlive the world, as in the game: units leave the registry when the world goes.
    Catalogue catalogue;
    MaterialsCollection colours;
    engine::MemoryStore store;
    Talvik::PlayerData profile{store};
    DeathMatchController agents;
    DMSkinsController dressing;
    engine::World world{11};
};

TEST_F(DMSkinsControllerTest, FiveAgentsGetDistinctSkinsAndColoursNoneThePlayers) {
    // Eight colours for five agents leave enough for everyone to get a different one.
    colours.materials.resize(8);
    for (std::uint64_t seed : {1u, 2u, 3u, 99u, 12345u}) {
        SCOPED_TRACE(seed);
        // Starts the registry afresh for each seed, so that the first unit spawned is agent 0
        // again.
        agents.OnAwake();
        std::vector<Unit> units = Spawn(5);
        // Seeded after spawning, so random numbers drawn while the units are built cannot shift
        // the dressing.
        world.random().Seed(seed);
        dressing.ApplySkins(world.random());

        EXPECT_EQ(units[0].agent->GetAgentId(), 0);
        EXPECT_EQ(units[0].skin->currentSkinId(), 4);
        EXPECT_EQ(MaterialIndexOf(units[0]), 2);
        // The sets begin with the player's own skin and colour, so an insertion fails if a bot
        // repeats either the player or an earlier bot.
        std::set<int> skins{4}, materials{2};
        for (std::size_t i = 1; i < units.size(); ++i) {
            EXPECT_TRUE(skins.insert(units[i].skin->currentSkinId()).second) << "bot " << i << " repeats a skin";
            EXPECT_TRUE(materials.insert(MaterialIndexOf(units[i])).second) << "bot " << i << " repeats a colour";
            // Needed beside the set: a single -1, meaning no colour at all, would be inserted
            // without complaint.
            EXPECT_GE(MaterialIndexOf(units[i]), 0);
            EXPECT_LT(MaterialIndexOf(units[i]), 8);
        }
        for (Unit& u : units) world.Destroy(*u.root);
        // Lets the destruction take effect before the next round spawns its units.
        world.Step(0.02f);
    }
}

TEST_F(DMSkinsControllerTest, SameSeedSameDressing) {
    // Returns skin and colour index for each unit in turn, ten numbers for five units. Both calls
    // use the same world, so the first must leave nothing behind that changes the second.
    auto dress = [&](std::uint64_t seed) {
        agents.OnAwake();
        std::vector<Unit> units = Spawn(5);
        world.random().Seed(seed);
        dressing.ApplySkins(world.random());
        std::vector<int> out;
        for (const Unit& u : units) {
            out.push_back(u.skin->currentSkinId());
            out.push_back(MaterialIndexOf(u));
        }
        for (Unit& u : units) world.Destroy(*u.root);
        world.Step(0.02f);
        return out;
    };
    EXPECT_EQ(dress(5), dress(5));
}

TEST_F(DMSkinsControllerTest, ColoursPaintTheUnitAndReachTheStatistics) {
    std::vector<Unit> units = Spawn(3);
    dressing.ApplySkins(world.random());
    // The unit's colour goes on its swim ring, painted on the first tick; a skin's body material stays.
    world.Step(0.02f);
    for (const Unit& u : units) {
        const UnitMaterialData* data = u.material->GetMaterialData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(u.ring->sharedMaterial(), data->meshMaterial);
        EXPECT_EQ(u.agent->GetAgentUIColor(), data->uiColor);
    }
    DeathMatchGameStatistics statistics;
    statistics.OnAwake();
    // The agents are registered after dressing, when their interface colours are already final.
    for (const Unit& u : units) statistics.RegisterAgent(*u.agent);
    for (const Unit& u : units)
        EXPECT_EQ(statistics.GetBattleStats().at(u.agent->GetAgentId()).uiColor, u.material->GetAgentUIColor());
}

TEST_F(DMSkinsControllerTest, MoreUnitsThanColoursOrSkinsReusesEntries) {
    // Five bots have to share what the player leaves over: colour indexes 0 and 1, and skins 1 and
    // 3. Repeats are unavoidable, but the player's own colour and skin must stay unique.
    colours.materials.resize(3);
    catalogue.skins.skins.resize(3); // skins 1, 2, 3; the player wears 4, which is gone now
    store.SetInt("current_skin", 2);
    profile.LoadData();
    std::vector<Unit> units = Spawn(6);
    engine::LogCapture capture;
    dressing.ApplySkins(world.random());
    // Running out of colours and running out of skins should each be reported, hence at least two
    // warnings.
    EXPECT_GE(capture.Count(engine::LogLevel::Warning), 2u);
    for (std::size_t i = 1; i < units.size(); ++i) {
        EXPECT_NE(MaterialIndexOf(units[i]), 2) << "bot " << i << " wears the player's colour";
        EXPECT_NE(units[i].skin->currentSkinId(), 2) << "bot " << i << " wears the player's skin";
        EXPECT_NE(units[i].material->GetMaterialData(), nullptr);
    }
}

TEST_F(DMSkinsControllerTest, UnwiredOrOutOfRangeDoesNotCrash) {
    std::vector<Unit> units = Spawn(2);
    engine::LogCapture capture;
    // None of the links made in SetUp exist on this controller. It must stop with a single error
    // and not touch the units through null pointers.
    DMSkinsController bare;
    bare.ApplySkins(world.random());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);

    // The collection holds ten colours, so index 40 points at none of them.
    profile.SetTorsoMaterialId(40, false);
    dressing.ApplySkins(world.random());
    EXPECT_EQ(MaterialIndexOf(units[0]), 0) << "an unknown player colour falls back to the first";
}

TEST(DeathMatchAgentMaterial, PaintsEveryRendererUnderTheRootAndStartsWhite) {
    engine::World world;
    MaterialsCollection colours;
    // The first colour is the one shown in the interface, as the last check confirms; the second
    // is a darker red.
    colours.Add("Red", {1, 0, 0, 1}, {0.8f, 0, 0, 1});
    engine::Material original("Original");
    engine::GameObject& root = world.CreateObject("Unit");
    auto& rootRenderer = root.AddComponent<engine::MeshRenderer>(engine::Meshes::Sphere(1.0f), &original);
    engine::GameObject& child = world.CreateObject("Hidden", &root.transform());
    auto& childRenderer = child.AddComponent<engine::MeshRenderer>(engine::Meshes::Sphere(1.0f), &original);
    // Switched off before anything is painted: the search for renderers has to include inactive
    // objects, or the child would keep its original material.
    child.SetActive(false);
    auto& material = root.AddComponent<DeathMatchAgentMaterial>();
    material.agentMeshRenderer = &rootRenderer;
    EXPECT_EQ(material.GetAgentUIColor(), glm::vec4(1.0f));
    material.ApplyMaterial(); // nothing set yet: nothing changes
    EXPECT_EQ(rootRenderer.sharedMaterial(), &original);

    material.SetMaterialData(colours.Get(0));
    world.Step(0.02f); // also applied on the first tick
    EXPECT_EQ(rootRenderer.sharedMaterial(), colours.Get(0)->meshMaterial);
    // Only the root's renderer was assigned to the component, so the child must have been found
    // through the hierarchy.
    EXPECT_EQ(childRenderer.sharedMaterial(), colours.Get(0)->meshMaterial);
    EXPECT_EQ(material.GetAgentUIColor(), glm::vec4(1, 0, 0, 1));
}

} // namespace
