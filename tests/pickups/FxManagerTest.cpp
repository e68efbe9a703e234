/*
 * Exercises a pooled effect manager against a real world, stepped by hand in ticks of 0.02 s. A
 * shared fixture describes four effect types, builds a manager and sometimes a camera, and the
 * tests then spawn effects, let time pass and read back pool sizes, active counts and parents. The
 * later tests need no manager object: they check the mapping from powerup to effect type and the
 * loading of settings from JSON. Lifetimes advance only when the world is stepped, so a test that
 * expects an effect to return has to step past its lifetime first.
 */
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/pickups/FxManager.h"

#include <gtest/gtest.h>

using namespace Talvik::PondRush;

namespace {

// Holds the world and the settings that the manager points to. MathMinus and MathMultiply are left
// out of the settings on purpose of use: the unknown-type test depends on MathMinus having no
// entry.
class FxManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto burst = [](engine::GameObject& root) { root.AddComponent<engine::ParticleSystem>(); };
        // The values after the template are pool size, lifetime in seconds and whether the effect
        // spawns only in view. Tests rely on these numbers: the pool sizes 2, 1, 1 and 1 give five
        // pooled objects, and only Speedup is limited to the view.
        settings.effects = {
            {FxType::DuckyTake, engine::ObjectTemplate{"Ducky", burst}, 2, 1.0f, false},
            {FxType::MathPlus, engine::ObjectTemplate{"Plus", burst}, 1, 2.0f, false},
            {FxType::Magnet, engine::ObjectTemplate{"Magnet", burst}, 1, 0.5f, false},
            {FxType::Speedup, engine::ObjectTemplate{"Speed", burst}, 1, 1.0f, true},
        };
    }

    // Returns a manager whose creation hooks have already run, because the build scope ends with
    // this call. Pass true when the test needs a view check or a screen position.
    FxManager& MakeManager(bool withCamera) {
        // The scope holds back the creation hooks until the function returns. Without it the
        // manager could wake before its settings pointer is assigned below and would have nothing
        // to build pools from.
        engine::World::BuildScope scope(world);
        if (withCamera) {
            engine::GameObject& cam = world.CreateObject("Camera");
            // Looks along +z from the origin.
            camera = &cam.AddComponent<engine::Camera>();
        }
        engine::GameObject& obj = world.CreateObject("Fx");
        // Placed away from the origin so that a position wrongly taken relative to the manager
        // would differ from the world position the tests expect.
        obj.transform().SetPosition(glm::vec3(0.0f, -10.0f, 0.0f));
        auto& fx = obj.AddComponent<FxManager>();
        fx.settings = &settings;
        return fx;
    }

    // Adding 0.5 before the cast rounds to the nearest step count, so a quotient just under a
    // whole number does not lose a tick. For example, 0.56 s becomes 28 steps.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) world.Step(0.02f);
    }

    engine::World world{3};
    FxManagerSettings settings;
    // Stays null unless MakeManager was called with true.
    engine::Camera* camera = nullptr;
};

TEST_F(FxManagerTest, PoolsAreMadeUpFrontSwitchedOffUnderTheManager) {
    FxManager& fx = MakeManager(false);
    EXPECT_EQ(FxManager::Instance(), &fx);
    EXPECT_EQ(fx.PoolSize(FxType::DuckyTake), 2u);
    EXPECT_EQ(fx.PoolSize(FxType::MathPlus), 1u);
    // Two DuckyTake objects plus one for each of the other three types.
    EXPECT_EQ(fx.transform().childCount(), 5u);
    for (engine::Transform* child : fx.transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
}

TEST_F(FxManagerTest, ExhaustedPoolGrowsByExactlyOne) {
    FxManager& fx = MakeManager(false);
    engine::GameObject* a = fx.SpawnEffect(FxType::DuckyTake, glm::vec3(1, 0, 0));
    engine::GameObject* b = fx.SpawnEffect(FxType::DuckyTake, glm::vec3(2, 0, 0));
    EXPECT_EQ(fx.PoolSize(FxType::DuckyTake), 2u);
    // Both pooled objects are still active, so this third request has to create a new one instead
    // of reusing a running effect.
    engine::GameObject* c = fx.SpawnEffect(FxType::DuckyTake, glm::vec3(3, 0, 0));
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(fx.PoolSize(FxType::DuckyTake), 3u);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->transform().position(), glm::vec3(3, 0, 0));

    // Once they are back, the pool serves again without growing.
    Seconds(1.1f);
    EXPECT_EQ(fx.ActiveCount(), 0u);
    // All three are requested without a step in between, so they are active together and need the
    // whole grown pool.
    for (int i = 0; i < 3; ++i) fx.SpawnEffect(FxType::DuckyTake, glm::vec3(0.0f));
    EXPECT_EQ(fx.PoolSize(FxType::DuckyTake), 3u);
}

