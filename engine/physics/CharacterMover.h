#pragma once
// A unit's body: a vertical capsule that, seen from above, is a circle in the water plane. Move slides
// it along walls and stops it against other movers; movers never push each other. The height is kept
// as set: only the x and z of a motion are used.
// A wall is a non-trigger box or sphere that rises above the mover's centre and starts below its top;
// lower shapes (a flat water box under the unit) are swum over. A mover placed inside a wall is pushed
// out at its next move.
//
// Hits are reported after the move has been applied, once per collider and Move call, first to the
// hit callback, then to every live IControllerHitListener on the mover's object.
// The world radius is radius() times the larger of |scale.x| and |scale.z| of the object.
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerHit.h"

#include <algorithm>
#include <functional>

namespace engine {

enum CollisionFlags : unsigned { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

class CharacterMover : public Cloneable<CharacterMover, Collider> {
public:
    using HitCallback = std::function<void(const ControllerHit&)>;

    explicit CharacterMover(float radius = 0.5f, float height = 2.0f);
    // Copies the shape, never the callback (it would point at the original's owner).
    CharacterMover(const CharacterMover& other);

    float radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }
    float height() const { return _height; }
    void SetHeight(float height) {
        _height = height;
        ShapeChanged();
    }
    // Gap kept between the mover and what it stops against.
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float skin) { _skinWidth = skin; }

    float worldRadius() const;
    // worldRadius and worldHalfHeight for the absolute value of the object's scale, read once by
    // callers that want both.
    float worldRadiusAt(const glm::vec3& absScale) const { return _radius * std::max(absScale.x, absScale.z); }
    float worldHalfHeightAt(float absScaleY) const { return 0.5f * std::max(_height, 2.0f * _radius) * absScaleY; }
    // Lowest and highest world y of the capsule.
    float worldBottom() const;
    float worldTop() const;
    // Half the world height: the bottom and the top lie this far below and above the world centre.
    float worldHalfHeight() const;

    // The collider is the component itself: a disabled mover neither moves nor blocks anyone.
    bool colliderEnabled() const { return enabled(); }
    void SetColliderEnabled(bool enabled) { SetEnabled(enabled); }

    // Moves by motion (x and z; y is ignored). Does nothing while the collider is disabled or the
    // object inactive. Without a PhysicsWorld the move is applied unobstructed.
    CollisionFlags Move(const glm::vec3& motion);

    // The water is flat: a mover always stands on it.
    bool isGrounded() const { return true; }
    CollisionFlags collisionFlags() const { return _flags; }
    // Horizontal displacement of the last Move call.
    const glm::vec3& lastMotion() const { return _lastMotion; }

    void SetHitCallback(HitCallback callback) { _onHit = std::move(callback); }

private:
    friend class PhysicsWorld;

    float _radius;
    float _height;
    float _skinWidth = 0.01f;
    CollisionFlags _flags = CollisionNone;
    glm::vec3 _lastMotion{0.0f};
    HitCallback _onHit;
};

} // namespace engine
