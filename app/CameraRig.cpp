/*
 * Reads the camera settings from JSON, builds the camera rig from them and switches that rig
 * between the level overview and the player. Settings start from the built-in defaults and are
 * overwritten section by section, with a ContentError for a value out of range. The root object
 * carries the follow, turn, observer and power-offset components, and the camera with its shake
 * sits on a child. After the build, ShowLevel and FollowPlayer steer the rig mostly through the
 * observer, and FollowPlayer also binds the unit's power to the two power-driven components.
 */
#include "app/CameraRig.h"

#include "app/GameAssets.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/TimerBehaviour.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/units/CameraController.h"
#include "game/units/CameraFOVDMPower.h"
#include "game/units/CameraSmoothFollowDMPower.h"
#include "game/units/SceneCameraObserver.h"
#include "game/units/SmoothFollow.h"
#include "game/units/SmoothRotate.h"

#include <cmath>

namespace pond {
namespace {

namespace PR = Talvik::PondRush;

// Leaves out untouched when the key is absent, which is how the defaults survive a partial file.
void ReadVec3(const engine::JsonView& group, const std::string& key, glm::vec3& out) {
    if (group.Has(key)) out = group[key].AsVec3();
}

// The minimum itself is accepted. The finite check is needed because NaN compares false with
// everything and would slip past "value < minimum". Failing on group[key] ties the error to the
// field.
void RequireAtLeast(const engine::JsonView& group, const std::string& key, float value, float minimum,
                    const std::string& what) {
    if (!std::isfinite(value) || value < minimum) group[key].Fail(what);
}

// The strict version: the minimum itself is rejected, as for smoothing times, where 0 is not
// allowed.
void RequireAbove(const engine::JsonView& group, const std::string& key, float value, float minimum,
                  const std::string& what) {
    if (!std::isfinite(value) || value <= minimum) group[key].Fail(what);
}

// A field of view must leave a usable perspective: more than 1 and less than 170 degrees.
void RequireFieldOfView(const engine::JsonView& group, const std::string& key, float value) {
    // Both ends are excluded, so 1 and 170 fail while 1.5 and 169 pass.
    if (!std::isfinite(value) || value <= 1.0f || value >= 170.0f)
        group[key].Fail("must be a field of view between 1 and 170 degrees");
}

} // namespace

CameraRigSettings CameraRigSettings::FromJson(const engine::JsonView& root) {
    CameraRigSettings s;
    if (!root.isObject()) root.Fail("must be an object");

    if (root.Has("playerView")) {
        engine::JsonView v = root["playerView"];
        ReadVec3(v, "offset", s.playerOffset);
        ReadVec3(v, "eulers", s.playerEulers);
    }
    if (root.Has("levelView")) ReadVec3(root["levelView"], "offset", s.levelOffset);

    if (root.Has("smoothing")) {
        engine::JsonView v = root["smoothing"];
        s.focusSmoothTime = v.Float("focusSmoothTime", s.focusSmoothTime);
        s.followSmoothTime = v.Float("followSmoothTime", s.followSmoothTime);
        s.switchTime = v.Float("switchTime", s.switchTime);
        s.rotateSmoothFactor = v.Float("rotateSmoothFactor", s.rotateSmoothFactor);
        // Checks run on the merged values after the section is read, so a key left out is checked
        // with its default.
        RequireAbove(v, "focusSmoothTime", s.focusSmoothTime, 0.0f, "must be more than 0 seconds");
        RequireAbove(v, "followSmoothTime", s.followSmoothTime, 0.0f, "must be more than 0 seconds");
        RequireAtLeast(v, "switchTime", s.switchTime, 0.0f, "must be 0 or more seconds");
        RequireAbove(v, "rotateSmoothFactor", s.rotateSmoothFactor, 0.0f, "must be more than 0 turns per second");
    }

    if (root.Has("distanceByPower")) {
        engine::JsonView v = root["distanceByPower"];
        ReadVec3(v, "maxOffset", s.maxOffset);
        s.offsetMaxPower = v.Int("maxPower", s.offsetMaxPower);
        if (v.Has("curve")) s.offsetCurve = v["curve"].AsCurve();
        if (s.offsetMaxPower < 1) v["maxPower"].Fail("must be at least 1");
    }

    if (root.Has("fieldOfViewByPower")) {
        engine::JsonView v = root["fieldOfViewByPower"];
        s.minFieldOfView = v.Float("min", s.minFieldOfView);
        s.maxFieldOfView = v.Float("max", s.maxFieldOfView);
        s.fieldOfViewSpeed = v.Float("speed", s.fieldOfViewSpeed);
        s.fieldOfViewMaxPower = v.Int("maxPower", s.fieldOfViewMaxPower);
        RequireFieldOfView(v, "min", s.minFieldOfView);
        RequireFieldOfView(v, "max", s.maxFieldOfView);
        RequireAtLeast(v, "speed", s.fieldOfViewSpeed, 0.0f, "must be 0 or more");
        if (s.fieldOfViewMaxPower < 1) v["maxPower"].Fail("must be at least 1");
    }

    if (root.Has("clipPlanes")) {
        engine::JsonView v = root["clipPlanes"];
        s.nearClipPlane = v.Float("near", s.nearClipPlane);
        s.farClipPlane = v.Float("far", s.farClipPlane);
        RequireAbove(v, "near", s.nearClipPlane, 0.0f, "must be more than 0");
        // The far plane is compared with the near plane just read, not with a constant. A file
        // that sets near to 500 and leaves far out fails here, because the default far plane is
        // 400.
        RequireAbove(v, "far", s.farClipPlane, s.nearClipPlane, "must be beyond the near plane");
    }

    if (root.Has("shake")) {
        engine::JsonView v = root["shake"];
        s.shakeMagnitude = v.Float("magnitude", s.shakeMagnitude);
        s.shakeRoughness = v.Float("roughness", s.shakeRoughness);
        s.shakeFadeIn = v.Float("fadeIn", s.shakeFadeIn);
        s.shakeFadeOut = v.Float("fadeOut", s.shakeFadeOut);
        ReadVec3(v, "positionInfluence", s.shakePositionInfluence);
        ReadVec3(v, "rotationInfluence", s.shakeRotationInfluence);
        RequireAtLeast(v, "magnitude", s.shakeMagnitude, 0.0f, "must be 0 or more");
        RequireAtLeast(v, "roughness", s.shakeRoughness, 0.0f, "must be 0 or more");
        RequireAtLeast(v, "fadeIn", s.shakeFadeIn, 0.0f, "must be 0 or more seconds");
        RequireAtLeast(v, "fadeOut", s.shakeFadeOut, 0.0f, "must be 0 or more seconds");
    }
    return s;
}

CameraRigSettings CameraRigSettings::Load(const std::string& relativePath) {
    try {
        engine::ContentFile file = engine::ContentFile::Load(relativePath);
        return FromJson(file.root());
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string("CameraRig: ") + e.what() + "; using the built-in camera settings");
        // The partly filled settings are lost with the exception, so one bad field also resets the
        // good ones.
        return {};
    }
}

