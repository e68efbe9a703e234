/*
 * Drives engine animators through the game's own interfaces and checks the state that results.
 * Each object gets an animator with a controller from the shared library and a link component;
 * triggers, the agent animator's calls and the speed and rebind calls then go through the link.
 * Triggers show up in the state after a world step, a rebind at once.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/look/AnimatorLink.h"
#include "game/look/AnimatorSpeed.h"
#include "game/match/DeathMatchAgentAnimator.h"

#include <gtest/gtest.h>

namespace {

using namespace Talvik;

class AnimatorLinkTest : public ::testing::Test {
protected:
    engine::Animator& Make(engine::GameObject& o, const char* controller) {
        auto& animator = o.AddComponent<engine::Animator>();
        animator.controller = library.Controller(controller);
        o.AddComponent<Animations::AnimatorLink>();
        return animator;
    }

    // Declared before the world so that it is destroyed after it, as the animators take their
    // controllers from here.
    engine::AnimationLibrary library = engine::AnimationLibrary::Load();
    engine::World world;
};

TEST_F(AnimatorLinkTest, ScreensBodiesAndAmbientMotionReachTheEngineAnimator) {
    engine::GameObject& panel = world.CreateObject("panel");
    engine::GameObject& body = world.CreateObject("body");
    engine::Animator* panelAnimator = nullptr;
    engine::Animator* bodyAnimator = nullptr;
    {
        engine::World::BuildScope scope(world);
        panelAnimator = &Make(panel, "UiElement");
        bodyAnimator = &Make(body, "UnitBody");
    }
    ITriggerAnimator* trigger = panel.GetComponent<ITriggerAnimator>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsReady());
    EXPECT_EQ(&trigger->animatedObject(), &panel);
    trigger->SetTrigger("Appear");
    world.Step(0.05f);
    EXPECT_EQ(panelAnimator->CurrentState(), "Appear");

    auto& agentAnimator = world.CreateObject("unit").AddComponent<PondRush::DeathMatchAgentAnimator>();
    // The agent animator sits on a separate object and has to be given the body before it can
    // drive it.
    agentAnimator.SetBody(body);
    agentAnimator.OnUpclose(true);
    world.Step(0.05f);
    EXPECT_EQ(bodyAnimator->CurrentState(), "UpClose");

    // Warm-up: back to the entry state, then played on at once.
    Animations::IAnimationController* controller = panel.GetComponent<Animations::IAnimationController>();
    controller->SetSpeed(2.0f);
    controller->Rebind();
    // Read without a step in between: the rebind itself has to bring the entry state back.
    EXPECT_EQ(panelAnimator->CurrentState(), "Shown");
    controller->SetFloat("missing", 1.0f); // logged, harmless
    // Deactivating the object is enough to make the link report that it is not ready.
    panel.SetActive(false);
    EXPECT_FALSE(trigger->IsReady());
}

} // namespace
