/*
 * Accepts the version string only if all of it is three dot-separated groups of digits.
 */
#include "engine/core/AppVersion.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

TEST(AppVersionTest, IsTheBuildsDottedVersion) {
    const std::string version(engine::AppVersion());
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+)"))) << version;
}

} // namespace
