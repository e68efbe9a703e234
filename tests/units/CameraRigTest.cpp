// The game scene's camera rig as the app builds it from content/camera.json: its settings file, and
// a rig that follows a swimming player, pulls back with power and shakes on its channel.
#include "app/CameraRig.h"

#include "engine/content/Content.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/ScriptableEvent.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/units/CameraController.h"
#include "game/units/CameraSmoothFollowDMPower.h"
#include "game/units/SceneCameraObserver.h"
#include "game/units/SmoothFollow.h"
#include "game/units/SmoothRotate.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace PondTest {
namespace {

using namespace Talvik::PondRush;
using pond::CameraRigSettings;

// Errors thrown by the parser or by FromJson pass straight to the caller. The name given here is
// the one the bad-value test looks for in the message, so the two must stay the same.
CameraRigSettings Parse(const std::string& text) {
    engine::ContentFile file = engine::ContentFile::Parse(text, "camera.json");
    return CameraRigSettings::FromJson(file.root());
}

TEST(CameraRigSettingsTest, AuthoredFileLoadsAndFramesTheUnitFromBehindAndAbove) {
    engine::ContentFile file = engine::ContentFile::Load("camera.json");
    CameraRigSettings s;
    // The settings are declared outside the macro so they outlive its block. The assert ends the
    // test on a throw; otherwise the checks below would run on built-in defaults and say nothing
    // about the authored file.
    ASSERT_NO_THROW(s = CameraRigSettings::FromJson(file.root()));
    EXPECT_GT(s.playerOffset.y, 0.0f);
    EXPECT_LT(s.playerOffset.z, 0.0f);
    EXPECT_GT(glm::length(s.maxOffset), glm::length(s.playerOffset));
    EXPECT_LT(s.minFieldOfView, s.maxFieldOfView);
}

TEST(CameraRigSettingsTest, BadValuesNameTheirField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The clip plane case sets two fields: a far plane at 0.5 lies closer than the near plane at
    // 1, and the error must be charged to far.
    const std::vector<Case> cases = {
        {R"({"smoothing": {"followSmoothTime": 0}})", "smoothing.followSmoothTime"},
        {R"({"smoothing": {"rotateSmoothFactor": -1}})", "smoothing.rotateSmoothFactor"},
        {R"({"smoothing": {"switchTime": -0.5}})", "smoothing.switchTime"},
        {R"({"playerView": {"offset": [0, 16]}})", "playerView.offset"},
        {R"({"distanceByPower": {"maxPower": 0}})", "distanceByPower.maxPower"},
        {R"({"distanceByPower": {"curve": "steep"}})", "distanceByPower.curve"},
        {R"({"fieldOfViewByPower": {"max": 200}})", "fieldOfViewByPower.max"},
        {R"({"fieldOfViewByPower": {"min": "wide"}})", "fieldOfViewByPower.min"},
        {R"({"clipPlanes": {"near": 1, "far": 0.5}})", "clipPlanes.far"},
        {R"({"shake": {"fadeOut": -1}})", "shake.fadeOut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // Parse has to throw for the next line to be skipped. An exception of another type is
            // not caught here and fails the test as well.
            Parse(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("camera.json"), std::string::npos) << e.what();
        }
    }
    // Well-formed JSON whose root is an array instead of an object must be refused too, not read
    // as a file with nothing set.
    EXPECT_THROW(Parse("[1, 2]"), engine::ContentError);
}

TEST(CameraRigSettingsTest, MissingFileFallsBackToTheBuiltInRig) {
    // A missing file must not throw. The result is compared with a default-constructed object, not
    // with literals, so changing the built-in values does not break this test.
    const CameraRigSettings s = CameraRigSettings::Load("no/such/camera.json");
    const CameraRigSettings defaults;
    EXPECT_EQ(s.playerOffset, defaults.playerOffset);
    EXPECT_EQ(s.maxFieldOfView, defaults.maxFieldOfView);
}

TEST(CameraRigSettingsTest, PartialFileKeepsTheRest) {
    const CameraRigSettings s = Parse(R"({"fieldOfViewByPower": {"max": 80}})");
    EXPECT_FLOAT_EQ(s.maxFieldOfView, 80.0f);
    EXPECT_FLOAT_EQ(s.minFieldOfView, CameraRigSettings{}.minFieldOfView);
}

// Members are built in the order written: the rig needs the world, the settings and both channels
// before it. The channels also come before the world, so they are destroyed after the rig's
// components, which were handed pointers to them.
class CameraRigTest : public ::testing::Test {
protected:
    Talvik::ScriptableEvent fadeOut{"scene_fade_out"};
    Talvik::ScriptableEvent shake{"camera_shake"};
    engine::World world{17};
    CameraRigSettings settings = CameraRigSettings::Load();
    pond::CameraRig rig = pond::BuildCameraRig(world, settings, &fadeOut, &shake);
    engine::GameObject& player = world.CreateObject("Player");
    DeathMatchAgentPower& power = player.AddComponent<DeathMatchAgentPower>();