// Each part is checked for null, so a rig with some parts left out still works. A player without a
// DeathMatchAgentPower passes null on to the power-driven components.
void CameraRig::FollowPlayer(engine::GameObject& player) const {
    auto* power = player.GetComponent<PR::DeathMatchAgentPower>();
    if (observer != nullptr) {
        observer->SetPlayer(&player.transform());
        // A match started before the timed glide after the fade: go to the player now, and for good.
        if (switchTimer != nullptr && switchTimer->IsTicking()) {
            // The timer is stopped before the focus moves, so the pending glide cannot fire later
            // in the match.
            switchTimer->StopTimer();
            observer->FocusOnPlayer();
        } else if (follow != nullptr && follow->GetTarget() != &player.transform()) {
            // Reached when no timed glide is pending. A rig that already targets this player is
            // not focused again; one that targets another unit, or nothing, is.
            observer->FocusOnPlayer();
        }
        observer->FollowPlayer();
    }
    // The follow component may have been switched off before the match; without this the rig would
    // stay where it is.
    if (follow != nullptr && !follow->enabled()) follow->SetEnabled(true);
    if (offsetByPower != nullptr) offsetByPower->SetUnitPower(power);
    if (fieldOfViewByPower != nullptr) fieldOfViewByPower->SetUnitPower(power);
}

// The player is handed over before the level is focused, so the observer already knows the unit
// when the later glide starts. The power components are left alone until FollowPlayer.
void CameraRig::ShowLevel(engine::Transform& level, engine::GameObject& player) const {
    if (observer == nullptr) return;
    observer->SetPlayer(&player.transform());
    observer->FocusOnLevel(&level);
}

