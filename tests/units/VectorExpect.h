#pragma once
// Component-wise closeness of two vectors, for the unit folder's tests.
#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace PondTest {

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace PondTest