    void SetUp() override {
        // What the match controller does: the rig jumps to the player at set-up, follows it at the start.
        player.transform().SetPosition({-6.0f, 0.0f, 4.0f});
        rig.follow->SetTarget(&player.transform());
        // The jump needs the target set just before it. It puts the rig in place without a glide,
        // so a test can check the view before the first tick.
        rig.follow->StickToTarget();
    }
    // One tick is 0.02 s, so 50 ticks make a second.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(0.02f);
    }
    // Swims along the heading at 6 units per second.
    void Swim(const glm::vec3& heading, float seconds) {
        // The cast drops a partial step. Two seconds give 100 steps of 0.12 units, 12 units in
        // all, provided the heading has length 1. The player moves before the tick, so the rig
        // already sees the new position in that step.
        const int steps = static_cast<int>(seconds / 0.02f);
        for (int i = 0; i < steps; ++i) {
            player.transform().SetPosition(player.transform().position() + heading * (6.0f * 0.02f));
            Tick();
        }
    }
    glm::vec3 InView(const glm::vec3& point) const { return rig.camera->WorldToViewportPoint(point); }
};

TEST_F(CameraRigTest, TheMainCameraSitsOnTheRigAndLooksDownAlongPlusZ) {
    EXPECT_EQ(engine::Camera::Main(world), rig.camera);
    EXPECT_EQ(rig.camera->transform().parent(), &rig.root->transform());
    const glm::vec3 forward = rig.camera->transform().forward();
    EXPECT_GT(forward.z, 0.0f);
    EXPECT_LT(forward.y, 0.0f);
    // Right after the set-up jump the player is in the middle of the picture.
    const glm::vec3 v = InView(player.transform().position());
    // Viewport coordinates put the middle of the picture at 0.5, and a positive z lies in front of
    // the camera. Height gets 0.15 of slack against 0.05 sideways, which leaves some room for
    // tuning the authored offset and pitch.
    EXPECT_NEAR(v.x, 0.5f, 0.05f);
    EXPECT_NEAR(v.y, 0.5f, 0.15f);
    EXPECT_GT(v.z, 0.0f);
}

TEST_F(CameraRigTest, FollowsTheSwimmingPlayerAndKeepsItInView) {
    rig.FollowPlayer(player);
    EXPECT_EQ(rig.observer->GetPlayer(), &player.transform());
    EXPECT_FLOAT_EQ(rig.follow->GetSmoothTime(), settings.followSmoothTime);
    const std::vector<glm::vec3> headings = {{1, 0, 0}, {0, 0, -1}, {-0.6f, 0, 0.8f}};
    for (const glm::vec3& heading : headings) {
        // The legs follow each other without a pause, so a new one begins while the rig still
        // trails from the last. That is why the player only has to stay in the middle 60 percent
        // of the picture.
        Swim(heading, 2.0f);
        const glm::vec3 v = InView(player.transform().position());
        EXPECT_GT(v.x, 0.2f);
        EXPECT_LT(v.x, 0.8f);
        EXPECT_GT(v.y, 0.2f);
        EXPECT_LT(v.y, 0.8f);
    }
    // Three seconds at rest let the lag die away, hence the much tighter bound on x.
    Tick(150);
    const glm::vec3 v = InView(player.transform().position());
    EXPECT_NEAR(v.x, 0.5f, 0.01f);
}