TEST_F(FxManagerTest, EachObjectIsTakenBackAfterItsOwnLifetime) {
    FxManager& fx = MakeManager(false);
    engine::GameObject* longOne = fx.SpawnEffect(FxType::MathPlus, glm::vec3(0.0f));
    engine::GameObject* shortOne = fx.SpawnEffect(FxType::Magnet, glm::vec3(0.0f));
    // 28 steps pass the 0.5 s of Magnet but not the 2 s of MathPlus. The 75 steps further down
    // bring the total to 2.06 s, which ends MathPlus too.
    Seconds(0.56f);
    EXPECT_TRUE(longOne->activeSelf());
    EXPECT_FALSE(shortOne->activeSelf());
    EXPECT_EQ(fx.ActiveCount(), 1u);
    Seconds(1.5f);
    EXPECT_FALSE(longOne->activeSelf());
    EXPECT_EQ(fx.ActiveCount(), 0u);
}

TEST_F(FxManagerTest, EffectUnderAUnitReturnsUnderTheManagerWithItsParticlesCleared) {
    FxManager& fx = MakeManager(false);
    engine::GameObject& unit = world.CreateObject("Unit");
    unit.transform().SetPosition(glm::vec3(5, 0, 5));
    engine::GameObject* e = fx.SpawnEffect(FxType::Magnet, glm::vec3(5, 1, 5), glm::quat(1, 0, 0, 0), &unit.transform());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->transform().parent(), &unit.transform());
    // The spawn position is in world space. Read as local to the unit at (5, 0, 5), it would have
    // put the effect at (10, 1, 10).
    EXPECT_EQ(e->transform().position(), glm::vec3(5, 1, 5));
    // One tick lets the particle system emit. Without particles here, the empty check at the end
    // would prove nothing about clearing.
    world.Step(0.02f);
    EXPECT_FALSE(e->GetComponent<engine::ParticleSystem>()->particles().empty());
    Seconds(0.6f);
    EXPECT_EQ(e->transform().parent(), &fx.transform());
    EXPECT_FALSE(e->activeSelf());
    EXPECT_TRUE(e->GetComponent<engine::ParticleSystem>()->particles().empty());
}

TEST_F(FxManagerTest, EffectDestroyedWithItsUnitIsDroppedAndReplacedOnDemand) {
    FxManager& fx = MakeManager(false);
    engine::GameObject& unit = world.CreateObject("Unit");
    fx.SpawnEffect(FxType::MathPlus, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &unit.transform());
    world.Destroy(unit);
    // Destroy takes effect as the world steps. The 0.1 s is far below the 2 s lifetime, so the
    // effect leaves the active list because its object is gone, not because it expired.
    Seconds(0.1f);
    EXPECT_EQ(fx.ActiveCount(), 0u);
    // The lost object is removed from the pool as well, which leaves it empty; the next spawn then
    // builds one and brings the size back to 1.
    EXPECT_EQ(fx.PoolSize(FxType::MathPlus), 0u);
    EXPECT_NE(fx.SpawnEffect(FxType::MathPlus, glm::vec3(0.0f)), nullptr);
    EXPECT_EQ(fx.PoolSize(FxType::MathPlus), 1u);
}

TEST_F(FxManagerTest, VisibleOnlyTypeIsNotSpawnedOutsideTheView) {
    FxManager& fx = MakeManager(true);
    EXPECT_EQ(fx.SpawnEffect(FxType::Speedup, glm::vec3(0, 0, -10)), nullptr) << "behind the camera";
    EXPECT_EQ(fx.SpawnEffect(FxType::Speedup, glm::vec3(100, 0, 10)), nullptr) << "off to the side";
    EXPECT_EQ(fx.ActiveCount(), 0u);
    // A refused spawn neither activates an object nor makes the pool grow.
    EXPECT_EQ(fx.PoolSize(FxType::Speedup), 1u);
    EXPECT_NE(fx.SpawnEffect(FxType::Speedup, glm::vec3(0, 0, 10)), nullptr);
    // Types not restricted to the view spawn anywhere.
    EXPECT_NE(fx.SpawnEffect(FxType::DuckyTake, glm::vec3(0, 0, -10)), nullptr);
}

