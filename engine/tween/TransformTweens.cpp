/*
 * Builds tweens that move, scale and turn a transform, and finds them again by that transform.
 * Each builder gives the world's TweenManager a getter and a setter that capture a pointer to the
 * transform, then passes the new tween through Bind, which sets its target and its link. The
 * target is what the kill, complete and query functions at the end search for. The link ends the
 * tween once the object is gone, and the captured pointer relies on that, so a new builder needs
 * Bind too.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine::tweens {
namespace {

// The setters return a reference to the local parameter, so the handle is copied out by value; the
// copy still names the same tween.
Tween Bind(Tween tween, Transform& transform) {
    return tween.SetTarget(&transform).SetLink(transform.gameObject().Life());
}

} // namespace

TweenManager& ManagerOf(const Transform& transform) { return transform.gameObject().world().Get<TweenManager>(); }

Tween LocalMove(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return Bind(ManagerOf(transform).To([t] { return t->localPosition(); },
                                        [t](const glm::vec3& v) { t->SetLocalPosition(v); }, end, duration),
                transform);
}

namespace {
Tween LocalMoveAxis(Transform& transform, int axis, float end, float duration) {
    Transform* t = &transform;
    return Bind(ManagerOf(transform).To([t, axis] { return t->localPosition()[axis]; },
                                        [t, axis](float v) {
                                            // Reads the whole position back at every step and
                                            // replaces one component, so tweens running on the
                                            // other axes keep their effect. At (1, 2, 3) with axis
                                            // 1 and v = 5 it writes (1, 5, 3).
                                            glm::vec3 p = t->localPosition();
                                            p[axis] = v;
                                            t->SetLocalPosition(p);
                                        },
                                        end, duration),
                transform);
}
} // namespace

Tween LocalMoveX(Transform& transform, float end, float duration) { return LocalMoveAxis(transform, 0, end, duration); }
Tween LocalMoveY(Transform& transform, float end, float duration) { return LocalMoveAxis(transform, 1, end, duration); }
Tween LocalMoveZ(Transform& transform, float end, float duration) { return LocalMoveAxis(transform, 2, end, duration); }

// Start and end are both world positions, so a parent that moves meanwhile does not shift the
// path.
Tween Move(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return Bind(ManagerOf(transform).To([t] { return t->position(); }, [t](const glm::vec3& v) { t->SetPosition(v); },
                                        end, duration),
                transform);
}

Tween Scale(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return Bind(ManagerOf(transform).To([t] { return t->localScale(); },
                                        [t](const glm::vec3& v) { t->SetLocalScale(v); }, end, duration),
                transform);
}

// One end value for all three axes: from (1, 2, 1) to 2, x and z grow while y stays.
Tween Scale(Transform& transform, float end, float duration) { return Scale(transform, glm::vec3(end), duration); }

Tween LocalRotate(Transform& transform, const glm::vec3& endEuler, float duration, TweenManager::RotateMode mode) {
    Transform* t = &transform;
    return Bind(ManagerOf(transform).ToEuler([t] { return t->localEulerAngles(); },
                                             [t](const glm::vec3& v) { t->SetLocalEulerAngles(v); }, endEuler,
                                             duration, mode),
                transform);
}

Tween LocalRotateQuaternion(Transform& transform, const glm::quat& end, float duration) {
    Transform* t = &transform;
    return Bind(ManagerOf(transform).ToRotation([t] { return t->localRotation(); },
                                                [t](const glm::quat& q) { t->SetLocalRotation(q); }, end, duration),
                transform);
}

// These only look the manager up: a world with no tweens has nothing to kill (and a world being
// torn down must not make a new service).
int KillTweens(Transform& transform, bool complete) {
    TweenManager* m = transform.gameObject().world().Find<TweenManager>();
    return m != nullptr ? m->KillTweensOf(&transform, complete) : 0;
}
int CompleteTweens(Transform& transform) {
    TweenManager* m = transform.gameObject().world().Find<TweenManager>();
    return m != nullptr ? m->CompleteTweensOf(&transform) : 0;
}
bool IsTweening(const Transform& transform) {
    const TweenManager* m = transform.gameObject().world().Find<TweenManager>();
    return m != nullptr && m->IsTweening(&transform);
}

} // namespace engine::tweens