TEST_F(CameraRigTest, PullsBackAndWidensWithPower) {
    rig.FollowPlayer(player);
    // Two seconds for the rig to settle, so the near distance is measured at rest and not in the
    // middle of a glide.
    Tick(100);
    const float nearDistance = glm::distance(rig.camera->transform().position(), player.transform().position());
    const float nearView = rig.camera->fieldOfView;

    // The change is 50 larger than the power at which the offset tops out. The offset must then
    // equal maxOffset exactly, which shows that it is held there and not carried on past the end.
    power.ChangePower(settings.offsetMaxPower + 50);
    // Twelve seconds, since the distance and the field of view are eased towards their new values
    // and both are compared after they have arrived.
    Tick(600);
    const float farDistance = glm::distance(rig.camera->transform().position(), player.transform().position());
    EXPECT_GT(farDistance, nearDistance * 1.5f);
    EXPECT_GT(rig.camera->fieldOfView, nearView + 5.0f);
    EXPECT_EQ(rig.follow->GetOffset(), settings.maxOffset);
    // Still framed.
    const glm::vec3 v = InView(player.transform().position());
    EXPECT_NEAR(v.x, 0.5f, 0.02f);
    EXPECT_GT(v.y, 0.2f);
    EXPECT_LT(v.y, 0.8f);
}

TEST_F(CameraRigTest, FollowPlayerResumesARigStoppedByAnEarlierMatchEnd) {
    // Leaves the follower with no target and switched off. FollowPlayer must undo both, because a
    // target alone would not move a disabled component.
    rig.follow->SetTarget(nullptr);
    rig.follow->SetEnabled(false);
    rig.FollowPlayer(player);
    EXPECT_TRUE(rig.follow->enabled());
    EXPECT_EQ(rig.follow->GetTarget(), &player.transform());
}

TEST_F(CameraRigTest, SceneFadeOutGlidesFromTheLevelToThePlayer) {
    engine::GameObject& level = world.CreateObject("Level");
    rig.observer->SetPlayer(&player.transform());
    rig.observer->FocusOnLevel(&level.transform());
    EXPECT_EQ(rig.follow->GetTarget(), &level.transform());
    fadeOut.Invoke();
    // Waits for the switch time plus a margin of 0.1 s, or five ticks; a switch time of 1 s would
    // give 55 ticks. Without the margin, rounding could end the wait one tick early.
    Tick(static_cast<int>((settings.switchTime + 0.1f) / 0.02f));
    EXPECT_EQ(rig.follow->GetTarget(), &player.transform());
}

TEST_F(CameraRigTest, ShakeMovesTheCameraNotTheRig) {
    rig.FollowPlayer(player);
    // The follower settles first, so that movement of the root seen later would have to come from
    // the shake.
    Tick(100);
    const glm::vec3 rigPosition = rig.root->transform().position();
    const glm::vec3 cameraLocal = rig.camera->transform().localPosition();
    shake.Invoke();
    Tick(5);
    EXPECT_NE(rig.camera->transform().localPosition(), cameraLocal);
    // The shake belongs to the camera's local pose, and the root is left to the follower. The
    // small tolerance allows for the last of the follower's easing.
    EXPECT_NEAR(glm::distance(rig.root->transform().position(), rigPosition), 0.0f, 1e-3f);
    Tick(50);
    // Exact equality is intended: the resting pose is put back from a stored value, so no rounding
    // is left over from the offsets added on the way.
    EXPECT_EQ(rig.camera->transform().localPosition(), cameraLocal);
}

} // namespace
} // namespace PondTest
