#pragma once
// One smoothing step of a whole tail towards its places on the way, with each toy's look towards the
// toy ahead of it: four toys at a time in SSE (twelve floats in three registers), the same operations
// on every float as one toy at a time, so a tail moved in bulk lies bit for bit where it did toy by toy.
#include <glm/glm.hpp>

#include <cstddef>

#include <immintrin.h>

namespace Talvik::PondRush {

// Water-plane bounds of points (x, z) taken two at a time in (x, z, x, z) lanes, starting from the first
// point: min(point, bound) keeps the bound where the point is not below it (a NaN point leaves the
// bounds alone, a NaN first point makes them NaN). The same lanes in the same order give the same bits.
class PlaneBounds {
public:
    void Start(const glm::vec2& first) { _low = _high = _mm_setr_ps(first.x, first.y, first.x, first.y); }
    // Two points, (x, z, x, z).
    void AddPair(__m128 pair) {
        _low = _mm_min_ps(pair, _low);
        _high = _mm_max_ps(pair, _high);
    }
    // points[from], points[from + 1], ... up to count, two at a time, then the last one alone.
    void AddRun(const glm::vec2* points, std::size_t from, std::size_t count) {
        static_assert(sizeof(glm::vec2) == 2 * sizeof(float));
        std::size_t i = from;
        for (; i + 2 <= count; i += 2) AddPair(_mm_loadu_ps(&points[i].x));
        if (i < count) AddPair(_mm_setr_ps(points[i].x, points[i].y, points[i].x, points[i].y));
    }
    void Finish(glm::vec2& min, glm::vec2& max) const {
        const __m128 low = _mm_min_ps(_mm_movehl_ps(_low, _low), _low);
        const __m128 high = _mm_max_ps(_mm_movehl_ps(_high, _high), _high);
        alignas(16) float bounds[8];
        _mm_store_ps(bounds, low);
        _mm_store_ps(bounds + 4, high);
        min = glm::vec2(bounds[0], bounds[1]);
        max = glm::vec2(bounds[4], bounds[5]);
    }

private:
    __m128 _low = _mm_setzero_ps();
    __m128 _high = _mm_setzero_ps();
};

// For each toy k below count, with target (way[k].x, positions[k].y, way[k].z):
//   positions[k] = target + (positions[k] - target) * keep, coordinate by coordinate;
//   lookX[k], lookZ[k] = ahead - positions[k] in x and z, ahead being the head for the first toy and
//   the toy before (moved) for the others;
//   points[k] = the water-plane point (x, z) of the moved toy;
// and bounds takes the points from the first on (PlaneBounds::Start, then AddRun over all of them).
void SmoothTowardsWay(const glm::vec3* way, float keep, const glm::vec3& head, std::size_t count, glm::vec3* positions,
                      float* lookX, float* lookZ, glm::vec2* points, PlaneBounds& bounds);

} // namespace Talvik::PondRush
