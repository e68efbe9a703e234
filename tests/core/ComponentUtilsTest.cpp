/*
 * Checks the static helpers of ComponentUtils against a real world with two root objects, A and B.
 * The small component types give the copy helper something to work on: a two-level clonable
 * hierarchy with a private field, and a type that cannot be cloned. The other tests cover
 * destroying children, setting layers and re-parenting, and look at both the result and its
 * timing, since some changes land at once and others when the frame ends.
 */
#include "game/core/ComponentUtils.h"
#include "game/core/TimerBehaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

using Talvik::ComponentUtils;
using ::testing::ElementsAre;

struct Base : engine::Cloneable<Base> {
    int shared = 0;
};
// Naming Base as the second argument makes Derived a Base as well, so a copy has to carry the
// fields of both levels.
struct Derived : engine::Cloneable<Derived, Base> {
    std::string label;
    std::vector<int> values;
    float hidden() const { return _hidden; }
    void SetHidden(float h) { _hidden = h; }

private:
    // Private, so a copy can only get it right by copying the whole object, not by assigning
    // public fields.
    float _hidden = 0.0f;
};
// Derives from Component directly, without Cloneable, and so has no way to be copied.
struct NotCopyable : engine::Component {};

class ComponentUtilsTest : public ::testing::Test {
protected:
    engine::World world;
    engine::GameObject& a = world.CreateObject("A");
    engine::GameObject& b = world.CreateObject("B");
};

TEST_F(ComponentUtilsTest, GetComponentSafeAddsOnlyWhenMissing) {
    auto& first = ComponentUtils::GetComponentSafe<Talvik::TimerBehaviour>(a);
    auto& second = ComponentUtils::GetComponentSafe<Talvik::TimerBehaviour>(a);
    EXPECT_EQ(&first, &second);
    // The transform is not listed among the components, so a single timer gives a size of 1.
    EXPECT_EQ(a.components().size(), 1u);
}

TEST_F(ComponentUtilsTest, CopyComponentCopiesTheExactTypeAndEveryField) {
    auto& original = a.AddComponent<Derived>();
    original.shared = 7;
    original.label = "duck";
    original.values = {1, 2, 3};
    original.SetHidden(2.5f);
    original.SetEnabled(false);
    // The static type is the plainest one, so the copy has to find out at run time that it holds a
    // Derived.
    const engine::Component& asBase = original;

    Base* copy = ComponentUtils::CopyComponent<Base>(asBase, b);
    ASSERT_NE(copy, nullptr);
    auto* exact = dynamic_cast<Derived*>(copy);
    ASSERT_NE(exact, nullptr) << "the runtime type, not the requested one";
    EXPECT_EQ(&exact->gameObject(), &b);
    EXPECT_EQ(exact->shared, 7);
    EXPECT_EQ(exact->label, "duck");
    EXPECT_THAT(exact->values, ElementsAre(1, 2, 3));
    EXPECT_FLOAT_EQ(exact->hidden(), 2.5f);
    EXPECT_FALSE(exact->enabled());
    EXPECT_EQ(b.GetComponent<Derived>(), exact);
}

// The copy is made first and cast afterwards. A null result therefore does not mean that the
// target object was left unchanged.
TEST_F(ComponentUtilsTest, CopyComponentAsTheWrongTypeReturnsNullButStillCopies) {
    auto& original = a.AddComponent<Base>();
    EXPECT_EQ(ComponentUtils::CopyComponent<Derived>(original, b), nullptr);
    EXPECT_NE(b.GetComponent<Base>(), nullptr);
}

