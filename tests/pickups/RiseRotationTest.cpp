/*
 * Checks that toys spawned with the rise animation are turned by their random rotator, and that
 * toys spawned without it are not. Each stage builds its own world from a seed, and the tests read
 * the yaw of the children under its root after calling Spawn.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/look/RandomRotator.h"
#include "game/pickups/AreaSpawner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Talvik::PondRush;

// A spawner of toys that carry a yaw-only random rotator.
struct RiseStage {
    explicit RiseStage(std::uint64_t seed) : world(seed) {
        root = &world.CreateObject("Objects");
        engine::World::BuildScope scope(world);
        spawner = &world.CreateObject("Spawner").AddComponent<AreaSpawner>();
        spawner->objectsRoot = &root->transform();
        spawner->objectTemplate = &toy;
        // Toys come from explicit Spawn calls alone, so the counts in the tests are exact.
        spawner->spawnOnStart = false;
        spawner->settings.spawnZones.push_back(SpawnZone{glm::vec3(0.0f), 3.0f});
    }

    // Signed yaw of every created object, degrees.
    std::vector<float> Yaws() const {
        std::vector<float> out;
        for (engine::Transform* t : root->transform().children()) {
            const float y = t->localEulerAngles().y;
            // Euler angles can come back in the range 0 to 360, so 300 is read as -60 and can be
            // compared with the limit of 90.
            out.push_back(y > 180.0f ? y - 360.0f : y);
        }
        return out;
    }

    engine::World world;
    // The spawner holds this template's address, so a stage must stay where it was built.
    engine::ObjectTemplate toy{"Toy", [](engine::GameObject& object) {
                                   object.AddComponent<Talvik::Animations::RandomRotator>().randomAngles =
                                       glm::vec3(0.0f, 90.0f, 0.0f);
                               }};
    engine::GameObject* root = nullptr;
    AreaSpawner* spawner = nullptr;
};

TEST(RiseRotationTest, AnimatedSpawnsTurnWithinTheRotatorsLimits) {
    RiseStage stage(5);
    stage.spawner->Spawn(40, true);
    const std::vector<float> yaws = stage.Yaws();
    ASSERT_EQ(yaws.size(), 40u);
    int turned = 0;
    for (float yaw : yaws) {
        EXPECT_GE(yaw, -90.001f);
        EXPECT_LE(yaw, 90.001f);
        if (std::abs(yaw) > 1.0f) ++turned;
    }
    // With evenly spread angles about one toy in ninety lands within 1 degree of zero, so 30 of 40
    // leaves ample room.
    EXPECT_GT(turned, 30);
    for (engine::Transform* t : stage.root->transform().children()) {
        EXPECT_NEAR(t->localEulerAngles().x, 0.0f, 1e-3f);
        EXPECT_NEAR(t->localEulerAngles().z, 0.0f, 1e-3f);
    }
}

TEST(RiseRotationTest, SpawnsWithoutTheRiseKeepTheirRotation) {
    RiseStage stage(5);
    stage.spawner->Spawn(10, false);
    for (float yaw : stage.Yaws()) EXPECT_NEAR(yaw, 0.0f, 1e-4f);
}

// Equality is exact on purpose: the same seed and the same calls must repeat the same numbers.
TEST(RiseRotationTest, TheSameSeedTurnsTheSameWay) {
    RiseStage a(77);
    RiseStage b(77);
    a.spawner->Spawn(15, true);
    b.spawner->Spawn(15, true);
    EXPECT_EQ(a.Yaws(), b.Yaws());
}

} // namespace