CameraRig BuildCameraRig(engine::World& world, GameAssets& assets) {
    // The two channels are passed as pointers into the assets, so the assets must outlive the rig.
    return BuildCameraRig(world, CameraRigSettings::Load(), &assets.sceneFadeOutEvent, &assets.cameraShakeEvent);
}

CameraRig BuildCameraRig(engine::World& world, const CameraRigSettings& s, Talvik::ScriptableEvent* sceneFadeOut,
                         Talvik::ScriptableEvent* shakeEvent) {
    engine::World::BuildScope scope(world);
    CameraRig rig;
    rig.root = &world.CreateObject("CameraRig");
    engine::Transform& root = rig.root->transform();
    // The root starts at the same angles that the rotate component gets as its target, so there is
    // no turn to play at the start.
    root.SetLocalEulerAngles(s.playerEulers);

    rig.follow = &rig.root->AddComponent<PR::SmoothFollow>();
    // The same playerOffset goes to the follow component, the observer and the low end of the
    // power offset. Change all three together, or they will disagree about where the player view
    // is.
    rig.follow->SetOffset(s.playerOffset);
    rig.follow->SetSmoothTime(s.followSmoothTime);

    rig.rotate = &rig.root->AddComponent<PR::SmoothRotate>();
    rig.rotate->targetEulers = s.playerEulers;
    rig.rotate->smoothFactor = s.rotateSmoothFactor;

    rig.switchTimer = &rig.root->AddComponent<Talvik::TimerBehaviour>();
    // Added switched off, so that it does not count from the moment the rig is built; the observer
    // gets it below along with switchTime.
    rig.switchTimer->SetEnabled(false);

    rig.observer = &rig.root->AddComponent<PR::SceneCameraObserver>();
    rig.observer->camSmoothFollow = rig.follow;
    rig.observer->camSmoothRotate = rig.rotate;
    rig.observer->levelOffset = s.levelOffset;
    rig.observer->focusSmoothTime = s.focusSmoothTime;
    rig.observer->playerOffset = s.playerOffset;
    rig.observer->playerEulers = s.playerEulers;
    rig.observer->followSmoothTime = s.followSmoothTime;
    rig.observer->switchTime = s.switchTime;
    rig.observer->timer = rig.switchTimer;
    rig.observer->onSceneFadeOut = sceneFadeOut;

    rig.offsetByPower = &rig.root->AddComponent<PR::CameraSmoothFollowDMPower>();
    rig.offsetByPower->smoothFollow = rig.follow;
    rig.offsetByPower->minOffset = s.playerOffset;
    rig.offsetByPower->maxOffset = s.maxOffset;
    rig.offsetByPower->maxPower = s.offsetMaxPower;
    rig.offsetByPower->valueCurve = s.offsetCurve;

    // The camera has its own object below the root, so the shake works on a different transform
    // from the one that follows and turns.
    engine::GameObject& cameraObject = world.CreateObject("Main Camera", &root);
    rig.camera = &cameraObject.AddComponent<engine::Camera>();
    // Starts at the low end of the range given to the power component below, so the view does not
    // jump when that component takes over at low power.
    rig.camera->fieldOfView = s.minFieldOfView;
    rig.camera->nearClipPlane = s.nearClipPlane;
    rig.camera->farClipPlane = s.farClipPlane;

    rig.fieldOfViewByPower = &rig.root->AddComponent<PR::CameraFOVDMPower>();
    // This component needs the camera, which is why it is added after the camera object although
    // it lives on the root.
    rig.fieldOfViewByPower->SetCamera(rig.camera);
    rig.fieldOfViewByPower->minFieldOfView = s.minFieldOfView;
    rig.fieldOfViewByPower->maxFieldOfView = s.maxFieldOfView;
    rig.fieldOfViewByPower->valueSpeed = s.fieldOfViewSpeed;
    rig.fieldOfViewByPower->maxPower = s.fieldOfViewMaxPower;

    rig.shake = &cameraObject.AddComponent<PR::CameraController>();
    rig.shake->shakeEvent = shakeEvent;
    rig.shake->magnitude = s.shakeMagnitude;
    rig.shake->roughness = s.shakeRoughness;
    rig.shake->fadeIn = s.shakeFadeIn;
    rig.shake->fadeOut = s.shakeFadeOut;
    rig.shake->positionInfluence = s.shakePositionInfluence;
    rig.shake->rotationInfluence = s.shakeRotationInfluence;
    return rig;
}

} // namespace pond
