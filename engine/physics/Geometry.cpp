/*
 * Works out how far a circle can move before it meets a circle or box seen from above, and where a
 * 3D ray first enters a shape. Boxes are solved in their own axes, one axis at a time, and the
 * normal is turned back afterwards. Both sweeps first settle shapes already in touch, then give t
 * as a fraction of the motion d, while the ray tests give t as a distance because their direction
 * has unit length. A result without a hit keeps its zero t and normal.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::physics_detail {

Footprint BoxFootprint(const glm::vec3& centre, const glm::quat& rot, const glm::vec3& h) {
    Footprint f;
    f.box = true;
    const glm::vec3 ax = rot * glm::vec3(1, 0, 0), ay = rot * glm::vec3(0, 1, 0), az = rot * glm::vec3(0, 0, 1);
    glm::vec2 fwd(az.x, az.z);
    if (glm::dot(fwd, fwd) > 1e-8f) {
        fwd = glm::normalize(fwd);
    } else {
        // A vertical forward axis has no direction in the plane, so the yaw comes from the right
        // axis. Turning that by 90 degrees makes u below equal to right again: right (1, 0) gives
        // v (0, 1) and u (1, 0).
        glm::vec2 right(ax.x, ax.z);
        right = glm::dot(right, right) > 1e-8f ? glm::normalize(right) : glm::vec2(1, 0);
        fwd = glm::vec2(-right.y, right.x);
    }
    f.v = fwd;
    f.u = glm::vec2(fwd.y, -fwd.x);
    f.c = Flat(centre);
    f.half = glm::vec2(h.x, h.z);
    // Each half extent counts by the vertical share of its turned axis: a box tilted 45 degrees
    // about x with h.y and h.z of 1 reaches about 1.41 up and down.
    const float yExt = std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y + std::fabs(az.y) * h.z;
    f.yMin = centre.y - yExt;
    f.yMax = centre.y + yExt;
    f.y = centre.y;
    const glm::vec2 ext = glm::abs(f.u) * f.half.x + glm::abs(f.v) * f.half.y;
    f.aabb = {f.c - ext, f.c + ext};
    return f;
}

Separation Separate(const Footprint& f, const glm::vec2& p) {
    if (!f.box) {
        const glm::vec2 m = p - f.c;
        const float len = glm::length(m);
        // A point on the circle's centre has no direction of its own, so a fixed one is used
        // instead of dividing by zero.
        return {len - f.r, len > 1e-6f ? m / len : glm::vec2(1, 0)};
    }
    const glm::vec2 d = p - f.c;
    const glm::vec2 local(glm::dot(d, f.u), glm::dot(d, f.v));
    // Clamping finds the nearest point of the box, so delta vanishes for a point inside. With half
    // (2, 1), local (5, 5) clamps to (2, 1), which leaves delta (3, 4) and distance 5.
    const glm::vec2 clamped = glm::clamp(local, -f.half, f.half);
    const glm::vec2 delta = local - clamped;
    const float len = glm::length(delta);
    glm::vec2 n;
    float dist;
    if (len > 1e-6f) {
        n = delta / len;
        dist = len;
    } else {
        // Inside, the nearest face gives the shortest way out. With half (2, 1) and local (1.5,
        // 0), px is 0.5 and pz is 1, so the normal is +u and the distance -0.5.
        const float px = f.half.x - std::fabs(local.x), pz = f.half.y - std::fabs(local.y);
        if (px < pz) {
            n = glm::vec2(local.x < 0.0f ? -1.0f : 1.0f, 0.0f);
            dist = -px;
        } else {
            n = glm::vec2(0.0f, local.y < 0.0f ? -1.0f : 1.0f);
            dist = -pz;
        }
    }
    return {dist, n.x * f.u + n.y * f.v};
}

bool Inwards(const glm::vec2& d, const glm::vec2& n) {
    // The limit scales with the length of d, so it stands for the same angle in short and long
    // motions, and a zero motion is never inwards.
    return glm::dot(d, n) < -1.0e-4f * std::sqrt(glm::dot(d, d));
}

// Circle of radius R starting at p moving by d against a circle (c, r): ray against the sum.
Sweep SweepCircle(const glm::vec2& p, const glm::vec2& d, float R, const glm::vec2& c, float r) {
    Sweep s;
    const float rs = R + r;
    const glm::vec2 m = p - c;
    const float mm = glm::dot(m, m);
    const float b = glm::dot(m, d);
    if (mm <= (rs + kTouch) * (rs + kTouch)) {
        // Touching or overlapping already: blocked only when moving inwards (not when sliding along).
        const glm::vec2 n = mm > 1e-12f ? m / std::sqrt(mm) : -glm::normalize(d);
        if (Inwards(d, n)) {
            s.hit = true;
            s.normal = n;
        }
        return s;
    }
    if (b >= 0.0f) return s;
    const float a = glm::dot(d, d);
    if (a <= 0.0f) return s;
    // Solves for the first t at which the centres are rs apart. With p (0, 0), d (10, 0), R 0.5, c
    // (5, 0) and r 1, disc is 225 and t is 0.35: the centre stops at x = 3.5, which is rs short of
    // c.
    const float disc = b * b - a * (mm - rs * rs);
    if (disc < 0.0f) return s;
    const float t = (-b - std::sqrt(disc)) / a;
    if (t > 1.0f) return s;
    s.hit = true;
    s.t = std::max(t, 0.0f);
    s.normal = glm::normalize(p + d * s.t - c);
    return s;
}

// Circle of radius R against a footprint box: ray against the box grown by R with rounded corners.
Sweep SweepBox(const glm::vec2& p, const glm::vec2& d, float R, const Footprint& f) {
    Sweep s;
    const Separation sep = Separate(f, p);
    // Must come before the test below, which would clamp a start in contact to t = 0 and so block
    // a circle that slides along the wall or leaves it.
    if (sep.distance <= R + kTouch) {
        if (Inwards(d, sep.normal)) {
            s.hit = true;
            s.normal = sep.normal;
        }
        return s;
    }
    const glm::vec2 rel = p - f.c;
    const glm::vec2 o(glm::dot(rel, f.u), glm::dot(rel, f.v));
    const glm::vec2 dl(glm::dot(d, f.u), glm::dot(d, f.v));
    const glm::vec2 e = f.half + glm::vec2(R);
    float tEnter = -1e30f, tExit = 1e30f;
    int axis = -1;
    for (int i = 0; i < 2; ++i) {
        // Motion parallel to this pair of faces can't be divided by; it can hit only if it already
        // runs between them.
        if (std::fabs(dl[i]) < 1e-12f) {
            if (std::fabs(o[i]) > e[i]) return s;
            continue;
        }
        float t0 = (-e[i] - o[i]) / dl[i], t1 = (e[i] - o[i]) / dl[i];
        if (t0 > t1) std::swap(t0, t1);
        // The path is in the grown box only once it is between both pairs of faces, so the latest
        // entry counts and its axis names the face that was hit.
        if (t0 > tEnter) {
            tEnter = t0;
            axis = i;
        }
        tExit = std::min(tExit, t1);
    }
    if (axis < 0 || tEnter > tExit || tEnter > 1.0f || tExit < 0.0f) return s;
    // A negative entry means the start lies in a square corner of the grown box but outside the
    // rounded outline; the corner test below then decides.
    tEnter = std::max(tEnter, 0.0f);
    const glm::vec2 q = o + dl * tEnter;
    glm::vec2 nLocal;
    float t = tEnter;
    if (std::fabs(q.x) <= f.half.x || std::fabs(q.y) <= f.half.y) {
        nLocal = glm::vec2(0.0f);
        nLocal[axis] = dl[axis] < 0.0f ? 1.0f : -1.0f;
    } else {
        const glm::vec2 corner(q.x < 0.0f ? -f.half.x : f.half.x, q.y < 0.0f ? -f.half.y : f.half.y);
        // The true outline is an arc of radius R around the box's corner, so the hit comes later
        // than on the square corner, or not at all.
        const Sweep c = SweepCircle(o, dl, R, corner, 0.0f);
        if (!c.hit) return s;
        t = c.t;
        nLocal = c.normal;
    }
    s.hit = true;
    s.t = t;
    s.normal = nLocal.x * f.u + nLocal.y * f.v;
    return s;
}

Sweep SweepFootprint(const glm::vec2& p, const glm::vec2& d, float R, const Footprint& f) {
    return f.box ? SweepBox(p, d, R, f) : SweepCircle(p, d, R, f.c, f.r);
}

bool Touches(const Footprint& f, const Footprint& mover) {
    if (!VerticalOverlap(f, mover)) return false;
    // Meeting exactly at the rim counts as touching, whereas vertical extents that only meet do
    // not overlap.
    return Separate(f, mover.c).distance <= mover.r;
}

RayResult RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
    RayResult res;
    const glm::vec3 m = o - c;
    const float cc = glm::dot(m, m) - r * r;
    if (cc <= 0.0f) return res;  // origin inside
    const float b = glm::dot(m, d);
    if (b > 0.0f) return res;
    // The quadratic's leading factor is the squared length of d and is left out, so a d that is
    // not of unit length gives a wrong t.
    const float disc = b * b - cc;
    if (disc < 0.0f) return res;
    res.t = -b - std::sqrt(disc);
    res.hit = true;
    res.normal = (o + d * res.t - c) / r;
    return res;
}

RayResult RayBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& centre, const glm::quat& rot,
                 const glm::vec3& h) {
    RayResult res;
    const glm::quat inv = glm::inverse(rot);
    const glm::vec3 lo = inv * (o - centre);
    // Rotation keeps lengths, so the t found in the box's frame is also the distance in the world.
    const glm::vec3 ld = inv * d;
    if (std::fabs(lo.x) < h.x && std::fabs(lo.y) < h.y && std::fabs(lo.z) < h.z) return res;
    float tEnter = -1e30f, tExit = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ld[i]) < 1e-12f) {
            if (std::fabs(lo[i]) > h[i]) return res;
            continue;
        }
        float t0 = (-h[i] - lo[i]) / ld[i], t1 = (h[i] - lo[i]) / ld[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            axis = i;
        }
        tExit = std::min(tExit, t1);
    }
    // A negative entry means the box lies behind the origin. An origin exactly on a face passes
    // the inside test above and can still hit at t = 0 when heading in.
    if (axis < 0 || tEnter > tExit || tEnter < 0.0f) return res;
    glm::vec3 n(0.0f);
    n[axis] = ld[axis] < 0.0f ? 1.0f : -1.0f;
    res.hit = true;
    res.t = tEnter;
    res.normal = rot * n;
    return res;
}

RayResult RayPlane(const glm::vec3& o, const glm::vec3& d, const glm::vec3& p0, const glm::quat& rot,
                   const glm::vec2& size, const glm::vec3& scale) {
    RayResult res;
    const glm::vec3 n = rot * glm::vec3(0, 1, 0);
    const float above = glm::dot(o - p0, n);
    const float denom = glm::dot(d, n);
    if (above <= 0.0f || denom >= 0.0f) return res;
    // Height above the plane divided by the descent per unit of travel: above 10 and denom -0.5
    // give t = 20.
    const float t = -above / denom;
    const glm::vec3 local = glm::inverse(rot) * (o + d * t - p0);
    if (size.x > 0.0f && std::fabs(local.x) > 0.5f * size.x * scale.x) return res;
    if (size.y > 0.0f && std::fabs(local.z) > 0.5f * size.y * scale.z) return res;
    res.hit = true;
    res.t = t;
    res.normal = n;
    return res;
}

RayResult RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float yBottom,
                     float yTop) {
    RayResult res;
    // The capsule must be at least 2r tall, or yLow would exceed yHigh and the clamp below would
    // have no valid range.
    const float yLow = yBottom + r, yHigh = yTop - r;
    // Origin inside: distance to the axis segment below the radius.
    const glm::vec3 onAxis(c.x, std::clamp(o.y, yLow, yHigh), c.z);
    if (glm::dot(o - onAxis, o - onAxis) <= r * r) return res;
    float best = 1e30f;
    glm::vec3 bestN(0.0f);
    const glm::vec2 m(o.x - c.x, o.z - c.z), dd(d.x, d.z);
    const float a = glm::dot(dd, dd);
    if (a > 1e-12f) {
        const float b = glm::dot(m, dd), cc = glm::dot(m, m) - r * r;
        const float disc = b * b - a * cc;
        if (disc >= 0.0f) {
            // The side is solved in the plane, but dd is not normalised, so t is still the
            // distance along the 3D ray. An origin straight above the capsule has this root behind
            // it and is left to the end spheres.
            const float t = (-b - std::sqrt(disc)) / a;
            const float y = o.y + d.y * t;
            if (t >= 0.0f && y >= yLow && y <= yHigh) {
                best = t;
                const glm::vec2 hp = m + dd * t;
                bestN = glm::vec3(hp.x, 0.0f, hp.y) / r;
            }
        }
    }
    for (float y : {yLow, yHigh}) {
        const RayResult s = RaySphere(o, d, glm::vec3(c.x, y, c.z), r);
        // The part of an end sphere inside the capsule can't win wrongly, since a ray from outside
        // meets the capsule's surface first.
        if (s.hit && s.t < best) {
            best = s.t;
            bestN = s.normal;
        }
    }
    if (best < 1e29f) {
        res.hit = true;
        res.t = best;
        res.normal = bestN;
    }
    return res;
}

} // namespace engine::physics_detail