TEST_F(ComponentUtilsTest, CopyComponentOfAnUncopyableTypeIsLogged) {
    // Created before the call, so that the error is logged while the capture is listening.
    engine::LogCapture capture;
    auto& original = a.AddComponent<NotCopyable>();
    EXPECT_EQ(ComponentUtils::CopyComponent(original, b), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot copy"));
    EXPECT_TRUE(b.components().empty());
}

TEST_F(ComponentUtilsTest, DestroyChildrenAtEndOfFrameOrAtOnce) {
    for (const char* n : {"c0", "c1", "c2"}) world.CreateObject(n, &a.transform());
    auto& grandchild = world.CreateObject("g", &a.transform().GetChild(1)->gameObject().transform());
    // The grandchild is gone after the step, so a plain reference could not be tested; the weak
    // one turns false instead.
    engine::WeakRef<engine::GameObject> g(&grandchild);
    ComponentUtils::DestroyChildren(a.transform());
    EXPECT_EQ(a.transform().childCount(), 3u) << "end of frame";
    // A step of zero length still reaches the end of the frame, where pending destruction is
    // carried out.
    world.Step(0.0f);
    EXPECT_EQ(a.transform().childCount(), 0u);
    EXPECT_FALSE(g);

    for (const char* n : {"d0", "d1"}) world.CreateObject(n, &b.transform());
    ComponentUtils::DestroyChildrenImmediate(b.transform());
    EXPECT_EQ(b.transform().childCount(), 0u);
    ComponentUtils::DestroyChildren(b.transform()); // no children: nothing happens
    ComponentUtils::DestroyChildrenImmediate(b.transform());
    EXPECT_FALSE(b.destroyPending());
}

TEST_F(ComponentUtilsTest, DestroyChildrenGoesFromTheLastChildToTheFirst) {
    std::vector<std::string> order;
    // Writes the object's name as it is destroyed, which turns the order of destruction into a
    // list that can be compared.
    struct Probe : engine::Component {
        std::vector<std::string>* order = nullptr;
        void OnDestroy() override { order->push_back(gameObject().name()); }
    };
    for (const char* n : {"c0", "c1", "c2"}) world.CreateObject(n, &a.transform()).AddComponent<Probe>().order = &order;
    ComponentUtils::DestroyChildrenImmediate(a.transform());
    EXPECT_THAT(order, ElementsAre("c2", "c1", "c0"));
}

TEST_F(ComponentUtilsTest, SetLayerRecursivelyReachesTheWholeHierarchy) {
    auto& c = world.CreateObject("c", &a.transform());
    auto& g = world.CreateObject("g", &c.transform());
    g.SetActive(false);
    ComponentUtils::SetLayerRecursively(a.transform(), 4);
    EXPECT_EQ(a.layer(), 4);
    EXPECT_EQ(c.layer(), 4);
    EXPECT_EQ(g.layer(), 4) << "inactive objects too";
    EXPECT_EQ(b.layer(), 0);
}

// The parent is moved, turned and scaled, so keeping the world placement needs new local values
// for all three. For b, a world scale of 1 under a parent scale of 2 means a local scale of 0.5,
// and a yaw of 45 under 90 means a local yaw of -45.
TEST_F(ComponentUtilsTest, AttachTargetToParentKeepsTheWorldPlacementOrResetsIt) {
    a.transform().SetPosition({5, 0, 0});
    a.transform().SetEulerAngles({0, 90, 0});
    a.transform().SetLocalScale(2.0f);
    b.transform().SetPosition({1, 2, 3});
    b.transform().SetEulerAngles({0, 45, 0});

    ComponentUtils::AttachTargetToParent(b.transform(), &a.transform(), false);
    EXPECT_EQ(b.transform().parent(), &a.transform());
    EXPECT_LT(glm::length(b.transform().position() - glm::vec3(1, 2, 3)), 1e-4f);
    EXPECT_NEAR(b.transform().eulerAngles().y, 45.0f, 1e-2f);
    EXPECT_LT(glm::length(b.transform().lossyScale() - glm::vec3(1)), 1e-4f);

    auto& c = world.CreateObject("c");
    c.transform().SetPosition({9, 9, 9});
    ComponentUtils::AttachTargetToParent(c.transform(), &a.transform(), true);
    EXPECT_EQ(c.transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(c.transform().localScale(), glm::vec3(1));
    EXPECT_LT(glm::length(c.transform().position() - glm::vec3(5, 0, 0)), 1e-4f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(c.transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
}

} // namespace
