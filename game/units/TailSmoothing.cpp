/*
 * Moves each toy part of the way to its way point in x and z, in place, and writes the vector from
 * its new position to the new position of the toy ahead, or to the head for the first toy. Blocks
 * of four run in SSE and a scalar loop finishes the remainder, so the last x and z must pass from
 * one to the other.
 */
#include "game/units/TailSmoothing.h"

#include <immintrin.h>

namespace Talvik::PondRush {

void SmoothTowardsWay(const glm::vec3* way, float keep, const glm::vec3& head, std::size_t count, glm::vec3* positions,
                      float* lookX, float* lookZ, glm::vec2* points) {
    static_assert(sizeof(glm::vec2) == 2 * sizeof(float));
    if (count == 0) return;
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    const float* target = &way[0].x;
    float* current = &positions[0].x;
    const __m128 keep4 = _mm_set1_ps(keep);
    // Where the heights lie in x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3: a toy's target height is its own.
    const __m128 height0 = _mm_castsi128_ps(_mm_setr_epi32(0, -1, 0, 0));
    const __m128 height1 = _mm_castsi128_ps(_mm_setr_epi32(-1, 0, 0, -1));
    const __m128 height2 = _mm_castsi128_ps(_mm_setr_epi32(0, 0, -1, 0));
    auto next = [keep4](const float* t, float* p, __m128 height) {
        const __m128 c = _mm_loadu_ps(p);
        const __m128 goal = _mm_or_ps(_mm_andnot_ps(height, _mm_loadu_ps(t)), _mm_and_ps(height, c));
        // With keep 0.75, a coordinate at 2 with goal 6 becomes 6 + (2 - 6) * 0.75 = 3; in height
        // lanes c - goal is zero.
        const __m128 n = _mm_add_ps(goal, _mm_mul_ps(_mm_sub_ps(c, goal), keep4));
        _mm_storeu_ps(p, n);
        return n;
    };
    // The head fills all lanes, though shifted reads only the last.
    __m128 aheadX = _mm_set1_ps(head.x);
    __m128 aheadZ = _mm_set1_ps(head.z);
    // (last lane of ahead, v0, v1, v2): the values ahead of four toys.
    auto shifted = [](__m128 ahead, __m128 v) {
        const __m128 up = _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4));
        return _mm_move_ss(up, _mm_shuffle_ps(ahead, ahead, _MM_SHUFFLE(3, 3, 3, 3)));
    };
    std::size_t k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m128 n0 = next(target + 3 * k, current + 3 * k, height0);
        const __m128 n1 = next(target + 3 * k + 4, current + 3 * k + 4, height1);
        const __m128 n2 = next(target + 3 * k + 8, current + 3 * k + 8, height2);
        // x0 x1 x2 x3 and z0 z1 z2 z3.
        const __m128 x = _mm_shuffle_ps(n0, _mm_shuffle_ps(n1, n2, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 3, 0));
        // The inner shuffle gives z0 z0 z1 z1; the outer takes its lanes 0 and 2, then z2 and z3
        // from n2.
        const __m128 z = _mm_shuffle_ps(_mm_shuffle_ps(n0, n1, _MM_SHUFFLE(1, 1, 2, 2)), n2, _MM_SHUFFLE(3, 0, 2, 0));
        _mm_storeu_ps(lookX + k, _mm_sub_ps(shifted(aheadX, x), x));
        _mm_storeu_ps(lookZ + k, _mm_sub_ps(shifted(aheadZ, z), z));
        // Interleaving gives x0 z0 x1 z1 here and x2 z2 x3 z3 below, matching two packed vec2
        // each.
        _mm_storeu_ps(&points[k].x, _mm_unpacklo_ps(x, z));
        _mm_storeu_ps(&points[k + 2].x, _mm_unpackhi_ps(x, z));
        aheadX = x;
        aheadZ = z;
    }
    // Lane 3 is the last block's fourth toy, or still the head when count is below 4.
    float lastX = _mm_cvtss_f32(_mm_shuffle_ps(aheadX, aheadX, _MM_SHUFFLE(3, 3, 3, 3)));
    float lastZ = _mm_cvtss_f32(_mm_shuffle_ps(aheadZ, aheadZ, _MM_SHUFFLE(3, 3, 3, 3)));
    for (; k < count; ++k) {
        glm::vec3& p = positions[k];
        const float x = way[k].x + (p.x - way[k].x) * keep;
        const float y = p.y + (p.y - p.y) * keep;
        const float z = way[k].z + (p.z - way[k].z) * keep;
        p = glm::vec3(x, y, z);
        lookX[k] = lastX - x;
        lookZ[k] = lastZ - z;
        points[k] = glm::vec2(x, z);
        lastX = x;
        lastZ = z;
    }
}

} // namespace Talvik::PondRush
