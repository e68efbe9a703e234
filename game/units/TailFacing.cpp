#include "game/units/TailFacing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <immintrin.h>

namespace Talvik::PondRush {

bool TailFacing(float lookX, float lookZ, glm::quat& rotation) {
    // Toys lie on the water, so facing the point ahead is a turn about the vertical axis, built from
    // the half angle directly. Straight up or down has no heading.
    const float flat = lookX * lookX + lookZ * lookZ;
    if (!(flat > kMinTailDirectionSqr)) return false;
    const float inverseLength = 1.0f / std::sqrt(flat);
    const float cosine = lookZ * inverseLength;
    const float halfCos = std::sqrt(std::max(0.0f, (1.0f + cosine) * 0.5f));
    float halfSin = std::sqrt(std::max(0.0f, (1.0f - cosine) * 0.5f));
    if (lookX < 0.0f) halfSin = -halfSin;
    rotation = glm::quat(halfCos, 0.0f, halfSin, 0.0f);
    return true;
}

// The lanes are stored as whole quaternions.
static_assert(sizeof(glm::quat) == 4 * sizeof(float));
static_assert(offsetof(glm::quat, x) == 0 && offsetof(glm::quat, w) == 3 * sizeof(float));

void TailFacings(const float* lookX, const float* lookZ, std::size_t n, glm::quat* rotations) {
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 minSqr = _mm_set1_ps(kMinTailDirectionSqr);
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 identity = _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f);
    __m128 turn = identity;
    for (std::size_t i = 0; i < n; i += 4) {
        const __m128 x = _mm_loadu_ps(lookX + i);
        const __m128 z = _mm_loadu_ps(lookZ + i);
        const __m128 flat = _mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(z, z));
        const int facing = _mm_movemask_ps(_mm_cmpgt_ps(flat, minSqr));
        const __m128 inverseLength = _mm_div_ps(one, _mm_sqrt_ps(flat));
        const __m128 cosine = _mm_mul_ps(z, inverseLength);
        // max(v, 0) keeps v only when v > 0, as std::max(0, v) does (NaN and -0 become +0).
        const __m128 halfCos = _mm_sqrt_ps(_mm_max_ps(_mm_mul_ps(_mm_add_ps(one, cosine), half), zero));
        __m128 halfSin = _mm_sqrt_ps(_mm_max_ps(_mm_mul_ps(_mm_sub_ps(one, cosine), half), zero));
        halfSin = _mm_xor_ps(halfSin, _mm_and_ps(sign, _mm_cmplt_ps(x, zero)));
        // glm::normalize of (w halfCos, x 0, y halfSin, z 0): its dot is (w w + x x) + (y y + z z).
        const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(halfCos, halfCos), _mm_mul_ps(zero, zero)),
                                      _mm_add_ps(_mm_mul_ps(halfSin, halfSin), _mm_mul_ps(zero, zero)));
        const __m128 length = _mm_sqrt_ps(dot);
        const int degenerate = _mm_movemask_ps(_mm_cmple_ps(length, zero));
        const __m128 oneOverLength = _mm_div_ps(one, length);
        // Each lane's quaternion in glm's memory order (x, y, z, w); z is 0 scaled like x.
        __m128 q0 = _mm_mul_ps(zero, oneOverLength);
        __m128 q1 = _mm_mul_ps(halfSin, oneOverLength);
        __m128 q2 = q0;
        __m128 q3 = _mm_mul_ps(halfCos, oneOverLength);
        _MM_TRANSPOSE4_PS(q0, q1, q2, q3);
        float* out = reinterpret_cast<float*>(rotations + i);
        if (facing == 0xF && degenerate == 0 && n - i >= 4) {
            // The usual block: four toys, each with a heading of its own.
            _mm_storeu_ps(out, q0);
            _mm_storeu_ps(out + 4, q1);
            _mm_storeu_ps(out + 8, q2);
            _mm_storeu_ps(out + 12, q3);
            turn = q3;
            continue;
        }
        const __m128 lanes[4] = {q0, q1, q2, q3};
        const std::size_t end = std::min(n - i, std::size_t{4});
        for (std::size_t k = 0; k < end; ++k) {
            if ((facing & (1 << k)) != 0) turn = (degenerate & (1 << k)) != 0 ? identity : lanes[k];
            _mm_storeu_ps(out + 4 * k, turn);
        }
    }
}

} // namespace Talvik::PondRush
