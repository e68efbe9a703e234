// The camera's viewport projection in the left-handed frame, and which camera is the main one.
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using engine::Camera;

// Gives each test a fresh world on a manual clock, so no camera from another test can be found as
// the main one.
class CameraFixture : public ::testing::Test {
protected:
    engine::World world{1, std::make_shared<engine::ManualClock>()};
    // Puts each camera on an object of its own. The pixel size sets the aspect ratio as well as
    // the range of WorldToScreenPoint, so the edge tests depend on 1280 by 720.
    Camera& MakeCamera(const glm::vec3& position, float yawDegrees, float depth = 0.0f) {
        auto& o = world.CreateObject("Camera");
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
        auto& c = o.AddComponent<Camera>();
        c.depth = depth;
        c.SetPixelSize(1280, 720);
        return c;
    }
};

struct ViewCase {
    const char* what;
    float yaw;
    glm::vec3 point;
    glm::vec3 expected; // NaN component: only the sign test below applies
};

// Viewport x and y are 0.5 at the centre, and z is the signed distance along the view direction,
// so a point behind the camera gives a negative z.
TEST_F(CameraFixture, ViewportFollowsTheLeftHandedFrame) {
    const ViewCase cases[] = {
        {"straight ahead along +z", 0.0f, {0, 0, 10}, {0.5f, 0.5f, 10.0f}},
        {"yaw 90 looks along +x", 90.0f, {7, 0, 0}, {0.5f, 0.5f, 7.0f}},
        {"behind has negative depth", 0.0f, {0, 0, -4}, {0.5f, 0.5f, -4.0f}},
    };
    for (const auto& c : cases) {
        auto& cam = MakeCamera({0, 0, 0}, c.yaw);
        const glm::vec3 v = cam.WorldToViewportPoint(c.point);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.what;
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.what;
        // This destroys the camera that cam refers to, so it has to stay the last use in the loop.
        world.DestroyImmediate(cam.gameObject());
    }
}

// The centred points of the test above would also pass in a mirrored view; these off-centre ones
// would not.
TEST_F(CameraFixture, PlusXShowsOnTheRightAndPlusYAtTheTop) {
    auto& cam = MakeCamera({0, 0, 0}, 0.0f);
    EXPECT_GT(cam.WorldToViewportPoint({1, 0, 10}).x, 0.5f);
    EXPECT_LT(cam.WorldToViewportPoint({-1, 0, 10}).x, 0.5f);
    EXPECT_GT(cam.WorldToViewportPoint({0, 1, 10}).y, 0.5f);
}

TEST_F(CameraFixture, TheEdgeOfTheVerticalFieldOfViewMapsToTheViewportEdge) {
    auto& cam = MakeCamera({0, 0, 0}, 0.0f);
    cam.fieldOfView = 90.0f;
    // At 90 degrees the top edge at depth d is at height d; the right edge at d x aspect.
    EXPECT_NEAR(cam.WorldToViewportPoint({0, 10, 10}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(cam.WorldToViewportPoint({10 * cam.aspect, 0, 10}).x, 1.0f, 1e-4f);
    // Screen coordinates are the viewport ones times the pixel size, with y growing upward: the
    // top right corner is (1280, 720). The tolerance is wider because the error is scaled up too.
    const glm::vec3 s = cam.WorldToScreenPoint({10 * cam.aspect, 10, 10});
    EXPECT_NEAR(s.x, 1280.0f, 1e-2f);
    EXPECT_NEAR(s.y, 720.0f, 1e-2f);
}

TEST_F(CameraFixture, ParentScaleDoesNotDistortTheView) {
    auto& rig = world.CreateObject("Rig");
    // If the view were the plain inverse of the scaled transform, a depth of 10 would come out as
    // about 3.33.
    rig.transform().SetLocalScale(3.0f);
    auto& o = world.CreateObject("Cam", &rig.transform());
    auto& cam = o.AddComponent<Camera>();
    EXPECT_NEAR(cam.WorldToViewportPoint({0, 0, 10}).z, 10.0f, 1e-4f);
}

TEST_F(CameraFixture, MainIsTheEnabledCameraWithTheHighestDepth) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    auto& low = MakeCamera({0, 0, 0}, 0, -1.0f);
    auto& high = MakeCamera({0, 0, 0}, 0, 2.0f);
    EXPECT_EQ(Camera::Main(world), &high);
    high.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &low);
    // Enabled again first, so that the next check depends on the destruction and not on the
    // disabled state.
    high.SetEnabled(true);
    world.DestroyImmediate(high.gameObject());
    EXPECT_EQ(Camera::Main(world), &low);
    // The lookup is per world: the camera still alive in the first world must not be found from
    // this one.
    engine::World other{2, std::make_shared<engine::ManualClock>()};
    EXPECT_EQ(Camera::Main(other), nullptr);
}

// The second world may be placed at the address of the first, so an entry left behind under that
// address would be found here.
TEST(CameraLifetime, AWorldThatGoesAwayTakesItsCamerasWithIt) {
    {
        engine::World temporary{1, std::make_shared<engine::ManualClock>()};
        temporary.CreateObject("Cam").AddComponent<Camera>();
    }
    engine::World world{1, std::make_shared<engine::ManualClock>()};
    EXPECT_EQ(Camera::Main(world), nullptr);
}

} // namespace
