/*
 * Forwards the calls of several animation interfaces to one engine animator. The forwarding calls
 * go through Target(), which settles on the animator of this very object, and they do nothing when
 * there is none.
 */
#include "game/look/AnimatorLink.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace Talvik::Animations {

// Settles the field at creation, because IsReady takes a set pointer as it stands.
void AnimatorLink::OnCreate() { Target(); }

engine::Animator* AnimatorLink::Target() {
    // A copy made from a template points at the template's animator: take this object's own.
    if (animator == nullptr || &animator->gameObject() != &gameObject())
        animator = gameObject().GetComponent<engine::Animator>();
    return animator;
}

void AnimatorLink::SetTrigger(const std::string& name) {
    if (engine::Animator* a = Target()) a->SetTrigger(name);
}

// Being const, it cannot use Target(), which stores what it finds; it looks the animator up
// without keeping it and answers false when there is none.
bool AnimatorLink::IsReady() const {
    const engine::Animator* a = animator != nullptr ? animator : gameObject().GetComponent<engine::Animator>();
    return a != nullptr && a->IsReady();
}

void AnimatorLink::SetBool(const std::string& name, bool value) {
    if (engine::Animator* a = Target()) a->SetBool(name, value);
}

void AnimatorLink::SetSpeed(float speed) {
    if (engine::Animator* a = Target()) a->speed = speed;
}

void AnimatorLink::Rebind() {
    if (engine::Animator* a = Target()) a->Reset();
}

void AnimatorLink::Update(float seconds) {
    if (engine::Animator* a = Target()) a->Update(seconds);
}

void AnimatorLink::SetFloat(const std::string& name, float value) {
    if (engine::Animator* a = Target()) a->SetFloat(name, value);
}

} // namespace Talvik::Animations