TEST_F(FxManagerTest, UnknownTypeLogsTheErrorLine) {
    FxManager& fx = MakeManager(false);
    engine::LogCapture log;
    // MathMinus has no entry in SetUp. The capture is created before this call so that it sees the
    // logged line.
    EXPECT_EQ(fx.SpawnEffect(FxType::MathMinus, glm::vec3(0.0f)), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FxManager MathMinus fx not found!"));
}

TEST_F(FxManagerTest, UIEffectGoesUnderTheGameUIAtTheScreenPoint) {
    FxManager& fx = MakeManager(true);
    engine::GameObject& ui = world.CreateObject("GameUI");
    fx.SetGameUITransform(&ui.transform());
    engine::GameObject* e = fx.SpawnGameUIEffect(FxType::DuckyTake, glm::vec3(0, 0, 10));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->transform().parent(), &ui.transform());
    const glm::vec3 p = e->transform().position();
    // A point straight ahead of the camera projects to the middle of the screen, so half the pixel
    // size is expected on both axes, within half a pixel.
    EXPECT_NEAR(p.x, camera->pixelWidth / 2.0f, 0.5f);
    EXPECT_NEAR(p.y, camera->pixelHeight / 2.0f, 0.5f);
}

TEST_F(FxManagerTest, InstanceFollowsTheLatestManagerAndClearsWithIt) {
    FxManager& first = MakeManager(false);
    FxManager& second = MakeManager(false);
    EXPECT_EQ(FxManager::Instance(), &second);
    world.DestroyImmediate(second.gameObject());
    // The first manager is still alive, yet the instance does not fall back to it.
    EXPECT_FALSE(FxManager::IsExists());
    (void)first;
}

TEST(FxTypeByPowerup, MapsEveryType) {
    EXPECT_EQ(FxManager::GetFxTypeByPowerup(PowerupType::Speed), FxType::Speedup);
    EXPECT_EQ(FxManager::GetFxTypeByPowerup(PowerupType::Magnet), FxType::Magnet);
    EXPECT_EQ(FxManager::GetFxTypeByPowerup(PowerupType::MathPlus), FxType::MathPlus);
    EXPECT_EQ(FxManager::GetFxTypeByPowerup(PowerupType::MathMinus), FxType::MathMinus);
    EXPECT_EQ(FxManager::GetFxTypeByPowerup(PowerupType::MathMultiply), FxType::MathMultiply);
    // A value outside the listed powerups ends up as MathMultiply, so the mapping has a result
    // even for 42.
    EXPECT_EQ(FxManager::GetFxTypeByPowerup(static_cast<PowerupType>(42)), FxType::MathMultiply);
}

} // namespace

namespace {

TEST(FxManagerSettings, ReadsRecordsAndPairsThemWithTemplates) {
    FxManagerSettings::Templates templates{{FxType::DuckyTake, engine::ObjectTemplate{"Ducky", [](engine::GameObject&) {}}}};
    engine::ContentFile file = engine::ContentFile::Parse(
        R"({"effects": [{"type": "DuckyTake", "poolSize": 3, "lifeTime": 0.8, "onlyVisibleByCamera": false},
                        {"type": "Magnet"}]})",
        "effects.json");
    engine::LogCapture log;
    FxManagerSettings s = FxManagerSettings::FromJson(file.root(), templates);
    // Magnet has no template, so its record is logged and skipped while the DuckyTake record is
    // kept.
    ASSERT_EQ(s.Effects().size(), 1u);
    EXPECT_EQ(s.Effects()[0].fxType, FxType::DuckyTake);
    EXPECT_EQ(s.Effects()[0].poolSize, 3);
    EXPECT_FLOAT_EQ(s.Effects()[0].lifeTime, 0.8f);
    EXPECT_FALSE(s.Effects()[0].onlyVisibleByCamera);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "effect Magnet has no template"));

    // An unknown type name, a zero lifetime and a negative pool size each reject the content with
    // an exception. Magnet lacks a template here as well, so its bad numbers are caught even for a
    // record that would otherwise be skipped.
    for (const char* bad : {R"({"effects": [{"type": "Sparkles"}]})", R"({"effects": [{"type": "Magnet", "lifeTime": 0}]})",
                            R"({"effects": [{"type": "Magnet", "poolSize": -1}]})"}) {
        engine::ContentFile f = engine::ContentFile::Parse(bad, "effects.json");
        EXPECT_THROW(FxManagerSettings::FromJson(f.root(), templates), engine::ContentError) << bad;
    }
}

TEST(FxManagerSettings, ShippedFileDefinesEveryType) {
    FxManagerSettings::Templates templates;
    // Covers the values from 0 up to DuckyTake. A type numbered above it would get no template,
    // and its record would then log an error and fail the count below.
    for (int i = 0; i <= static_cast<int>(FxType::DuckyTake); ++i)
        templates[static_cast<FxType>(i)] = engine::ObjectTemplate{"Fx", [](engine::GameObject&) {}};
    engine::LogCapture log;
    FxManagerSettings s = FxManagerSettings::Load(templates);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(s.Effects().size(), 6u);
}

} // namespace
